/*
 * Shows the log of a run and turns into a plain result window when the run ends. The end can be
 * announced through FinishedImFenster or through WorkerBeendet, which calls it as well; m_fertig
 * lets only the first call write the final line and rewire the button.
 */
#include "ui/kursplaner/kwkursgreedyoptstatdlg.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>

namespace orvik {

TKWKursGreedyOptStatDlg::TKWKursGreedyOptStatDlg(QWidget* owner) : TKWGeneralOptStatDlg(owner)
{
    setWindowTitle(QStringLiteral("Anfangsverteilung der Kurse - Optimierungsstand"));
    memo = NeuesLogMemo();
}

void TKWKursGreedyOptStatDlg::FinishedImFenster()
{
    if (m_fertig)
        return;
    m_fertig = true;
    memo->appendPlainText(QStringLiteral("fertig / abgebrochen um ") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    CancelButton->setText(QStringLiteral("OK"));
    CancelButton->setEnabled(true);
    Abbrechen();
    // Removes the button's cancel behaviour first, so that a click only closes the window, and
    // only once the worker has stopped.
    disconnect(CancelButton, nullptr, this, nullptr);
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        if (!WorkerLaeuft())
            accept();
    });
}

void TKWKursGreedyOptStatDlg::WorkerBeendet()
{
    // The window stays open with its OK button, also after a worker that
    // ended without telling it.
    Aktualisieren();
    FinishedImFenster();
}

} // namespace orvik

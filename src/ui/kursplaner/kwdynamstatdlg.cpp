/*
 * Shows the progress of a running dynamic assignment. On the worker's side, Erfassen calls the
 * supplied function and keeps the pass count and the narrowing in members; on the window's side,
 * Aktualisieren prints those members together with the best state. Init has to supply the function
 * first, since without it Erfassen records nothing and the two run values stay unset.
 */
#include "ui/kursplaner/kwdynamstatdlg.h"

#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace orvik {

TKWDynamStatDlg::TKWDynamStatDlg(QWidget* owner) : TKWGeneralOptStatDlg(owner)
{
    setWindowTitle(QStringLiteral("dynamische Kurszuteilung - Optimierungsfortschritt"));
    UnzufrSchueler = WertLabel("UnzufrSchueler");
    Wertung = WertLabel("Wertung");
    Iteration = WertLabel("Iteration");
    FuehrEnge = WertLabel("FuehrEnge");
    NichtKomp = WertLabel("NichtKomp");
    auto* form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("beste Lösung:"), this));
    form->addRow(QStringLiteral("Schüler, die umwählen müssen:"), UnzufrSchueler);
    form->addRow(QStringLiteral("Wertung der Lösung:"), Wertung);
    form->addRow(QStringLiteral("Iteration:"), Iteration);
    form->addRow(QStringLiteral("Führungsenge:"), FuehrEnge);
    form->addRow(QStringLiteral("Schüler, deren Wahl mit der Kursverteilung nicht kompatibel ist:"), NichtKomp);
    // The cast relies on the base constructor having installed a QVBoxLayout. Index 0 puts the
    // form above whatever the base placed there.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, form);
}

void TKWDynamStatDlg::Init(TWorker worker, TInfo ninfoProc)
{
    TKWGeneralOptStatDlg::Init(std::move(worker));
    infoProc = std::move(ninfoProc);
}

void TKWDynamStatDlg::Erfassen()
{
    if (!infoProc)
        return;
    infoProc(m_iteration, m_fuehrEnge);
    m_erfasst = true;
}

void TKWDynamStatDlg::Aktualisieren()
{
    const Beste b = BesteStand();
    if (b.da) {
        UnzufrSchueler->setText(QString::number(b.schueler));
        Wertung->setText(QString::number(b.wertung));
    }
    if (b.nichtKomp >= 0)
        NichtKomp->setText(QString::number(b.nichtKomp));
    // Erfassen fills these members from the worker's thread, so they are read under the lock.
    std::lock_guard<std::mutex> g(m_lock);
    if (!m_erfasst)
        return;
    Iteration->setText(QString::number(m_iteration));
    // "%4.3f" with the program's decimal separator
    FuehrEnge->setText(QLocale().toString(m_fuehrEnge, 'f', 3));
}

} // namespace orvik

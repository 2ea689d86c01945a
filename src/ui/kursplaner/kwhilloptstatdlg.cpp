/*
 * Shows the progress of the neighbourhood search. Erfassen fetches the text of the last operation
 * in the worker's thread, and Aktualisieren copies it into the label together with the best state
 * kept by the base class.
 */
#include "ui/kursplaner/kwhilloptstatdlg.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvik {

TKWHillOptStatDlg::TKWHillOptStatDlg(QWidget* owner) : TKWGeneralOptStatDlg(owner)
{
    setWindowTitle(QStringLiteral("Umfeld-Suche: Optimierungsfortschritt"));
    auto* form = new QFormLayout;
    lastOperation = WertLabel("lastOperation");
    lastOperation->setMinimumWidth(240);
    UnzufrSchueler = WertLabel("UnzufrSchueler");
    Wertung = WertLabel("Wertung");
    form->addRow(QStringLiteral("letzte Operation:"), lastOperation);
    BesteLoesung = WertLabel("BesteLoesung", QStringLiteral("beste Lösung:"));
    form->addRow(BesteLoesung);
    form->addRow(QStringLiteral("Schüler, die umwählen müssen:"), UnzufrSchueler);
    form->addRow(QStringLiteral("Wertung der Lösung:"), Wertung);
    // The cast relies on the base class having installed a QVBoxLayout; index 0 puts the form
    // above its content.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, form);
}

void TKWHillOptStatDlg::Init(TWorker worker, TInfo ninfoProc)
{
    // An empty ninfoProc is allowed: Erfassen and Aktualisieren both test for it and then leave
    // the operation text alone.
    TKWGeneralOptStatDlg::Init(std::move(worker));
    infoProc = std::move(ninfoProc);
}

void TKWHillOptStatDlg::Erfassen()
{
    if (infoProc)
        m_operation = infoProc();
}

void TKWHillOptStatDlg::Aktualisieren()
{
    const Beste b = BesteStand();
    // Until a first solution exists the labels keep their initial text.
    if (b.da) {
        UnzufrSchueler->setText(QString::number(b.schueler));
        Wertung->setText(QString::number(b.wertung));
        BesteLoesung->setText(QStringLiteral("beste Lösung: gefunden nach %1, verstrichen %2")
                                  .arg(Dauer(b.nachMs), Dauer(Verstrichen())));
    }
    if (!infoProc)
        return;
    std::lock_guard<std::mutex> g(m_lock);
    lastOperation->setText(m_operation);
}

} // namespace orvik

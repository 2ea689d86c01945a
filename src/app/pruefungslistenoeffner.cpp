/*
 * Binds named menu entries to the exam printouts and their dialogs by handing openers to
 * THauptmenueOeffner. Registration only stores lambdas; the data module, its connection and the
 * pupil filter are looked up when an entry is chosen, so registering needs no open year group.
 * Entries made with Befehl do their work themselves, while those made with Modal return a new
 * dialog or null. Each opener asks offen() first and does nothing when it fails.
 */
#include "pruefungslistenoeffner.h"

#include "data/dm.h"
#include "data/infodm.h"
#include "platform/ui/fehlerbericht.h"
#include "platform/ui/fortschrittanzeige.h"
#include "platform/ui/messagedlgdefaultbutton.h"
#include "reports/ergueberreport.h"
#include "reports/weiteremdlsreport.h"
#include "ui/ephase/schuelerimfilter.h"
#include "ui/main/hauptmenueoeffner.h"
#include "ui/pruefungslisten/mdlergebnissedlg.h"
#include "ui/pruefungslisten/niederschriftendlg.h"
#include "ui/pruefungslisten/pplehrerdlg.h"
#include "ui/pruefungslisten/pptageslistedlg.h"
#include "ui/pruefungslisten/schmitteildlg.h"

#include <memory>

namespace orvik {

namespace {

void registriere(const char* name, TMenueOeffner o) { THauptmenueOeffner::Registriere(QString::fromLatin1(name), std::move(o)); }

// The null test has to come first, since isOpen() is called through the pointer.
bool offen() { return DM() && DM()->isOpen(); }

// One of the six result lists, its error list shown when a pupil failed.
void ergebnisListe(const std::function<void(TErgUebersReport&, TFehlerSammler&)>& drucke)
{
    if (!offen())
        return;
    // Built anew for each printout, so connection and filter belong to the year group open at that
    // moment.
    TErgUebersReport report(DM()->context().connectionJahrgangDB(), SchuelerImFilter(DM()->context()));
    // Both branches end in a pointer to the base class; without an error report the plain
    // collector stands in, so drucke gets a valid reference either way.
    std::unique_ptr<TFehlerSammler> fehler = FehlerBericht() ? std::make_unique<TFehlerBerichtSammler>(FehlerBericht())
                                                             : std::make_unique<TFehlerSammler>();
    drucke(report, *fehler);
}

void liste(const char* name, std::function<void(TErgUebersReport&, TFehlerSammler&)> drucke)
{
    // The function is moved into the closure because it is called long after liste has returned.
    registriere(name, TMenueOeffner::Befehl([drucke = std::move(drucke)](QWidget*) { ergebnisListe(drucke); }));
}

void niederschrift(const char* name, int konferenz)
{
    registriere(name, TMenueOeffner::Befehl([konferenz](QWidget* owner) {
                    if (!offen())
                        return;
                    // Lives on the stack, so the dialog is gone once ShowForKonferenz returns.
                    TNiederschriftenDlg dlg(*DM(), owner);
                    dlg.ShowForKonferenz(konferenz);
                }));
}

// Dlg must derive from QDialog and take the data module, the plan type and the owner, in that
// order.
template <typename Dlg>
void planDialog(const char* name, int planTyp)
{
    registriere(name, TMenueOeffner::Modal([planTyp](QWidget* owner) -> QDialog* {
                    return offen() ? new Dlg(*DM(), planTyp, owner) : nullptr;
                }));
}

} // namespace

void RegistrierePruefungsListen()
{
    liste("bestandenItem", [](TErgUebersReport& r, TFehlerSammler& f) { r.DruckeBestandenListe(f); });
    liste("NichtBestandenItem", [](TErgUebersReport& r, TFehlerSammler& f) { r.DruckeNichtBestandenListe(f); });
    liste("acUeberpruefenPFachUebersicht", [](TErgUebersReport& r, TFehlerSammler& f) { r.DruckePFachUebersichtListe(f); });
    liste("acUeberpruefenPKKonferenz2", [](TErgUebersReport& r, TFehlerSammler& f) {
        // Asked only once offen() has passed. An answer other than Yes gives false, and the list
        // is still printed.
        const bool vorschlag = MessageDlgDefaultButton(QStringLiteral("Soll ggf. die Ansetzung einer mdl. Prüfung empfohlen werden?"),
                                                       mtConfirmation, QMessageBox::Yes | QMessageBox::No, 1)
                               == mrYes;
        r.Drucke2tePKKonferenzListe(vorschlag, f);
    });
    liste("acUeberpruefenPKKonferenz3", [](TErgUebersReport& r, TFehlerSammler& f) { r.Drucke3tePKKonferenzListe(f); });
    liste("acUeberpruefenMindestpunkteItem", [](TErgUebersReport& r, TFehlerSammler& f) { r.DruckeMindestPunktzahlListe(f); });
    registriere("acUeberpruefenSchuelerMitteilung", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                    // This dialog also takes InfoDM by reference, so both modules must exist
                    // before it is built.
                    return offen() && InfoDM() ? new TSchMitTeilDlg(*DM(), *InfoDM(), owner) : nullptr;
                }));
    registriere("acUeberpruefenWeitereMdlsItem", TMenueOeffner::Befehl([](QWidget*) {
                    if (!offen())
                        return;
                    TWeitereMdlsReport report(DM()->context().connectionJahrgangDB(), SchuelerImFilter(DM()->context()));
                    report.DruckeListe();
                }));
    niederschrift("acUeberpruefenNiederschrift1PKKonferenz", 1);
    niederschrift("acUeberpruefenNiederschrift2PKKonferenz", 2);
    niederschrift("acUeberpruefenNiederschrift3PKKonferenz", 3);
    // Each dialog class serves two entries that differ only in planTyp: "acP5Ergebnisse" opens
    // TmdlErgebnisseDlg with 0, "ZusatzErgebnisseItem" the same class with 1.
    planDialog<TmdlErgebnisseDlg>("acP5Ergebnisse", 0);
    planDialog<TmdlErgebnisseDlg>("ZusatzErgebnisseItem", 1);
    planDialog<TPPLehrerDlg>("acPPLehrerListe", 0);
    planDialog<TPPLehrerDlg>("PPLehrerListeItemZusatz", 1);
    planDialog<TPPTagesListeDlg>("acPPTageslisteDrucken", 0);
    planDialog<TPPTagesListeDlg>("PPTagesListeDruckenItemZusatz", 1);
}

} // namespace orvik

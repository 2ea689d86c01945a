/*
 * Registers the openers of the catalogue windows and of two modal dialogs, subjects and repeating
 * pupils. Two templates build the window openers: fenster for those that need just the data
 * module, and standard for those that also read and write a default entry in the info module. All
 * go through registriereKatalogoeffner, which gives them the same availability condition, and the
 * creating functions test that condition once more before they dereference DM().
 */
#include "katalogoeffner.h"

#include "menuopeners.h"
#include "programstart.h"

#include "data/ablagedm.h"
#include "data/dm.h"
#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/rueckgaengerdaten.h"
#include "data/sevranodatabasenames.h"
#include "platform/settings/sevranoinfodata.h"
#include "ui/ablage/ablagedlg.h"
#include "ui/kataloge/faecherdlg.h"
#include "ui/kataloge/kataloge.h"
#include "ui/kataloge/lehrerdlg.h"
#include "ui/kataloge/verhaltensdlg.h"
#include "ui/main/hauptmenueoeffner.h"
#include "ui/rueckgaenger/rueckgaengerdlg.h"

#include <QSqlDatabase>

namespace orvik {

namespace {

bool offenKatalogoeffner() { return DM() && GlobalDM() && GlobalDM()->isJahrgOffen(); }

// Registers the opener, available while a year group is open.
void registriereKatalogoeffner(const char* name, TMenueOeffner o)
{
    o.verfuegbar = offenKatalogoeffner;
    THauptmenueOeffner::Registriere(QString::fromLatin1(name), std::move(o));
}

template <class T>
void fenster(const char* name)
{
    // The first function finds the open window through T::FormVar(), the second creates one and
    // stores it in the same variable, so that the next request finds it.
    registriereKatalogoeffner(name, TMenueOeffner::Fenster([]() -> TFormBase* { return T::FormVar().data(); },
                                                           [](QWidget*) -> TFormBase* {
                                                               if (!offenKatalogoeffner())
                                                                   return nullptr;
                                                               return T::FormVar() = TFormBase::Create<T>(*DM());
                                                           }));
}

// The two member pointers choose which default value the window works on: getAVStandard with
// SetAVStandard, or getSVStandard with SetSVStandard.
template <class T>
void standard(const char* name, QString (TInfoDM::*lesen)(), void (TInfoDM::*schreiben)(const QString&))
{
    registriereKatalogoeffner(name, TMenueOeffner::Fenster([]() -> TFormBase* { return T::FormVar().data(); },
                                                          [lesen, schreiben](QWidget*) -> TFormBase* {
                                                              if (!offenKatalogoeffner())
                                                                  return nullptr;
                                                              TStandardEintrag s;
                                                              // Both functions look up InfoDM() at each call
                                                              // instead of keeping the pointer, as the window can
                                                              // outlive the moment of its creation. Without the
                                                              // module, reading gives an empty string and writing
                                                              // does nothing.
                                                              s.lesen = [lesen] { return InfoDM() ? (InfoDM()->*lesen)() : QString(); };
                                                              s.schreiben = [schreiben](const QString& v) {
                                                                  if (InfoDM())
                                                                      (InfoDM()->*schreiben)(v);
                                                              };
                                                              return T::FormVar() = TFormBase::Create<T>(*DM(), s);
                                                          }));
}

void ablageZeigen()
{
    TFormBase* w = TAblageDlg::Instance();
    // An open window is reused. A new one needs the Ablage module, which is passed by reference;
    // without it and without an open window nothing happens.
    if (!w && AblageDM())
        w = TFormBase::Create<TAblageDlg>(*AblageDM(), InfoDM(), TProgramStart::AblageDlgHooks());
    if (w) {
        // Clears a minimised or maximised state first, so that Show brings up a normal window.
        w->setWindowState(Qt::WindowNoState);
        w->Show();
    }
}

} // namespace

void RegistriereKatalogOeffner()
{
    fenster<TLehrerDlg>("LehrerItem");
    fenster<TKlassenLehrerDlg>("KlassenLehrerItem");
    fenster<TReligionenDlg>("ReligionenItem");
    fenster<TNationenDlg>("NationenItem");
    fenster<THerkunftDlg>("Herkunftsarten");
    fenster<TSportartenDlg>("SportartenItem");
    standard<TArbeitsVDlg>("ArbeitsVerhaltenItem", &TInfoDM::getAVStandard, &TInfoDM::SetAVStandard);
    standard<TSozialVDlg>("SozialVerhaltenItem", &TInfoDM::getSVStandard, &TInfoDM::SetSVStandard);
    registriereKatalogoeffner("FaecherItem", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                                        if (!offenKatalogoeffner())
                                            return nullptr;
                                        auto* d = new TFaecherDlg(*DM(), owner);
                                        // The dialog passes a second number with the help file; it
                                        // is not used here, so the help file opens as a whole.
                                        d->Hilfe = [](const QString& datei, int) { TMenuOpeners::HilfeOeffnen(datei); };
                                        return d;
                                    }));
    registriereKatalogoeffner("RueckgaengerItem", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                                        if (!offenKatalogoeffner())
                                            return nullptr;
                                        // The dialog receives a function instead of a ready
                                        // connection, so the year-group connection and number are
                                        // read when the function is called.
                                        auto* d = new TRueckgaengerDlg(*DM(), [](TRueckgaengerDaten& daten) {
                                            // the previous year group of the number the global module holds now
                                            const TSevranoInfoDatabaseNames namen(GetSevranoInfoData());
                                            daten.Verbinden(GlobalDM()->connectionJahrgangDB(), namen, GlobalDM()->AktJahrgang());
                                        }, owner);
                                        // The dialog can bring up the Ablage window itself,
                                        // through the same function that reuses an open one.
                                        d->AblageZeigen = ablageZeigen;
                                        d->Hilfe = [](const QString& datei, int) { TMenuOpeners::HilfeOeffnen(datei); };
                                        return d;
                                    }));
}

} // namespace orvik

/*
 * Builds the openers behind the main menu, together with the commands they run. Installiere sets
 * the menu's hooks and then calls Registriere, whose groups store an opener under each entry name:
 * a plain command, a modal dialog, or a window with one function that finds the open instance and
 * one that creates it. The openers fetch the data modules when they run, not when they are
 * registered, so many of them test for null first. Lage gathers the state of the same modules into
 * one value, and commands that change this state end with refresh().
 */
#include "menuopeners.h"

#include "katalogoeffner.h"
#include "konferenzoeffner.h"
#include "kolvisimportoeffner.h"
#include "sibankoeffner.h"
#include "csvimportoeffner.h"
#include "checkdialogeoeffner.h"

#include "platform/ui/messagedlgdefaultbutton.h"

#include "orvikapplication.h"
#include "ppdmhooks.h"
#include "pruefungslistenoeffner.h"
#include "programstart.h"

#include "check/checkdm.h"
#include "check/fhrdm.h"
#include "data/ablagedm.h"
#include "data/dm.h"
#include "data/dmrecht.h"
#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/jahrgangverwaltung.h"
#include "data/mysqldbtoolssevrano.h"
#include "data/usermessages.h"
#include "data/zeqrechte.h"
#include "platform/dataset/sqldataset.h"
#include "platform/db/notifications.h"
#include "platform/settings/inifile.h"
#include "platform/settings/sevranoinfodata.h"
#include "platform/settings/zeqini.h"
#include "platform/ui/aboutbox.h"
#include "platform/ui/fehlerbericht.h"
#include "platform/ui/fortschrittanzeige.h"
#include "platform/util/exception.h"
#include "ui/abfragen/queryeditor.h"
#include "ui/abiimport/klausurnotenimportdlg.h"
#include "ui/abiimport/scannerimportdlg.h"
#include "ui/abiimport/scannerimportmodal.h"
#include "ui/tabimport/kurseimportdlg.h"
#include "ui/ablage/ablagedlg.h"
#include "ui/backup/datensicherungbefehl.h"
#include "ui/einstellungen/allgeinstellungendlg.h"
#include "ui/einstellungen/einstellungendlg.h"
#include "ui/exams/mfpdlg.h"
#include "ui/exams/ppkopfdlg.h"
#include "ui/exams/raeumedlg.h"
#include "ui/jahrgang/aktjahrgangdlg.h"
#include "ui/jahrgang/jahrganganonymisieren.h"
#include "ui/jahrgang/jahrgloeschendlg.h"
#include "ui/jahrgang/neuerjahrgdlg.h"
#include "ui/jahrgang/zpaenderndlg.h"
#include "ui/main/hauptmenue.h"
#include "ui/main/hauptmenueoeffner.h"
#include "ui/kartei/allgemeinseiten.h"
#include "ui/kartei/schuelerdlg.h"
#include "ui/kolvisabgleich/formkolvisabgleich.h"
#include "ui/kursplaner/kw11optdlg.h"
#include "ui/kursplaner/kwautompksetzendlg.h"
#include "ui/kursplaner/kweinstellungendlg.h"
#include "ui/kursplaner/kwgkoptdlg.h"
#include "ui/kursplaner/kwfaecherwahluebersdlg.h"
#include "ui/kursplaner/kwkursedlg.h"
#include "ui/kursplaner/kwkurslistedlg.h"
#include "ui/kursplaner/kwkursuebersdlg.h"
#include "ui/kursplaner/kwlehrersperrendlg.h"
#include "ui/kursplaner/kwleistendlg.h"
#include "ui/kursplaner/themendlg.h"
#include "ui/kursplaner/kwplandeldlg.h"
#include "ui/kursplaner/kwplanloaddlg.h"
#include "ui/kursplaner/kwplansavedlg.h"
#include "ui/kursplaner/kwlkoptdlg.h"
#include "ui/kursplaner/kwoptdlg.h"
#include "ui/kursplaner/kwungesetztewahlendlg.h"
#include "ui/main/kopfform.h"
#include "ui/markelo/markelodlg.h"
#include "ui/rechte/formrechte.h"
#include "ui/rechte/rechteanwendung.h"
#include "ui/server/mysqleinstellungendlg.h"
#include "ui/setup/migrationassistent.h"
#include "ui/statistik/tqvzstabilexportdlg.h"
#include "ui/statistik/dnotendlg.h"
#include "ui/kartei/notenseiten.h"
#include "ui/kartei/belegungsseiten.h"
#include "ui/zeugnisse/abizeugndlg.h"
#include "ui/zeugnisse/fhreifedlg.h"
#include "ui/zeugnisse/zeugnbemerkdlg.h"
#include "ui/zeugnisse/phasenzeugnisdlg.h"
#include "ui/zeugnisse/studienbuchabgangdlg.h"
#include "ui/ephase/klassenlistedlg.h"
#include "ui/ephase/kursephlistedlg.h"
#include "ui/ephase/leistg11lehrerdlg.h"
#include "ui/ephase/leistg11uebersdlg.h"
#include "ui/kurslisten/kurslistedlg.h"
#include "ui/kurslisten/kwbelegmatrixdlg.h"
#include "ui/kurslisten/uebersichtdlgs.h"
#include "ui/kurslisten/wahlmitteildlg.h"
#include "ui/pgr/pgrdlg.h"
#include "ui/pgr/pgrdlgs.h"
#include "ui/pgr/pgrlistendlgs.h"
#include "ui/noten/kursnotendlg.h"
#include "ui/noten/stundenplandlg.h"
#include "ui/check/checkuebersdlg.h"
#include "ui/filter/schuelerfilterdlg.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace orvik {

// These texts contain umlauts and are plain char pointers, so they have to be converted with
// QString::fromUtf8 where they are shown; fromLatin1 would garble them. The %1 in HilfeFehlt is
// filled with the file name.
const char* const TMenuOpeners::BeispielFehlerMessage =
    "Wegen der bei der Erstellung des neuen Jahrgangs aufgetretenen Fehler\n\rwird nun der vorherige Jahrgang wieder "
    "geöffnet.";
const char* const TMenuOpeners::HilfeFehlt = "Die Hilfedatei %1 wurde nicht gefunden.";
const char* const TMenuOpeners::FehlerMeldenMessage = "Mit dem nächsten Dialog können Sie einen Fehler melden.";

namespace {

// The hourglass while a command runs, restored in every outcome.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would call restoreOverrideCursor a second time for one setOverrideCursor and so
    // remove a cursor that an outer command has set.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

void refresh()
{
    // Without a main window there is nothing to update, so commands may call this at any time,
    // also during start and shutdown.
    if (TKopfForm* k = KopfForm()) {
        k->UpdateMenuState();
        k->RefreshStatus();
    }
}

bool jahrgangOffen() { return GlobalDM() && GlobalDM()->isJahrgOffen(); }

// The planning-state dialogs on the open year group.
TKWPlanKontext kwPlanKontext()
{
    // The pointer is dereferenced without a test, so callers must make sure that the global module
    // exists, as the three planning-state entries do. The connection name, the prefix and the
    // create script are copied once; the functions below look up the modules each time they are
    // called.
    TGlobalDM* g = GlobalDM();
    TKWPlanKontext k;
    k.jahrgangVerbindung = g->connectionJahrgangDB().connectionName();
    k.prefix = GetSevranoInfoData().getKursWahlenDBPrefix();
    k.createScript = tMySQLDBToolsSevrano::GetSevranoCreateStatement();
    // The dialogs get closing and reopening as two separate functions, so they can do work in
    // between while the year group is closed.
    k.schliessen = [] { GlobalDM()->SchliesseJahrgang(nullptr); };
    k.oeffnen = [] { GlobalDM()->OeffneJahrgang(nullptr); };
    k.kursplanerAktiv = [] { return DM() && DM()->KWAktiv(); };
    k.kursplanerAktivieren = [] {
        if (TDM* dm = DM())
            dm->AktiviereKW();
    };
    return k;
}

TJahrgangVerwaltung::Hooks verwaltungHooks()
{
    TJahrgangVerwaltung::Hooks h;
    h.question = [](const QString& text) {
        // Just an explicit Yes counts as consent; No and closing the box both give false.
        return MessageDlgDefaultButton(text, mtConfirmation, QMessageBox::Yes | QMessageBox::No, 2) == mrYes;
    };
    h.changeAktZP = [](int zp) {
        // Without the check module the change of the time point is dropped silently.
        if (TCheckDM* c = CheckDM())
            c->ChangeAktZP(static_cast<ZeitPunkte>(zp), false);
    };
    return h;
}

// A dialog over the year-group administration, which lives as long as it.
template <typename D, typename... Args>
D* mitVerwaltung(QWidget* owner, Args&&... args)
{
    // The dialog gets the administration by reference and does not own it. The empty function
    // connected to destroyed holds a shared pointer, which Qt releases together with the
    // connection. As destroyed is sent from the QObject base destructor, the administration is
    // still there while the dialog's own destructor runs.
    auto v = std::make_shared<TJahrgangVerwaltung>(*GlobalDM(), verwaltungHooks());
    // The extra arguments come first, then the administration, then the owner: TNeuerJahrgDlg gets
    // (*GlobalDM(), *v, owner), while TJahrgLoeschenDlg, without extras, gets (*v, owner).
    D* d = new D(std::forward<Args>(args)..., *v, owner);
    QObject::connect(d, &QObject::destroyed, [v] {});
    return d;
}

void registriere(const char* name, TMenueOeffner o) { THauptmenueOeffner::Registriere(QString::fromLatin1(name), std::move(o)); }

void befehl(const char* name, std::function<void(QWidget*)> f) { registriere(name, TMenueOeffner::Befehl(std::move(f))); }

// An optimisation window on the running planner; the open one closes first.
template <typename Fenster>
void optimierung(const char* name)
{
    // The template argument supplies both the open instance and the type to create, so the four
    // optimisation entries differ in nothing but the window class. No window is created unless the
    // planner is active.
    TMenueOeffner o = TMenueOeffner::Fenster([] { return Fenster::Instance(); }, [](QWidget*) -> TFormBase* {
        TDM* dm = DM();
        if (!dm || !dm->KWAktiv())
            return nullptr;
        return TFormBase::Create<Fenster>(*dm);
    });
    // Runs before a window is created and goes to the common class TKWGeneralOptDlg, not to
    // Fenster, so that the check also covers the other optimisation windows.
    o.vorDemErzeugen = [] { TKWGeneralOptDlg::CheckCanCreate(); };
    registriere(name, std::move(o));
}

void datensicherung(const char* name, TDatensicherungBefehl b)
{
    befehl(name, [b](QWidget* owner) {
        DatensicherungAusfuehren(owner, b);
        // Follows whatever the user chose, as a restore can change what the menu and the status
        // line show. An exception from the command skips it.
        refresh();
    });
}

void webseite(const char* name)
{
    TMenueOeffner o = TMenueOeffner::Befehl([entry = QString::fromLatin1(name)](QWidget*) {
        // The address is read from the ini file again at each use, so an edited entry works
        // without registering the menu anew.
        const QUrl url(TMenuOpeners::WebAdresse(entry));
        // Just the two web schemes are passed on; an ini entry that names a local file or another
        // kind of target opens nothing.
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            QDesktopServices::openUrl(url);
    });
    o.verfuegbar = [entry = QString::fromLatin1(name)] {
        // The same test of the scheme as in the command, so an entry that would do nothing is not
        // offered. A missing entry gives an empty address, which fails the test.
        const QUrl url(TMenuOpeners::WebAdresse(entry));
        return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    };
    registriere(name, std::move(o));
}

void hilfe(const char* name, const char* file)
{
    befehl(name, [f = QString::fromLatin1(file)](QWidget*) { TMenuOpeners::HilfeOeffnen(f); });
}

QString programmVerzeichnis()
{
    // The folder known to the global module comes first. Before that module exists, or while its
    // folder is empty, the folder of the executable stands in.
    if (TGlobalDM* g = GlobalDM(); g && !g->ProgrammVerzeichnis().isEmpty())
        return g->ProgrammVerzeichnis();
    return QCoreApplication::applicationDirPath();
}

// The exam-plan editor of a plan type on the open year group.
void ppEditorOeffnen(PPlanTypen typ)
{
    // Opens the editor in a fixed order: the year group is prepared for it, the callback for its
    // end is set, the editor is created and initialised, and it is shown last. The plan type is
    // the sole difference between the two menu entries that lead here.
    TGlobalDM* g = GlobalDM();
    TInfoDM* info = InfoDM();
    if (!g || !info || !g->isJahrgOffen())
        return;
    WaitCursor cursor;
    // Comes before the editor is created; its counterpart is PPEditorBeendet in the callback
    // below, which gets the editor that has ended.
    g->SchliesseFuerPPEditor(KopfForm());
    // The callback sits in a structure shared by all editors and is set again at each opening. It
    // clears the pointer first, so that Lage no longer reports an open editor when refresh() runs
    // at the end.
    TPPKopfDlg::dienste().beendet = [](TPPKopfDlg* kopf) {
        TMenuOpeners::PPEditor() = nullptr;
        if (TGlobalDM* gd = GlobalDM())
            gd->PPEditorBeendet(kopf);
        refresh();
    };
    auto* kopf = TFormBase::Create<TPPKopfDlg>();
    TMenuOpeners::PPEditor() = kopf;
    try {
        kopf->init(typ, TPPDMUmgebung::DesProgramms(*g, *info, typ), PPDMFensterHooks());
        // The editor is sent the message for an opened year group directly, after init has given
        // it its environment, because the year group was open before the editor existed.
        kopf->dispatchNotification(msgOpenJahrgang);
    } catch (...) {
        // Until it is shown, nobody else disposes of a half-built editor. Deleting it also sets
        // the QPointer in PPEditor() back to null, and the error then goes on to the caller.
        delete kopf;
        throw;
    }
    refresh();
    kopf->Show();
    if (TKopfForm* k = KopfForm())
        k->LoadLayout(9, true);
}

} // namespace

// Registers every group once; Installiere calls it after the menu's hooks are set. The openers
// built here hold functions and no module pointers, so no year group has to be open at this time.
void TMenuOpeners::Registriere()
{
    // the record card's tabs of grades, exam subjects and certificates
    RegistriereNotenSeiten();
    // the tabs of pre-course, introductory phase, languages, choices and timetable
    RegistriereBelegungsSeiten();
    RegistriereKatalogOeffner();
    RegistriereKonferenzOeffner();
    RegistrierePruefungsListen();
    RegistrierePruefungsplanEditor();
    RegistriereDatei();
    RegistriereBearbeiten();
    RegistrierePersonen();
    RegistriereUeberpruefen();
    RegistriereAbfragen();
    RegistriereAnsicht();
    RegistriereExtras();
    RegistriereImporte();
    RegistriereHilfe();
    RegistriereZeugnisse();
    RegistriereKurslisten();
    RegistrierePlanerUndExporte();
    RegistriereFilter();
}

// ---- the exam-plan editor and its master data
void TMenuOpeners::RegistrierePruefungsplanEditor()
{
    // One help function serves all exam-plan editors. The second argument, a number, is ignored,
    // so the file is opened as a whole.
    TPPKopfDlg::dienste().hilfe = [](const QString& datei, int) { HilfeOeffnen(datei); };
    befehl("acPPEditor", [](QWidget*) { ppEditorOeffnen(ptP4); });
    befehl("PPEditorItemZusatz", [](QWidget*) { ppEditorOeffnen(ptZusatz); });
    registriere("acMehrfachpruefungen", TMenueOeffner::Fenster([]() -> TFormBase* { return TMFPDlg::FormVar().data(); },
                                                               [](QWidget*) -> TFormBase* {
                                                                   if (!DM())
                                                                       return nullptr;
                                                                   // The new window is stored in the variable that the
                                                                   // first function reads, so choosing the entry again
                                                                   // finds this window instead of creating a second
                                                                   // one.
                                                                   return TMFPDlg::FormVar() = TFormBase::Create<TMFPDlg>(*DM());
                                                               }));
    registriere("acPruefungsraeume", TMenueOeffner::Fenster([]() -> TFormBase* { return TRaeumeDlg::FormVar().data(); },
                                                            [](QWidget*) -> TFormBase* {
                                                                if (!DM())
                                                                    return nullptr;
                                                                return TRaeumeDlg::FormVar() = TFormBase::Create<TRaeumeDlg>(*DM());
                                                            }));
}

// ---- Datei
void TMenuOpeners::RegistriereDatei()
{
    registriere("NeuerJahrgItem", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                    // Without the global module the result is null and no dialog appears; this
                    // matters because mitVerwaltung dereferences the module itself.
                    return GlobalDM() ? mitVerwaltung<TNeuerJahrgDlg>(owner, *GlobalDM()) : nullptr;
                }));
    registriere("AndererJahrgangItem", TMenueOeffner::Fenster([] { return TAktJahrgangDlg::Instance(); },
                                                              [](QWidget*) -> TFormBase* {
                                                                  if (!GlobalDM())
                                                                      return nullptr;
                                                                  return TFormBase::Create<TAktJahrgangDlg>(*GlobalDM());
                                                              }));
    befehl("BeispielJahrgangffnen1", [](QWidget*) { BeispielJahrgangOeffnen(); });
    datensicherung("miSaveData", TDatensicherungBefehl::Save);
    datensicherung("miRestoreData", TDatensicherungBefehl::Restore);
    datensicherung("WiederherstellengesicherterRckgngerdatenZIP1", TDatensicherungBefehl::RestoreAblage);
    befehl("mnAssistent", [](QWidget* owner) { MySQLAssistent(owner); });
    befehl("Benutzerabmelden1", [](QWidget*) { BenutzerAbmelden(); });
    befehl("miJahrgangSchliessen", [](QWidget*) { JahrgangSchliessen(); });
}

// ---- Bearbeiten
void TMenuOpeners::RegistriereBearbeiten()
{
    webseite("Kurswahlenvorbereiten1");
    befehl("JahrgangLoeschenItem", [](QWidget* owner) {
        if (!GlobalDM())
            return;
        // The dialog is owned here and not by the menu, because something has to happen after it
        // has gone.
        std::unique_ptr<TJahrgLoeschenDlg> dlg(mitVerwaltung<TJahrgLoeschenDlg>(owner));
        dlg->exec();
        // Frees the dialog, and with it the administration it holds, before the menu state is read
        // again; refresh() would otherwise run while both still exist.
        dlg.reset();
        refresh();
    });
}

// ---- Personen
void TMenuOpeners::RegistrierePersonen()
{
    RegistriereAllgemeinSeiten();
    // The card asks for the filter through these functions. Without the global module they report
    // an empty ID and a size of 0.
    TSchuelerDlg::dienste().filterID = [] { return GlobalDM() ? GlobalDM()->SchuelerFilterID() : QString(); };
    TSchuelerDlg::dienste().filterGroesse = [] { return GlobalDM() ? GlobalDM()->SchuelerFilterSize() : 0; };
    // the card with one of its tabs in front
    auto kartei = [](const char* name, void (TSchuelerDlg::*zeigen)()) {
        // Seven menu entries share one card window. An open card is reused, and a new one needs
        // the data module and an open year group.
        TMenueOeffner o = TMenueOeffner::Fenster([] { return TSchuelerDlg::Instance(); }, [](QWidget* owner) -> TFormBase* {
            TDM* dm = DM();
            if (!dm || !jahrgangOffen())
                return nullptr;
            return TFormBase::Create<TSchuelerDlg>(*dm, owner, false);
        });
        o.verfuegbar = [] { return jahrgangOffen() && DM() != nullptr; };
        // Runs for a reused card as well as for a new one, so that each entry brings its own tab
        // to the front. The static cast holds because both functions of this opener return a
        // TSchuelerDlg. The null pointer of SchuelerKarteiItem leaves the tab as it is.
        o.vorDemZeigen = [zeigen](TFormBase* w) {
            auto* k = static_cast<TSchuelerDlg*>(w);
            k->showNormal();
            if (zeigen)
                (k->*zeigen)();
        };
        registriere(name, std::move(o));
    };
    kartei("SchuelerKarteiItem", nullptr);
    kartei("Jahrg11Item", &TSchuelerDlg::ShowElfer);
    kartei("SchuelerKurswahlenItem", &TSchuelerDlg::ShowKurswahlen);
    kartei("SchuelerWahlUebersItem", &TSchuelerDlg::ShowWahlUebers);
    kartei("SchuelerSemesterNotenItem", &TSchuelerDlg::ShowSemesterNoten);
    kartei("SchuelerPruefungsfachItem", &TSchuelerDlg::ShowPruefungsfach);
    kartei("SchuelerAbiturDatenItem", &TSchuelerDlg::ShowAbiturDaten);
    // The three switches live in the open card; without one the command does nothing. Lage reads
    // the same switches back through Schalter.
    befehl("acPersonenUnterkurseRot", [](QWidget*) {
        if (TSchuelerDlg* k = TSchuelerDlg::Instance())
            k->Umschalten(TSchuelerDlg::UnterkurseRot);
    });
    befehl("acPersonenBlockverteilungGelb", [](QWidget*) {
        if (TSchuelerDlg* k = TSchuelerDlg::Instance())
            k->Umschalten(TSchuelerDlg::BlockverteilungGelb);
    });
    befehl("acPersonenUebersichteinfaerben", [](QWidget*) {
        if (TSchuelerDlg* k = TSchuelerDlg::Instance())
            k->Umschalten(TSchuelerDlg::PersonenEinfaerben);
    });
    registriere("AblageItem", TMenueOeffner::Fenster([] { return TAblageDlg::Instance(); }, [](QWidget*) -> TFormBase* {
                    if (!AblageDM())
                        return nullptr;
                    // The Ablage module is required and passed by reference, the info module goes
                    // in as a pointer and may be null.
                    return TFormBase::Create<TAblageDlg>(*AblageDM(), InfoDM(), TProgramStart::AblageDlgHooks());
                }));
}

// ---- Überprüfen
void TMenuOpeners::RegistriereUeberpruefen()
{
    befehl("DirekteUeberpItem", [](QWidget*) { DirekteUeberpruefung(); });
    befehl("acPPUeberpruefen", [](QWidget*) { PPlanUeberpruefen(ptP4); });
    befehl("PPUeberpruefenItemZusatz", [](QWidget*) { PPlanUeberpruefen(ptZusatz); });
    registriere("AktZeitpunktVeraendernItem",
                TMenueOeffner::Fenster([] { return TZPAendernDlg::Instance(); }, [](QWidget*) -> TFormBase* {
                    if (!GlobalDM())
                        return nullptr;
                    auto change = [](int id, bool pruefen, QProgressBar* bar) {
                        // The progress object wraps the window's bar for the length of this one
                        // call. The check module gets its address and must not keep it.
                        TFortschrittBalken fortschritt(nullptr, bar);
                        if (TCheckDM* c = CheckDM())
                            c->ChangeAktZP(static_cast<ZeitPunkte>(id), pruefen, &fortschritt);
                    };
                    return TFormBase::Create<TZPAendernDlg>(*GlobalDM(), change);
                }));
}

// ---- Berichte: queries
void TMenuOpeners::RegistriereAbfragen()
{
    befehl("AbfrageImportierenItem", [](QWidget* owner) {
        // Cancelling gives an empty list, for which AbfragenImportieren copies nothing.
        const QStringList files = QFileDialog::getOpenFileNames(owner, QString(), QString(),
                                                                QStringLiteral("Abfragen (*.xml)"));
        AbfragenImportieren(files);
    });
    befehl("AbfragenOrdnerffnenItem", [](QWidget*) {
        if (TGlobalDM* g = GlobalDM())
            QDesktopServices::openUrl(QUrl::fromLocalFile(g->AbfrageVerzeichnis()));
    });
    RegistriereAbfrageEditor();
}

// ---- Ansicht
void TMenuOpeners::RegistriereAnsicht()
{
    befehl("AlleDatenaktualisieren1", [](QWidget*) { AlleDatenAktualisieren(); });
    befehl("acFarbeinstellungen", [](QWidget* owner) {
        if (!InfoDM() || !GlobalDM())
            return;
        TAllgEinstellungenDlg dlg(*InfoDM(), *GlobalDM(), owner);
        // The same dialog as under AllgEinstellungenItem; this call before exec is what sets the
        // two entries apart.
        dlg.NurFarbeinstellungen();
        dlg.exec();
        refresh();
    });
    hilfe("FensterHilfeItem", "Abi-Hilfe.chm");
}

// ---- Extras
void TMenuOpeners::RegistriereExtras()
{
    befehl("AllgEinstellungenItem", [](QWidget* owner) {
        if (!InfoDM() || !GlobalDM())
            return;
        TAllgEinstellungenDlg dlg(*InfoDM(), *GlobalDM(), owner);
        dlg.exec();
        refresh();
    });
    befehl("JahrgEinstellungenItem", [](QWidget* owner) {
        // All three modules are passed by reference, so each has to exist, and the settings belong
        // to the open year group.
        if (!InfoDM() || !GlobalDM() || !DM() || !jahrgangOffen())
            return;
        TEinstellungenDlg dlg(*InfoDM(), *GlobalDM(), *DM(), owner);
        dlg.exec();
        // Runs after accepting and after cancelling, since the result of exec is not looked at.
        refresh();
    });
    registriere("MySQLEinstellungenItem",
                TMenueOeffner::Modal([](QWidget* owner) -> QDialog* { return new TMySQLEinstellungenDlg(owner); }));
    befehl("Benutzerverwaltung1", [](QWidget* owner) {
        // The rights window depends on the rights module alone and needs no open year group.
        if (TdmRecht* recht = dmRecht())
            TFormRechte::Oeffnen(*recht, owner);
    });
    registriere("Jahrganganonymisieren1", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                    return GlobalDM() ? mitVerwaltung<TJahrgangAnonymisieren>(owner, *GlobalDM()) : nullptr;
                }));
    befehl("AktuellenFensterNamenAnzeigen", [](QWidget*) { FensterNamenAnzeigen(); });
    befehl("AktuellesFensterinsRechtesystembernehmen1", [](QWidget*) { FensterInsRechtesystem(); });
}

// ---- imports of return workbooks and scanned choice sheets
void TMenuOpeners::RegistriereImporte()
{
    RegistriereKolvisImport();
    RegistriereSibankImport();
    RegistriereCSVImport();
    registriere("KlausurNotenImportierenItem", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                    return DM() && DM()->isOpen() ? new TKlausurNotenImport(DM(), owner) : nullptr;
                }));
    registriere("ScannerImportItem", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                    if (!DM() || !DM()->isOpen())
                        return nullptr;
                    auto* d = new TScannerImportModal(*DM(), InfoDM(), owner);
                    // The modal dialog is a shell around the real one, so the help function has to
                    // be set on the inner dialog, reached through Dlg().
                    d->Dlg()->Hilfe = [](const QString& file, int) { TMenuOpeners::HilfeOeffnen(file); };
                    return d;
                }));
    registriere("KursKarteiimportieren1", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                    // Needs the global module in addition to the open data module, because its
                    // data folder is handed to the dialog.
                    return DM() && DM()->isOpen() && GlobalDM() ? new TKurseImportDlg(DM(), GlobalDM()->DatenVerzeichnis(), owner)
                                                                : nullptr;
                }));
}

// ---- ?
void TMenuOpeners::RegistriereHilfe()
{
    hilfe("HilfeInhaltItem", "abi-hilfe.chm");
    hilfe("HilfeEPhaseItem", "Sevr_11.chm");
    hilfe("HilfeKurseItem", "Kurse.chm");
    webseite("btnPeltoWebsite");
    webseite("WebsiteItem");
    webseite("ForumItem");
    webseite("ListenpoolItem");
    // Throwing is the purpose of this command: the text announces a dialog for reporting an error,
    // and Installiere makes HandleException the error hook of the menu.
    befehl("Fehlermelden1", [](QWidget*) { throw Exception(QString::fromUtf8(FehlerMeldenMessage)); });
    befehl("Versionshinweiseffnen1", [](QWidget*) {
        // The existence test comes first so that a missing file leads to a message with its full
        // path instead of a silent failure to open it.
        const QString path = QDir(programmVerzeichnis()).filePath(QStringLiteral("Versionshinweise_4_3.pdf"));
        if (!QFileInfo::exists(path))
            userMessages().ShowInformation(QString(), QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(path));
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    });
    befehl("KWToggle", [](QWidget*) {
        // Switches to the opposite of the current state, so one entry both activates and
        // deactivates the planner.
        if (TDM* dm = DM())
            dm->KWAktiv() ? dm->DeaktiviereKW() : dm->AktiviereKW();
    });
    registriere("KursUebersItem", TMenueOeffner::Fenster([] { return TKWKursUebersDlg::Instance(); }, [](QWidget*) -> TFormBase* {
                    TDM* dm = DM();
                    if (!dm || !dm->KWAktiv())
                        return nullptr;
                    // The window starts with the current semester of the check module, or with
                    // as121 when that module is absent.
                    return TFormBase::Create<TKWKursUebersDlg>(*dm, CheckDM() ? int(CheckDM()->GetAktSem()) : int(as121));
                }));
    {
        // the planner's card windows
        auto karte = [](const char* name, std::function<TFormBase*()> instanz, std::function<TFormBase*(TDM&)> erzeugen,
                        bool mitPlaner) {
            TMenueOeffner o = TMenueOeffner::Fenster(std::move(instanz), [erzeugen, mitPlaner](QWidget*) -> TFormBase* {
                TDM* dm = DM();
                // mitPlaner marks the windows that read the planner object aktkw; KursListeItem
                // and FaecherWahlUebersItem are registered with true, the other four with false.
                // The reference passed to erzeugen is therefore valid, and aktkw is set where it
                // is needed.
                if (!dm || !jahrgangOffen() || !dm->isOpen() || (mitPlaner && !dm->aktkw))
                    return nullptr;
                return erzeugen(*dm);
            });
            // Decides when the entry is offered. The creating function repeats these tests and
            // adds isOpen(), because the state can change between showing the menu and choosing
            // the entry.
            o.verfuegbar = [mitPlaner] { return jahrgangOffen() && DM() && (!mitPlaner || DM()->aktkw); };
            registriere(name, o);
        };
        karte("KurskarteiItem", [] { return TKWKurseDlg::Instance(); },
              [](TDM& dm) { return TFormBase::Create<TKWKurseDlg>(dm); }, false);
        karte("KursListeItem", [] { return TKWKursListeDlg::Instance(); },
              [](TDM& dm) { return TFormBase::Create<TKWKursListeDlg>(dm); }, true);
        karte("FaecherWahlUebersItem", [] { return TKWFaecherWahlUebersDlg::Instance(); },
              [](TDM& dm) { return TFormBase::Create<TKWFaecherWahlUebersDlg>(dm); }, true);
        karte("LeistenItem", [] { return TKWLeistenDlg::Instance(); },
              [](TDM& dm) { return TFormBase::Create<TKWLeistenDlg>(dm); }, false);
        karte("LehrerSperrenItem", [] { return TKWLehrerSperrenDlg::Instance(); },
              [](TDM& dm) { return TFormBase::Create<TKWLehrerSperrenDlg>(dm); }, false);
        karte("ThemenItem", [] { return TThemenDlg::Instance(); },
              [](TDM& dm) { return TFormBase::Create<TThemenDlg>(dm); }, false);
    }
}

// ---- Zeugnisse
void TMenuOpeners::RegistriereZeugnisse()
{
    registriere("FHReifeZeugnisItem", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                    // Both modules are dereferenced in the constructor call below, so a missing
                    // one means no dialog.
                    if (!GlobalDM() || !FHRDM())
                        return nullptr;
                    auto* d = new TFHReifeDlg(*FHRDM(), *GlobalDM(), owner);
                    d->Hilfe = [](const QString& file, int) { TMenuOpeners::HilfeOeffnen(file); };
                    return d;
                }));
    registriere("acAbiturzeugnisse", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                    return GlobalDM() ? new TAbiZeugnDlg(*GlobalDM(), nullptr, owner) : nullptr;
                }));
    registriere("ZeugnBemerkItem", TMenueOeffner::Fenster([] { return TZeugnBemerkDlg::Instance(); }, [](QWidget*) -> TFormBase* {
                    if (!GlobalDM())
                        return nullptr;
                    // The window works on a table of the global module and gets it by reference,
                    // so the module has to outlive the window.
                    return TFormBase::Create<TZeugnBemerkDlg>(GlobalDM()->ZeugnBemerkTable());
                }));
    registriere("acUeberpruefenZeugnisVorentwurf", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                    return GlobalDM() ? new TZeugnEntwurfDlg(*GlobalDM(), nullptr, owner) : nullptr;
                }));
    registriere("VorkursZeugnis1", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                    // Time point 0 is passed when there is no check module to ask.
                    return GlobalDM() ? new TVorkursZeugnisDlg(*GlobalDM(), nullptr, CheckDM() ? int(CheckDM()->AktZP()) : 0,
                                                               owner)
                                      : nullptr;
                }));
    // Four entries lead to one window and differ in the preselection: the two Studienbuch entries
    // carry 1, the two Abgangszeugnis entries carry 0.
    for (const auto& [name, item] : {std::pair{"EPhaseStudienbuchsItem", 1}, std::pair{"QPhaseStudienbuchItem", 1},
                                     std::pair{"EPhaseAbgangszeugnisItem", 0}, std::pair{"QPhaseAbgangszeugnisItem", 0}})
        registriere(name, TMenueOeffner::Fenster(
                              [item] {
                                  // The preselection is also made here because the creating
                                  // function is not used for a window that is already open. With
                                  // the window open from EPhaseStudienbuchsItem, choosing
                                  // EPhaseAbgangszeugnisItem calls MenueVorauswahl(0) on that same
                                  // window.
                                  auto* w = TStudienbuchAbgangszeugnisDruckenDlg::Instance();
                                  if (w)
                                      w->MenueVorauswahl(item);
                                  return w;
                              },
                              [item](QWidget*) -> TFormBase* {
                                  if (!GlobalDM())
                                      return nullptr;
                                  auto* w = TFormBase::Create<TStudienbuchAbgangszeugnisDruckenDlg>(
                                      *GlobalDM(), nullptr, CheckDM() ? int(CheckDM()->AktZP()) : 0);
                                  w->MenueVorauswahl(item);
                                  return w;
                              }));
    optimierung<TKWOptDlg>("AllgOptimierungItem");
    optimierung<TKWLKOptDlg>("LKOptimierungItem");
    optimierung<TKWGKOptDlg>("GKOptimierungItem");
    optimierung<TKW11OptDlg>("OptimierungFlexKurse");
    registriere("KWEinstellungenItem", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                    TDM* dm = DM();
                    // The dialog gets the planner object itself, so it exists only while aktkw is
                    // set, which an open year group alone does not ensure.
                    return dm && dm->aktkw ? new TKWEinstellungenDlg(*dm->aktkw, owner) : nullptr;
                }));
    registriere("ungesetzteWahlenItem", TMenueOeffner::Fenster([] { return TKWUngesetzteWahlenDlg::Instance(); }, [](QWidget*) -> TFormBase* {
                    TDM* dm = DM();
                    return dm && dm->aktkw ? TFormBase::Create<TKWUngesetzteWahlenDlg>(*dm) : nullptr;
                }));
    registriere("automatischPKSetzenItem", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                    TDM* dm = DM();
                    return dm && dm->aktkw ? new TKWAutomPKSetzenDlg(*dm, owner) : nullptr;
                }));
    registriere("Leistg11LehrerItem", TMenueOeffner::Fenster([] { return TLeistg11LehrerDlg::Instance(); }, [](QWidget*) -> TFormBase* {
                    TDM* dm = DM();
                    return dm && dm->isOpen() ? TFormBase::Create<TLeistg11LehrerDlg>(*dm) : nullptr;
                }));
    registriere("LeistgEPhUebersItem", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                    TDM* dm = DM();
                    if (!dm || !dm->isOpen())
                        return nullptr;
                    // The semester comes from the check module, with as111 as the fallback. The
                    // flag for the year group is false when the global module is absent, so no
                    // null pointer is followed.
                    return new TLeistg11UebersDlg(*dm, CheckDM() ? int(CheckDM()->GetAktSem()) : int(as111),
                                                  GlobalDM() && GlobalDM()->istJahrgang2019Ab2018(), owner);
                }));
    registriere("SchuelerListeEPhItem", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                    TDM* dm = DM();
                    return dm && dm->isOpen() ? new TKursEPhListeDlg(*dm, owner) : nullptr;
                }));
    registriere("KlassenListeItem", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                    TDM* dm = DM();
                    return dm && dm->isOpen() ? new TKlassenListeDlg(*dm, owner) : nullptr;
                }));
}

// ---- planner printouts, exam groups and tutors
void TMenuOpeners::RegistriereKurslisten()
{
    // Takes the opener by value and returns it with the shared availability condition, so it can
    // be wrapped around any opener in place.
    auto mitJahrgang = [](TMenueOeffner o) {
        o.verfuegbar = [] { return jahrgangOffen() && DM() && DM()->isOpen(); };
        return o;
    };
    // Combines the availability condition with a second test at the moment of opening. The
    // functions passed in therefore get a valid reference to an open data module and need no test
    // for null.
    auto jahrgangsDlg = [mitJahrgang](const char* name, std::function<QDialog*(TDM&, QWidget*)> neu) {
        registriere(name, mitJahrgang(TMenueOeffner::Modal([neu](QWidget* owner) -> QDialog* {
                        TDM* dm = DM();
                        return dm && dm->isOpen() ? neu(*dm, owner) : nullptr;
                    })));
    };
    // A function and not a value, so the current semester is asked for when a dialog opens; as111
    // stands in without the check module.
    auto aktSem = [] { return CheckDM() ? int(CheckDM()->GetAktSem()) : int(as111); };
    registriere("BelegMatrixItem", TMenueOeffner::Modal([aktSem](QWidget* owner) -> QDialog* {
                    TDM* dm = DM();
                    // Registered without the shared condition above, as this dialog depends on the
                    // planner object aktkw.
                    return dm && dm->aktkw ? new TKWBelegMatrixDlg(*dm, aktSem(), owner) : nullptr;
                }));
    jahrgangsDlg("SchuelerListeKursweiseItem", [](TDM& dm, QWidget* o) { return new TKursListeDlg(dm, o); });
    jahrgangsDlg("SchuelerMitteilungenItem", [](TDM& dm, QWidget* o) {
        // SchuelerMitteilungenItem and SchuelerUmwahlenItem create the same dialog with the same
        // planning semester; the Prepare call before it is returned decides which of the two tasks
        // it serves.
        auto* d = new TWahlMitteilDlg(dm, dm.context().PlanungFuerVS(), o);
        d->PrepareForMitteilungen();
        return d;
    });
    jahrgangsDlg("SchuelerUmwahlenItem", [](TDM& dm, QWidget* o) {
        auto* d = new TWahlMitteilDlg(dm, dm.context().PlanungFuerVS(), o);
        d->PrepareForUmwahlen();
        return d;
    });
    jahrgangsDlg("WahlUebersItem", [aktSem](TDM& dm, QWidget* o) { return new TWahlUebersDlg(dm, aktSem(), o); });
    jahrgangsDlg("ThemenUebersichtItem", [](TDM& dm, QWidget* o) { return new TSchuelerThemenDlg(dm, o); });
    jahrgangsDlg("LeistungsUebersItem", [](TDM& dm, QWidget* o) { return new TLeistungsUebersDlg(dm, o); });
    jahrgangsDlg("acPGRErstellen", [](TDM& dm, QWidget* o) { return new TPGRErstellenDlg(dm, o); });
    jahrgangsDlg("acPGRSetzen", [](TDM& dm, QWidget* o) { return new TPGRSetzenDlg(dm, o); });
    jahrgangsDlg("ListePruefungsGruppenweiseItem", [](TDM& dm, QWidget* o) { return new TPGRListeDlg(dm, o); });
    registriere("acPGRUebers", mitJahrgang(TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                    TDM* dm = DM();
                    // The one dialog of this group that also needs the info module, which is why
                    // it does not go through jahrgangsDlg.
                    return dm && dm->isOpen() && InfoDM() ? new TPGRAnzListeDlg(*dm, *InfoDM(), owner) : nullptr;
                })));
    registriere("acPruefungsgruppen", mitJahrgang(TMenueOeffner::Fenster([] { return TPGRDlg::Instance(); }, [](QWidget*) -> TFormBase* {
                    TDM* dm = DM();
                    return dm && dm->isOpen() ? TFormBase::Create<TPGRDlg>(*dm) : nullptr;
                })));
    registriere("KursNotenErfassungItem", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                    TDM* dm = DM();
                    if (!dm || !dm->isOpen())
                        return nullptr;
                    auto* d = new TKursNotenDlg(*dm, owner);
                    // The module is looked up when the dialog calls the function, so the dialog
                    // keeps no pointer to it.
                    d->checkUebers = [] {
                        if (CheckDM())
                            CheckDM()->ShowCheckUebers();
                    };
                    return d;
                }));
    registriere("StundenplanItem", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                    TDM* dm = DM();
                    if (!dm || !dm->isOpen())
                        return nullptr;
                    // The time point of the check module takes precedence; without that module the
                    // one in the context of the data module is used.
                    auto* d = new TStundenplanDlg(*dm, CheckDM() ? int(CheckDM()->AktZP()) : dm->context().AktZeitpunkt(),
                                                  owner);
                    d->hilfe = [](const QString& datei, int) { TMenuOpeners::HilfeOeffnen(datei); };
                    return d;
                }));
}

// ---- planning states, the reconciliation, the program information and the exports
void TMenuOpeners::RegistrierePlanerUndExporte()
{
    befehl("RefreshKWItem", [](QWidget*) {
        if (TDM* dm = DM())
            dm->RefreshKW();
    });
    registriere("StandSpeichernItem", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                    // The test for the global module also protects kwPlanKontext(), which
                    // dereferences it; the loading and deleting entries below do the same.
                    return GlobalDM() ? new TKWPlanSaveDlg(kwPlanKontext(), owner) : nullptr;
                }));
    registriere("StandLadenItem", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                    return GlobalDM() ? new TKWPlanLoadDlg(kwPlanKontext(), owner) : nullptr;
                }));
    registriere("StandLoeschenItem", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
                    return GlobalDM() ? new TKWPlanDelDlg(kwPlanKontext(), owner) : nullptr;
                }));
    {
        TMenueOeffner abgleich = TMenueOeffner::Fenster([] { return TFormKolvisAbgleich::Instance(); },
                                                        [](QWidget*) -> TFormBase* {
                                                            TDM* dm = DM();
                                                            TKopfForm* k = KopfForm();
                                                            if (!dm)
                                                                return nullptr;
                                                            // The window receives the main window's timer, or
                                                            // null when there is no main window.
                                                            return TFormBase::Create<TFormKolvisAbgleich>(
                                                                *dm, k ? k->TimerKolvisDatenAbgleich : nullptr);
                                                        });
        // Stops the timer before the window is shown, for a reused window as well as for a new
        // one, so that the timer does not fire while the user is working in it.
        abgleich.vorDemZeigen = [](TFormBase*) {
            if (TKopfForm* k = KopfForm())
                k->TimerKolvisDatenAbgleich->stop();
        };
        registriere("acKolvisAbgleich", std::move(abgleich));
    }
    registriere("InfoItem", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* { return new TAboutBox(owner); }));
    registriere("miExportNachQVZStabil", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
        auto* d = new TQVZStabilExportDlg(*GlobalDM(), owner);
        d->hilfe = [](const QString& datei, int) { TMenuOpeners::HilfeOeffnen(datei); };
        return d;
    }));
    registriere("acStatistikUebersichtDurchschnittsnoten", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
        // The report reads the folder of the open year group and the school type from the info
        // module, so both modules and an open year group are required.
        if (!GlobalDM() || !InfoDM() || !GlobalDM()->isJahrgOffen())
            return nullptr;
        auto* d = new TDNotenReport(*GlobalDM(), GlobalDM()->GetJahrgVerzeichnis(),
                                    GetSevranoInfoData().GetSchulNummer(), InfoDM()->GetSchulart(), owner);
        d->hilfe = [](const QString& datei, int) { TMenuOpeners::HilfeOeffnen(datei); };
        return d;
    }));
    registriere("NotenExport1", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
        if (!InfoDM() || !GlobalDM() || !DM())
            return nullptr;
        return new TMarkeloDlg(*GlobalDM(), *InfoDM(), *DM(), owner);
    }));
}

// ---- check overview and pupil filters
void TMenuOpeners::RegistriereFilter()
{
    RegistriereCheckDialoge();
    // The overview calls this function with a pupil's number to bring up that pupil; without the
    // data module the call has no effect.
    TCheckUebersDlg::showSchueler() = [](const QString& nr) {
        if (DM())
            DM()->ShowSchueler(nr);
    };
    befehl("berprfungsstandzeigen1", [](QWidget*) {
        if (TCheckDM* c = CheckDM())
            c->ShowCheckUebers();
    });
    registriere("SchuelerFilterItem", TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
        if (!GlobalDM() || !DM())
            return nullptr;
        // The filter works on the pupil table of the data module, passed by reference, so the
        // module has to exist as long as the dialog.
        return new TSchuelerFilterDlg(*GlobalDM(), *DM()->SchuelerTable(), owner);
    }));
}

std::function<bool(int)>& TMenuOpeners::BeispielErstellen()
{
    // Returned by reference, so the way the example year group is created can be replaced by
    // another function. The default gives false when the global module is absent, which the caller
    // treats as a failure.
    static std::function<bool(int)> erstellen = [](int n) {
        TGlobalDM* g = GlobalDM();
        return g && g->GetSevranoDBTools().createNewTestDatenJahrgang(n);
    };
    return erstellen;
}

QPointer<QWidget>& TMenuOpeners::PPEditor()
{
    // Being a QPointer, it turns null by itself when the editor is deleted, so it cannot be left
    // dangling even if the callback for the editor's end has not run.
    static QPointer<QWidget> editor;
    return editor;
}

TMenueLage TMenuOpeners::Lage()
{
    // Takes a snapshot for the menu. Where a module is missing, its fields keep the defaults of
    // TMenueLage, so the method can be called in any state of the program.
    TMenueLage l;
    l.jahrgangOffen = jahrgangOffen();
    l.ppEditorOffen = !PPEditor().isNull();
    l.globaleInstallation = GetSevranoInfoData().IsZeqGlobalInstallation();
    if (TInfoDM* info = InfoDM()) {
        l.abiturMenue = info->AbiturMenueEinblenden();
        l.schulart = info->GetSchulart();
        // These two settings belong to a year group and are read only while one is open; the two
        // above it are read whenever the info module exists.
        if (l.jahrgangOffen) {
            l.verhalten11 = info->GetJahrgInfoBoolean(QStringLiteral("Verhalten11"), false);
            l.direkteUeberp = info->DirekteUeberp();
        }
    }
    if (TDM* dm = DM(); dm && l.jahrgangOffen) {
        l.kursplaner = dm->KWAktiv() || dm->context().KursplanerAktiv();
        SqlDataset* a = dm->DiffDataSevranoQuery();
        SqlDataset* b = dm->DiffDataKolvisQuery();
        // The reconciliation counts as present when both queries exist and both are active; a
        // single active query is not enough.
        l.kolvisAbgleich = a && b && a->isActive() && b->isActive();
    }
    if (TCheckDM* c = CheckDM(); c && l.jahrgangOffen) {
        l.zeitpunkt = c->AktZP();
        l.semester = c->GetAktSem();
    }
    if (TKopfForm* k = KopfForm())
        l.docking = k->DockingMode();
    // The three switches can only be read from an open card; without one they keep their defaults,
    // as does karteiOffen.
    if (TSchuelerDlg* karte = TSchuelerDlg::Instance()) {
        l.karteiOffen = true;
        l.unterkurseRot = karte->Schalter(TSchuelerDlg::UnterkurseRot);
        l.blockverteilungGelb = karte->Schalter(TSchuelerDlg::BlockverteilungGelb);
        l.personenEinfaerben = karte->Schalter(TSchuelerDlg::PersonenEinfaerben);
    }
    l.peltoHost = QUrl(WebAdresse(QStringLiteral("btnPeltoWebsite"))).host();
    return l;
}

bool TMenuOpeners::Guard(std::uint64_t codes)
{
    // Returns whether a menu command may go on. Without the check module there is nothing to ask,
    // so the answer is true. The mask is turned into a set of error codes first.
    TCheckDM* c = CheckDM();
    if (!c)
        return true;
    try {
        // A normal return means yes and ESilentAbort means no, without a further message from
        // here. Any other exception passes through to the caller.
        c->AssertUeberprueft(FehlerCodesSet::fromMask(codes));
    } catch (const ESilentAbort&) {
        return false;
    }
    return true;
}

void TMenuOpeners::KolvisAbgleichZeigen(QTimer* timer)
{
    TFormKolvisAbgleich* w = TFormKolvisAbgleich::Instance();
    if (!w) {
        TDM* dm = DM();
        if (!dm) {
            // The timer is started again when the window cannot be created, so that the attempt is
            // repeated later instead of being lost.
            timer->start();
            return;
        }
        w = TFormBase::Create<TFormKolvisAbgleich>(*dm, timer);
    }
    w->Show();
}

void TMenuOpeners::Log(const QString& caption)
{
    // An entry is written only while the info module exists; without it the menu works on without
    // a log.
    if (TInfoDM* info = InfoDM())
        info->LogActivity(logMenue, logAktShow, caption, QStringLiteral("Menüpunkt"));
}

void TMenuOpeners::Installiere(TKopfForm& kopf)
{
    THauptmenue::Hooks& h = kopf.Menue->hooks();
    // The hooks are plain functions of this class and of the application class, so they hold no
    // state and stay valid however long the menu lives.
    h.assertUeberprueft = Guard;
    h.log = Log;
    h.fehler = TOrvikApplication::HandleException;
    Registriere();
}

void TMenuOpeners::BeispielJahrgangOeffnen()
{
    TGlobalDM* g = GlobalDM();
    if (!g)
        return;
    constexpr int beispiel = 1612;
    // Read before the year group is closed, because the failure branch below has to return to
    // exactly this one.
    const int vorher = g->AktJahrgang();
    QList<QStringList> fehler;
    {
        // The block ends before any message appears, so the hourglass is gone when the user has to
        // answer.
        WaitCursor cursor;
        g->SchliesseJahrgang(KopfForm());
        // An example year group that already exists is opened as it is and not created anew.
        if (!g->existJahrgang(beispiel)) {
            try {
                // Two ways of failing are told apart: false from the function gives a row with the
                // number 1612, an exception gives a row with its message. Both fill the same list,
                // which alone decides the further course.
                if (!BeispielErstellen()(beispiel))
                    fehler << QStringList{QString::number(beispiel), QStringLiteral("Neuer Jahrgang konnte nicht erstellt "
                                                                                    "werden. Anlegen der Tabellen fehlgeschlagen.")};
            } catch (const Exception& e) {
                fehler << QStringList{e.message(), QStringLiteral("Neuer Jahrgang konnte nicht erstellt werden. Kopieren "
                                                                  "der Tabelle fehlgeschlagen.")};
            }
        }
    }
    // a list of its own: rows of earlier operations do not decide it
    if (TFehlerBericht* b = FehlerBericht(); b && !fehler.isEmpty()) {
        b->NewBericht(QStringLiteral("Beispiel Jahrgang öffnen"), {QStringLiteral("Jahrgang"), QStringLiteral("Fehler")});
        for (const QStringList& z : fehler)
            b->AddFehler(z);
        b->AktiviereBeiFehler(false);
    }
    if (!fehler.isEmpty()) {
        QApplication::beep();
        userMessages().ShowInformation(QString(), QString::fromUtf8(BeispielFehlerMessage));
        // The previous number is set before opening, because OeffneJahrgang is called without a
        // number and works on the current one.
        g->setAktJahrgang(vorher);
        g->OeffneJahrgang();
        refresh();
        return;
    }
    g->changeJahrgang(beispiel);
    if (TCheckDM* c = CheckDM())
        c->ChangeAktZP(zpJahrgAng, false);
    refresh();
}

void TMenuOpeners::JahrgangSchliessen()
{
    if (TGlobalDM* g = GlobalDM())
        g->SchliesseJahrgang(KopfForm());
    refresh();
}

void TMenuOpeners::BenutzerAbmelden()
{
    TdmRecht* recht = dmRecht();
    TGlobalDM* g = GlobalDM();
    if (!recht || !g)
        return;
    // The old user is logged out first. The year group is then closed, the new login is made, and
    // the destructor of the local object below opens the year group again.
    recht->DoLogoutUser();
    struct Wiederoeffnen {
        TGlobalDM* g;
        // The destructor runs on every way out, also when the login throws. It has to catch
        // Exception itself, because an exception that leaves a destructor ends the program.
        ~Wiederoeffnen()
        {
            try {
                g->OeffneJahrgang();
            } catch (const Exception& e) {
                TKopfForm::ApplicationEvents1Exception(e.message());
            }
            refresh();
        }
    } wiederoeffnen{g};
    g->SchliesseJahrgang(KopfForm());
    recht->DoLoginUser();
}

void TMenuOpeners::MySQLAssistent(QWidget* owner)
{
    TGlobalDM* g = GlobalDM();
    if (!g)
        return;
    // Created before the year group is closed, so an error while building the wizard leaves it
    // open. Local objects are destroyed in reverse order, so the year group is opened again while
    // the wizard still exists.
    TfoMigrationAssistent wizard(owner);
    g->SchliesseJahrgang(KopfForm());
    struct Wiederoeffnen {
        TGlobalDM* g;
        ~Wiederoeffnen()
        {
            try {
                g->OeffneJahrgang();
                // Follows the opening inside the same try, so the tables are refreshed only when
                // opening did not throw.
                if (TInfoDM* info = InfoDM())
                    info->refreshAllTables();
            } catch (const Exception& e) {
                TKopfForm::ApplicationEvents1Exception(e.message());
            }
            refresh();
        }
    } wiederoeffnen{g};
    wizard.exec();
}

void TMenuOpeners::RegistriereAbfrageEditor()
{
    // the editor refreshes the year group after a changing query
    const auto editor = [](TGlobalDM& g, QWidget* owner) {
        // The editor is held by a unique_ptr that the callers do not store, so it lives just until
        // the call made on it, such as NewAndShow, has returned.
        auto e = std::make_unique<TQueryEditor>(g, owner);
        e->nachAenderung = [] {
            // The tables are refreshed before the planner, so that the planner is rebuilt from the
            // changed data.
            if (TDM* dm = DM()) {
                dm->RefreshAllTables();
                dm->RefreshKW();
            }
        };
        return e;
    };
    befehl("NeueAbfrageItem", [editor](QWidget* owner) {
        if (TGlobalDM* g = GlobalDM(); g && jahrgangOffen())
            editor(*g, owner)->NewAndShow();
    });
    befehl("AbfrageLadenItem", [editor](QWidget* owner) {
        if (TGlobalDM* g = GlobalDM(); g && jahrgangOffen())
            editor(*g, owner)->OpenAndShow();
    });
    // This opener fills only the function that takes a file name, and the same copy is registered
    // under three names, so all three kinds of query are opened in the same way.
    TMenueOeffner datei;
    datei.abfrage = [editor](QWidget* owner, const QString& file) {
        if (TGlobalDM* g = GlobalDM(); g && jahrgangOffen())
            editor(*g, owner)->OpenAndPrint(file, true);
    };
    for (const char* name : {"OpenUserQuery", "OpenAbiQuery", "OpenStandardQuery"})
        registriere(name, datei);
}

void TMenuOpeners::AlleDatenAktualisieren()
{
    if (!jahrgangOffen())
        return;
    WaitCursor cursor;
    // The data module is refreshed before the check module; either may be missing without stopping
    // the other.
    if (TDM* dm = DM())
        dm->RefreshAllTables();
    if (TCheckDM* c = CheckDM())
        c->RefreshAllTables();
}

void TMenuOpeners::DirekteUeberpruefung()
{
    // Flips the stored setting, but only while a year group is open. The menu is refreshed in
    // either case, so that its tick mark follows the setting.
    if (TInfoDM* info = InfoDM(); info && jahrgangOffen())
        info->SetDirekteUeberp(!info->DirekteUeberp());
    refresh();
}

QString TMenuOpeners::WebAdresse(const QString& entry)
{
    // Without an ini file, or with an entry that is not in it, the result is an empty string,
    // which callers take as no address. For ForumItem the key ForumItem in the section Webseiten
    // is read, and blanks at both ends are cut off.
    TZeqIni* ini = GetZeqIni();
    if (!ini || ini->FullPathOfIni().isEmpty())
        return {};
    return TIniFile(ini->FullPathOfIni()).ReadString(QStringLiteral("Webseiten"), entry, QString()).trimmed();
}

void TMenuOpeners::HilfeOeffnen(const QString& file)
{
    // The file is looked for in the program folder. When it is missing, the message names the file
    // alone, without the folder.
    const QString path = QDir(programmVerzeichnis()).filePath(file);
    if (!QFileInfo::exists(path)) {
        userMessages().ShowInformation(QString(), QString::fromUtf8(HilfeFehlt).arg(file));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TMenuOpeners::FensterNamenAnzeigen()
{
    // The focus widget is passed along with the active window, so the name can depend on where the
    // cursor stands. It has to be taken before the message box below, which would become the
    // active window itself.
    const QString name = ConvertFormToHelpName(QApplication::activeWindow(), QApplication::focusWidget());
    QGuiApplication::clipboard()->setText(name);
    userMessages().ShowInformation(QString(), QStringLiteral("In Zwischenablage kopiert: ") + name);
}

void TMenuOpeners::FensterInsRechtesystem()
{
    QWidget* focus = QApplication::focusWidget();
    // Searches upwards from the focused widget for its tab control. Without focus, without such a
    // control or without the rights module the command ends and changes nothing.
    auto* pages = focus ? qobject_cast<QTabWidget*>(SearchParentPageControl(focus)) : nullptr;
    TdmRecht* recht = dmRecht();
    if (!pages || !recht)
        return;
    const QString name = ConvertFormToName(pages->window(), pages);
    recht->UpdateRechte(name, riReiter, true);
    userMessages().ShowInformation(QString(), QStringLiteral("Komponente ") + name + QStringLiteral(" übernommen."));
}

void TMenuOpeners::AbfragenImportieren(const QStringList& files)
{
    TGlobalDM* g = GlobalDM();
    if (!g)
        return;
    const QDir ziel(g->AbfrageVerzeichnis());
    // The files are copied one after the other. The first one that fails ends the import with an
    // exception, and those copied before it stay in the query folder.
    for (const QString& f : files) {
        const QString target = ziel.filePath(QFileInfo(f).fileName());
        // A file that already lies in the query folder is its own target. It has to be skipped,
        // because the removal below would delete it before it could be copied.
        if (QFileInfo(target).absoluteFilePath() == QFileInfo(f).absoluteFilePath())
            continue;
        // QFile::copy does not overwrite, so a query of the same name is removed first and is
        // replaced by the imported one.
        QFile::remove(target);
        if (!QFile::copy(f, target))
            throw Exception(QStringLiteral("Die Abfrage %1 konnte nicht nach %2 kopiert werden.").arg(f, ziel.path()));
    }
}

} // namespace orvik

/*
 * Starts the real main window against a test database server and walks its menu in several program
 * states. walk() clicks the reachable entries through oeffne(), which compares the widgets before
 * and after the click and returns the class of what opened; that is held against the table in
 * oeffnet(). Modal dialogs block the click, so a timer in ModalFaenger records and ends them from
 * inside their own event loop. Much of the state is static, so the fixture builds windows, data
 * modules and logon for a test and takes them down again in a fixed order.
 */
#include "app/menuopeners.h"
#include "app/programstart.h"

#include "check/checkdm.h"
#include "ui/exams/ppkopfdlg.h"
#include "data/dmrecht.h"
#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/tests/globaldmfixture.h"
#include "data/tests/infodm_fixture.h"
#include "data/zeqloginmodel.h"
#include "platform/dataset/sqldataset.h"
#include "platform/db/applicationcomponents.h"
#include "platform/db/notifications.h"
#include "platform/settings/zeqini.h"
#include "platform/ui/generaldlg.h"
#include "platform/util/exception.h"
#include "platform/ui/fehlerbericht.h"
#include "ui/jahrgang/aktjahrgangdlg.h"
#include "ui/jahrgang/neuerjahrgdlg.h"
#include "ui/kataloge/kataloge.h"
#include "ui/main/hauptmenue.h"
#include "ui/main/hauptmenueoeffner.h"
#include "ui/main/hauptmenuetabelle.h"
#include "ui/main/kopfform.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace orvik;

namespace {

// Keeps what follows the last "::", so "orvik::TAblageDlg" becomes "TAblageDlg" and a name without
// a namespace stays whole. The name comes from the meta object: a class without one of its own
// reports its nearest base that has one.
QString kurz(const QObject* o)
{
    return QString::fromLatin1(o->metaObject()->className()).section(QStringLiteral("::"), -1);
}

// What an entry does in the walk: the class of the window or dialog it
// opens, "Befehl" for a command without a window (it runs), or "-" for
// one the walk leaves out (the reason beside it).
const QHash<QString, QString>& oeffnet()
{
    // Built on the first call and keyed by the entry's name. A missing name would yield an empty
    // string, so walk() asks contains() first and fails for a reachable entry without a row. A row
    // for an entry that no walk can reach is simply not used, so a row here does not prove that
    // its window was opened.
    static const QHash<QString, QString> h = {
        {QStringLiteral("NeuerJahrgItem"), QStringLiteral("TNeuerJahrgDlg")},
        {QStringLiteral("AndererJahrgangItem"), QStringLiteral("TAktJahrgangDlg")},
        {QStringLiteral("BeispielJahrgangffnen1"), QStringLiteral("-")}, // the walk's change of state
        // the backup commands up to their first question (cancelled there)
        {QStringLiteral("miSaveData"), QStringLiteral("TFormDatensicherungAuswahl")},
        {QStringLiteral("miRestoreData"), QStringLiteral("TAbiOpenArchiveDialog")},
        {QStringLiteral("WiederherstellengesicherterRckgngerdatenZIP1"), QStringLiteral("TAbiOpenArchiveDialog")},
        {QStringLiteral("mnAssistent"), QStringLiteral("TfoMigrationAssistent")},
        {QStringLiteral("Benutzerabmelden1"), QStringLiteral("-")},   // its own test below
        {QStringLiteral("miJahrgangSchliessen"), QStringLiteral("-")}, // the walk's end
        {QStringLiteral("BeendenItem"), QStringLiteral("-")},          // ends the program
        {QStringLiteral("JahrgangLoeschenItem"), QStringLiteral("TJahrgLoeschenDlg")},
        {QStringLiteral("AblageItem"), QStringLiteral("TAblageDlg")},
        // the query editor, for loading after its open dialog (cancelled there)
        {QStringLiteral("NeueAbfrageItem"), QStringLiteral("TQueryEditor")},
        {QStringLiteral("AbfrageLadenItem"), QStringLiteral("QFileDialog")},
        // the record card, hidden entries through their shortcuts
        {QStringLiteral("SchuelerKarteiItem"), QStringLiteral("TSchuelerDlg")},
        {QStringLiteral("Jahrg11Item"), QStringLiteral("TSchuelerDlg")},
        {QStringLiteral("SchuelerSemesterNotenItem"), QStringLiteral("TSchuelerDlg")},
        {QStringLiteral("SchuelerPruefungsfachItem"), QStringLiteral("TSchuelerDlg")},
        {QStringLiteral("SchuelerAbiturDatenItem"), QStringLiteral("TSchuelerDlg")},
        {QStringLiteral("DirekteUeberpItem"), QStringLiteral("Befehl")},
        {QStringLiteral("KWToggle"), QStringLiteral("-")}, // the planner's switch: tests of its own
        {QStringLiteral("RefreshKWItem"), QStringLiteral("Befehl")},
        {QStringLiteral("KursUebersItem"), QStringLiteral("TKWKursUebersDlg")},
        {QStringLiteral("KurskarteiItem"), QStringLiteral("TKWKurseDlg")},
        {QStringLiteral("KursListeItem"), QStringLiteral("TKWKursListeDlg")},
        {QStringLiteral("FaecherWahlUebersItem"), QStringLiteral("TKWFaecherWahlUebersDlg")},
        {QStringLiteral("LeistenItem"), QStringLiteral("TKWLeistenDlg")},
        {QStringLiteral("LehrerSperrenItem"), QStringLiteral("TKWLehrerSperrenDlg")},
        {QStringLiteral("ThemenItem"), QStringLiteral("TThemenDlg")},
        {QStringLiteral("PruefungsraeumeItem"), QStringLiteral("TRaeumeDlg")},
        {QStringLiteral("PruefungsraeumeItem2"), QStringLiteral("TRaeumeDlg")},
        {QStringLiteral("MehrfachpruefungenItem"), QStringLiteral("TMFPDlg")},
        {QStringLiteral("Mehrfachprfungen1"), QStringLiteral("TMFPDlg")},
        // the exam-plan editor locks the menu: tests of its own
        {QStringLiteral("PPEditorItemP4"), QStringLiteral("-")},
        {QStringLiteral("Editorffnen1"), QStringLiteral("-")},
        {QStringLiteral("PPEditorItemZusatz"), QStringLiteral("-")},
        {QStringLiteral("StandSpeichernItem"), QStringLiteral("TKWPlanSaveDlg")},
        {QStringLiteral("StandLadenItem"), QStringLiteral("TKWPlanLoadDlg")},
        {QStringLiteral("StandLoeschenItem"), QStringLiteral("TKWPlanDelDlg")},
        {QStringLiteral("Leistg11LehrerItem"), QStringLiteral("TLeistg11LehrerDlg")},
        {QStringLiteral("LeistgEPhUebersItem"), QStringLiteral("TLeistg11UebersDlg")},
        {QStringLiteral("KlassenListeItem"), QStringLiteral("TKlassenListeDlg")},
        {QStringLiteral("SchuelerListeEPhItem"), QStringLiteral("TKursEPhListeDlg")},
        {QStringLiteral("BelegMatrixItem"), QStringLiteral("TKWBelegMatrixDlg")},
        {QStringLiteral("SchuelerListeKursweiseItem"), QStringLiteral("TKursListeDlg")},
        {QStringLiteral("SchuelerMitteilungenItem"), QStringLiteral("TWahlMitteilDlg")},
        {QStringLiteral("SchuelerUmwahlenItem"), QStringLiteral("TWahlMitteilDlg")},
        {QStringLiteral("WahlUebersItem"), QStringLiteral("TWahlUebersDlg")},
        {QStringLiteral("ThemenUebersichtItem"), QStringLiteral("TSchuelerThemenDlg")},
        {QStringLiteral("LeistungsUebersItem"), QStringLiteral("TLeistungsUebersDlg")},
        {QStringLiteral("acPGRErstellen"), QStringLiteral("TPGRErstellenDlg")},
        {QStringLiteral("PGRErstellenItem"), QStringLiteral("TPGRErstellenDlg")},
        {QStringLiteral("PGRErstellenItem2"), QStringLiteral("TPGRErstellenDlg")},
        {QStringLiteral("acPGRSetzen"), QStringLiteral("TPGRSetzenDlg")},
        {QStringLiteral("PGRSetzenItem"), QStringLiteral("TPGRSetzenDlg")},
        {QStringLiteral("automSetzenderPGR1"), QStringLiteral("TPGRSetzenDlg")},
        {QStringLiteral("ListePruefungsGruppenweiseItem"), QStringLiteral("TPGRListeDlg")},
        {QStringLiteral("acPGRUebers"), QStringLiteral("TPGRAnzListeDlg")},
        {QStringLiteral("PGRUebersItem"), QStringLiteral("TPGRAnzListeDlg")},
        {QStringLiteral("PGRUebersItem2"), QStringLiteral("TPGRAnzListeDlg")},
        {QStringLiteral("acPruefungsgruppen"), QStringLiteral("TPGRDlg")},
        {QStringLiteral("PruefungsgruppenItem"), QStringLiteral("TPGRDlg")},
        {QStringLiteral("PruefungsgruppenItem2"), QStringLiteral("TPGRDlg")},
        {QStringLiteral("KursNotenErfassungItem"), QStringLiteral("TKursNotenDlg")},
        {QStringLiteral("StundenplanItem"), QStringLiteral("TStundenplanDlg")},
        {QStringLiteral("AktZeitpunktVeraendernItem"), QStringLiteral("TZPAendernDlg")},
        {QStringLiteral("KlausurNotenImportierenItem"), QStringLiteral("TKlausurNotenImport")},
        {QStringLiteral("ScannerImportItem"), QStringLiteral("TScannerImportModal")},
        {QStringLiteral("KolViSImportItem"), QStringLiteral("TKolViSImportDlg")},
        {QStringLiteral("KursKarteiimportieren1"), QStringLiteral("TKurseImportDlg")},
        {QStringLiteral("ImportSibankCSV1"), QStringLiteral("QFileDialog")},
        {QStringLiteral("AbfrageImportierenItem"), QStringLiteral("QFileDialog")},
        {QStringLiteral("AbfragenOrdnerffnenItem"), QStringLiteral("-")}, // the desktop's file manager
        {QStringLiteral("AlleDatenaktualisieren1"), QStringLiteral("Befehl")},
        {QStringLiteral("Farbeinstellungen1"), QStringLiteral("TAllgEinstellungenDlg")},
        {QStringLiteral("Speichern1"), QStringLiteral("Befehl")},
        {QStringLiteral("Laden1"), QStringLiteral("Befehl")},
        {QStringLiteral("FensterHilfeItem"), QStringLiteral("Befehl")},
        {QStringLiteral("FensterMechanismusDockingItem"), QStringLiteral("Befehl")},
        {QStringLiteral("AllgEinstellungenItem"), QStringLiteral("TAllgEinstellungenDlg")},
        {QStringLiteral("JahrgEinstellungenItem"), QStringLiteral("TEinstellungenDlg")},
        {QStringLiteral("MySQLEinstellungenItem"), QStringLiteral("TMySQLEinstellungenDlg")},
        {QStringLiteral("miExportNachQVZStabil"), QStringLiteral("TQVZStabilExportDlg")},
        {QStringLiteral("Benutzerverwaltung1"), QStringLiteral("TFormRechte")},
        {QStringLiteral("Jahrganganonymisieren1"), QStringLiteral("TJahrgangAnonymisieren")},
        {QStringLiteral("AktuellenFensterNamenAnzeigen"), QStringLiteral("Befehl")},
        {QStringLiteral("AktuellesFensterinsRechtesystembernehmen1"), QStringLiteral("Befehl")},
        {QStringLiteral("HilfeInhaltItem"), QStringLiteral("Befehl")},
        {QStringLiteral("HilfeEPhaseItem"), QStringLiteral("Befehl")},
        {QStringLiteral("HilfeKurseItem"), QStringLiteral("Befehl")},
        {QStringLiteral("Updates1"), QStringLiteral("-")}, // asks the maker's server: update tests
        {QStringLiteral("ForumItem"), QStringLiteral("-")}, // the desktop's browser
        {QStringLiteral("btnPeltoWebsite"), QStringLiteral("-")},
        {QStringLiteral("Fehlermelden1"), QStringLiteral("Befehl")},
        {QStringLiteral("Versionshinweiseffnen1"), QStringLiteral("Befehl")},
        {QStringLiteral("InfoItem"), QStringLiteral("TAboutBox")},
        {QStringLiteral("NotenExport1"), QStringLiteral("TMarkeloDlg")},
        {QStringLiteral("acStatistikUebersichtDurchschnittsnoten"), QStringLiteral("TDNotenReport")},
        {QStringLiteral("UebersichtDurchschnittsnotenItem"), QStringLiteral("TDNotenReport")},
        {QStringLiteral("UebersichtDurchschnittsnotenItem2"), QStringLiteral("TDNotenReport")},
        {QStringLiteral("ZeugnBemerkItem"), QStringLiteral("TZeugnBemerkDlg")},
        {QStringLiteral("acAbiturzeugnisse"), QStringLiteral("TAbiZeugnDlg")},
        {QStringLiteral("FHReifeZeugnisItem"), QStringLiteral("TFHReifeDlg")},
        {QStringLiteral("AbiturzeugnisseItem"), QStringLiteral("TAbiZeugnDlg")},
        {QStringLiteral("AbiturzeugnisseItem2"), QStringLiteral("TAbiZeugnDlg")},
        {QStringLiteral("SchuelerFilterItem"), QStringLiteral("TSchuelerFilterDlg")},
        {QStringLiteral("berprfungsstandzeigen1"), QStringLiteral("TCheckUebersDlg")},
        {QStringLiteral("ValenzenOptimierungItem"), QStringLiteral("TValenzenOptimierungDlg")},
        {QStringLiteral("EingliedernItem"), QStringLiteral("TSportTheorieEingliedernDlg")},
        {QStringLiteral("VorkursZeugnis1"), QStringLiteral("TVorkursZeugnisDlg")},
        {QStringLiteral("ZeugnisVorentwurfItem"), QStringLiteral("TZeugnEntwurfDlg")},
        {QStringLiteral("ZeugnisVorentwurfItem2"), QStringLiteral("TZeugnEntwurfDlg")},
        {QStringLiteral("acUeberpruefenZeugnisVorentwurf"), QStringLiteral("TZeugnEntwurfDlg")},
        {QStringLiteral("EPhaseStudienbuchsItem"), QStringLiteral("TStudienbuchAbgangszeugnisDruckenDlg")},
        {QStringLiteral("QPhaseStudienbuchItem"), QStringLiteral("TStudienbuchAbgangszeugnisDruckenDlg")},
        // catalogues, subjects and repeating pupils
        {QStringLiteral("LehrerItem"), QStringLiteral("TLehrerDlg")},
        {QStringLiteral("KlassenLehrerItem"), QStringLiteral("TKlassenLehrerDlg")},
        {QStringLiteral("ReligionenItem"), QStringLiteral("TReligionenDlg")},
        {QStringLiteral("NationenItem"), QStringLiteral("TNationenDlg")},
        {QStringLiteral("Herkunftsarten"), QStringLiteral("THerkunftDlg")},
        {QStringLiteral("SportartenItem"), QStringLiteral("TSportartenDlg")},
        {QStringLiteral("ArbeitsVerhaltenItem"), QStringLiteral("TArbeitsVDlg")},
        {QStringLiteral("SozialVerhaltenItem"), QStringLiteral("TSozialVDlg")},
        {QStringLiteral("FaecherItem"), QStringLiteral("TFaecherDlg")},
        {QStringLiteral("RueckgaengerItem"), QStringLiteral("TRueckgaengerDlg")},
        // the class conferences
        {QStringLiteral("ZeugnisKonfItem"), QStringLiteral("TZeugnisKonfDlg")},
        {QStringLiteral("VersetzungsKonferenzItem"), QStringLiteral("TVersetzungsKonfDlg")},
    };
    return h;
}

// Entries whose windows come with later work, by what enables them.
QString wartetAuf(const THauptmenueEintrag& e)
{
    // The name sets have no entry in common, so the order of the lookups does not matter. What is
    // in none of them gets one of the two texts at the end.
    static const QSet<QString> planer = {
        "KurseItem", "KurskarteiItem", "KursUebersItem", "KursListeItem", "KWToggle", "RefreshKWItem",
        "FaecherWahlUebersItem", "ungesetzteWahlenItem", "StandSpeichernItem", "StandLadenItem", "StandLoeschenItem",
        "OptimierungFlexKurse", "GKOptimierungItem", "AllgOptimierungItem", "KWEinstellungenItem", "ThemenItem",
        "LeistenItem", "LehrerSperrenItem"};
    static const QSet<QString> kartei = {"SchuelerKarteiItem", "Jahrg11Item", "SchuelerKurswahlenItem",
                                         "SchuelerWahlUebersItem", "SchuelerSemesterNotenItem",
                                         "SchuelerPruefungsfachItem", "SchuelerAbiturDatenItem", "Unterkurserot1",
                                         "Blockverteilunggelb1", "Personenbersichteinfrben1"};
    static const QSet<QString> web = {"Kurswahlenvorbereiten1", "btnPeltoWebsite", "WebsiteItem", "ForumItem",
                                      "ListenpoolItem"};
    const QString n = e.Name();
    if (planer.contains(n))
        return QStringLiteral("Course planner on the open year group");
    if (kartei.contains(n))
        return QStringLiteral("Pupil record card");
    if (web.contains(n))
        return QStringLiteral("a web address in the installation ini");
    // aktion is a C string: the test on its first character means "empty" and needs a pointer that
    // is not null.
    if (e.art == TMenueAktionsArt::Keine && !*e.aktion)
        return QStringLiteral("no behaviour (hidden)");
    return QStringLiteral("the issue of its subsystem (check driver, pupil records, exam plans, grades and "
                          "certificates, data exchange, imports and exports)");
}

// Collects the modal dialogs that come up and closes each again.
// The smallest screen the windows must fit on.
const QSize KleinerBildschirm(1366, 768);

// Windows whose smallest size does not fit on that screen, as "class: w x h".
QStringList& zuGross()
{
    // One list for the whole process, filled by groessePruefen() from the walk and from the modal
    // catcher. It outlives a test, so a test that judges it has to clear it before its first walk.
    static QStringList liste;
    return liste;
}

void groessePruefen(QWidget* w)
{
    // A docked form takes its size from the window around it, so only top-level windows are
    // measured.
    if (!w->isWindow())
        return;
    // Takes the larger value in each direction: a minimum of 300 x 900 with a hint of 800 x 600
    // gives 800 x 900, which is too high for 768. A widget without a layout may report an invalid
    // hint of -1 x -1; the minimum then stands as it is.
    const QSize m = w->minimumSize().expandedTo(w->minimumSizeHint());
    if (m.width() > KleinerBildschirm.width() || m.height() > KleinerBildschirm.height())
        zuGross() << QStringLiteral("%1: %2 x %3").arg(kurz(w)).arg(m.width()).arg(m.height());
}

// Has to exist before the click that opens a dialog, because that click does not return while the
// dialog runs its own loop. The timer keeps firing inside that loop. The catcher works until its
// scope ends and then stops with its timer; klassen holds the class names in the order in which
// the dialogs came up.
struct ModalFaenger {
    QStringList klassen;
    QList<QPointer<QWidget>> gesehen;
    std::function<void(QDialog*)> vorDemSchliessen;
    QTimer timer;
    ModalFaenger()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            // The timer fires again while the same dialog is still up; without this test the
            // dialog would be listed and answered once more at each tick.
            if (!w || gesehen.contains(QPointer<QWidget>(w)))
                return;
            gesehen << w; // a freed dialog's address may come again
            klassen << kurz(w);
            // Measured here because the dialog may be gone by the time the click returns to the
            // caller.
            groessePruefen(w);
            // answered after this slot, so that a dialog it leads to is caught too
            QTimer::singleShot(0, w, [this, w] {
                // The dialog is the context of this call, so the call is dropped if the dialog is
                // destroyed first. When vorDemSchliessen is set, it takes over completely: nothing
                // rejects the dialog afterwards and it is not offered a second time, so the
                // callback must end it itself or the click that opened it never returns.
                auto* d = qobject_cast<QDialog*>(w);
                if (d && vorDemSchliessen)
                    vorDemSchliessen(d);
                else if (d)
                    d->reject();
                else
                    w->close();
            });
        });
        timer.start();
    }
};

// Closes a window and frees it, a docked one with its panel.
void schliesse(QWidget* w)
{
    // The callers pass on guarded pointers that may have emptied in the meantime, so null is an
    // expected value and does nothing.
    if (!w)
        return;
    // Guarded pointers, because close() can already free a window that deletes itself on closing,
    // and deleting the panel frees the form inside it. The pointer is then null and the delete
    // that follows has no effect; a plain pointer would be freed twice.
    QPointer<QWidget> window = w;
    QPointer<QDockWidget> panel;
    if (auto* f = qobject_cast<TFormBase*>(w))
        panel = f->DockPanel();
    // The panel is looked up before this line, since the form may no longer exist after it.
    w->close();
    delete panel.data();
    delete window.data();
}

// Returns the path of the file written, or an empty string when saving failed, which the callers
// test for. The folder is fixed at build time by a macro and is created when missing; a picture of
// the same name is replaced.
QString saveScreenshot(QWidget* w, const QString& name)
{
    const QString dir = QStringLiteral(ORVIK_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    const QString path = dir + u'/' + name + QStringLiteral(".png");
    return w->grab().save(path, "PNG") ? path : QString();
}

// A window that refuses to let the year group close.
class Verweigerer : public TGeneralDlg {
public:
    // The title matters: the error text expected further down names the refusing window by it. The
    // object registers itself with the application's components and must leave them in its
    // destructor, or a pointer to a dead window would stay behind.
    Verweigerer()
    {
        setWindowTitle(QStringLiteral("Kursliste"));
        ApplicationComponents::instance().add(this);
    }
    ~Verweigerer() override { ApplicationComponents::instance().remove(this); }
    void FormCloseQuery(bool& canClose) override { canClose = false; }
};

// Gives a test a running main window with a logged-on user and no year group open. The tests reach
// the entries through menu(), read messages and error texts from the recording members, and open a
// year group themselves when they need one.
class MenuWalk : public orvik::testing::GlobalDMTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first: server(), path() and the ini written below are used on top
        // of it.
        orvik::testing::GlobalDMTest::SetUp();
        ASSERT_TRUE(server().isConfigured()) << "no test server: start one with scripts/mariadb.sh";
        writeZeqIni(server().rootPassword);
        {
            // web addresses: one to open, one of another scheme, none for the others
            QFile ini(path("zeq/") + TZeqIni::IniFileName());
            // Appended, because writeZeqIni() has just written the rest of the file. The braces
            // end the QFile here, which writes its buffer to disk before the main window is
            // created.
            ASSERT_TRUE(ini.open(QIODevice::Append));
            ini.write("\n[Webseiten]\nForumItem=https://forum.example.org/sevrano\nListenpoolItem=file:///etc/passwd\n"
                      "btnPeltoWebsite=https://pelto.example.org/\n");
        }
        // Set before the main window is created, so that messages and errors of the start itself
        // are also recorded instead of waiting for someone to answer a box.
        TProgramStart::SetUseMessageBoxes(false);
        TKopfForm::SetErrorBoxHook([this](const QString& t) { fehlerBoxen << t; });
        // The one logon used up by the start. A test that logs on again has to fill the list anew.
        prompt.attempts = {{QStringLiteral("admin"), TdmRecht::DefaultInitialPasswort}};
        kopf.reset(TProgramStart::CreateMainWindow(&prompt));
        ASSERT_NE(kopf, nullptr) << messages.texts.join(u'\n').toStdString();
        InfoDM()->SetJahrgangBeimStartOeffnen(false);
        // query folders with a query each
        const QString std = GlobalDM()->StandAbfragenVerzeichnis();
        const QString user = GlobalDM()->AbfrageVerzeichnis();
        // With an empty folder name the paths below would begin at the root of the file system, so
        // the test stops before writing anything.
        ASSERT_FALSE(std.isEmpty());
        ASSERT_FALSE(user.isEmpty());
        // The file name without its ending becomes the text of the menu entry: "Schüler je
        // Kurs.xml" is later expected as "Schüler je Kurs". The second file lies in a subfolder
        // and turns up in a different submenu from the first.
        for (const QString& f : {std + QStringLiteral("/Schüler je Kurs.xml"),
                                 std + QStringLiteral("/Abitur - Vorbereitung/Zulassung.xml"),
                                 user + QStringLiteral("/Eigene Liste.xml")}) {
            // Creates the folder the file lies in, with the missing ones above it; opening a file
            // for writing would not create them.
            QDir().mkpath(QFileInfo(f).path());
            QFile file(f);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << f.toStdString();
            file.write("<query/>");
        }
        // Kept open for the whole test so that its rows can be prepared and read. TearDown
        // therefore leaves it out of the general clean-up and frees it by itself.
        fb.reset(TFormBase::Create<TFehlerBericht>());
        kopf->show();
        QCoreApplication::processEvents();
        // the year-group window of a start without a year group: the walk opens it again
        schliesse(TAktJahrgangDlg::Instance());
    }
    void TearDown() override
    {
        // Windows go before the data modules, so that none of them is left without its data: first
        // the editor, then the other forms, the error report and the main window. The error hook
        // stays until these are gone, so an error raised while they close is still recorded. The
        // base fixture comes last, as the counterpart to SetUp.
        delete TMenuOpeners::PPEditor().data();
        // Collected first and closed afterwards, because closing one form can free others. The
        // guarded pointers turn null in that case and schliesse() passes over them.
        QList<QPointer<QWidget>> rest;
        for (QWidget* w : QApplication::allWidgets())
            if (w != kopf.get() && w != fb.get() && qobject_cast<TFormBase*>(w))
                rest << w;
        for (const QPointer<QWidget>& w : rest)
            schliesse(w.data());
        fb.reset();
        kopf.reset();
        TKopfForm::SetErrorBoxHook(nullptr);
        TProgramStart::DestroyDataModules();
        TProgramStart::SetUseMessageBoxes(true);
        // The login model belongs to the process, not to the fixture; without the reset the next
        // test would begin with a user already logged on.
        GetZeqLoginModel().SetLoggedInUserID(0);
        GetZeqLoginModel().UserIsActive = false;
        orvik::testing::GlobalDMTest::TearDown();
    }

    THauptmenue& menu() { return *kopf->Menue; }

    // The example year group from the menu; its conversion asks for a backup
    // first: no.
    void beispielOeffnen()
    {
        // Stands before the click, since the questions appear while Click() is still running.
        ModalFaenger faenger;
        faenger.vorDemSchliessen = [](QDialog* d) {
            // Only a message box that offers "No" is answered with it; anything else is rejected.
            // Either way the dialog ends, as the catcher demands of its callback.
            auto* box = qobject_cast<QMessageBox*>(d);
            if (box && box->button(QMessageBox::No))
                box->button(QMessageBox::No)->click();
            else
                d->reject();
        };
        menu().Click(QStringLiteral("BeispielJahrgangffnen1"));
    }

    // Enabled and reachable: every menu above it enabled, or a key of its own.
    bool erreichbar(const THauptmenueEintrag& e)
    {
        if (!menu().IsEnabled(e.Name()))
            return false;
        // shortcut is a C string, empty when there is none. A hidden entry cannot be clicked in a
        // menu, so a key is its only way in, and the menus above it play no part.
        if (e.versteckt())
            return *e.shortcut != 0;
        // Climbs from parent to parent until the table knows no further entry. For
        // "NeuerJahrgItem" this looks at "DateiItem": if that menu were disabled or hidden, the
        // entry would be out of reach although it is enabled itself.
        for (const THauptmenueEintrag* p = THauptmenueTabelle::Eintrag(e.Parent()); p;
             p = THauptmenueTabelle::Eintrag(p->Parent()))
            if (!menu().IsEnabled(p->Name()) || !menu().Item(p->Name())->isVisible())
                return false;
        return true;
    }

    // Clicks the entry and returns the class of what it opened, closed again.
    QString oeffne(const QString& name)
    {
        // What was there before the click. The addresses are only compared, not followed, so it
        // does no harm if some of these widgets are freed by the click.
        QSet<QWidget*> vorher;
        for (QWidget* w : QApplication::allWidgets())
            vorher.insert(w);
        ModalFaenger faenger;
        menu().Click(name);
        // Lets windows appear that the command only opens through the event loop.
        QCoreApplication::processEvents();
        // A modal dialog takes precedence over windows that stay open. Without one value(0) is an
        // empty string and the search goes on below; if that finds nothing either, the caller gets
        // the empty string, which stands for a command without a window.
        QString klasse = faenger.klassen.value(0);
        QList<QPointer<QWidget>> neu;
        // A new form counts even when it is docked or not visible. Of the other widgets only
        // visible top-level windows count, because a dialog also creates numerous child widgets;
        // popup menus are windows too and are left out.
        for (QWidget* w : QApplication::allWidgets())
            if (!vorher.contains(w) && (qobject_cast<TFormBase*>(w) || (w->isWindow() && w->isVisible()
                                                                         && !qobject_cast<QMenu*>(w))))
                neu << w;
        // Forms are looked at in a loop of their own before plain windows, as allWidgets()
        // promises no order. A dock panel and the form in it can both be new, and the form's class
        // is the one wanted.
        for (const QPointer<QWidget>& w : neu)
            if (w && klasse.isEmpty() && qobject_cast<TFormBase*>(w.data()))
                klasse = kurz(w.data());
        for (const QPointer<QWidget>& w : neu)
            if (w && klasse.isEmpty() && w->isWindow())
                klasse = kurz(w.data());
        // Has to happen before the windows are closed in the next loop.
        for (const QPointer<QWidget>& w : neu)
            if (w && w->isVisible())
                groessePruefen(w.data());
        for (const QPointer<QWidget>& w : neu)
            schliesse(w.data());
        return klasse;
    }

    // Visibility and state of every entry; what every reachable entry opens.
    QStringList walk(const QString& zustand)
    {
        // Read once for the whole walk and used for the rules of every entry. Entries that would
        // change the state, such as "miJahrgangSchliessen", are therefore marked "-" and not
        // clicked; otherwise the later entries would be compared with rules for a state that has
        // passed.
        const TMenueLage lage = TMenuOpeners::Lage();
        QStringList reachable;
        for (const THauptmenueEintrag& e : THauptmenueTabelle::Eintraege()) {
            const QString n = e.Name();
            QAction* a = menu().Item(n);
            const TMenueZustand soll = THauptmenueRegeln::Zustand(e, lage);
            // The rules are compared with the real action. Separators are left out, and so is
            // everything while the rules hold the whole menu bar inactive, as the per-entry rules
            // are then not what decides.
            if (e.Art() != TMenueArt::Trenner && THauptmenueRegeln::MenueleisteAktiv(lage)) {
                EXPECT_EQ(a->isVisible(), soll.visible) << zustand.toStdString() << ": " << e.name;
            }
            if (e.versteckt()) {
                EXPECT_FALSE(a->isVisible()) << e.name;
            }
            // Submenus take part in the visibility checks above, but there is nothing to click on
            // them.
            if (e.Art() != TMenueArt::Eintrag)
                continue;
            // Null when no opener is registered for the entry; below, o is only followed after
            // opener has been tested.
            const TMenueOeffner* o = THauptmenueOeffner::FuerEintrag(n);
            const bool opener = o != nullptr;
            if (!menu().IsEnabled(n)) {
                // disabled by the rules, by its opener (the record card without a
                // year group), or waiting for the work that brings its window
                if (soll.enabled && THauptmenueRegeln::MenueleisteAktiv(lage)) {
                    // If the rules would enable an entry that is disabled, there must be a reason:
                    // no opener, no row in the table, or an opener whose verfuegbar() says no. An
                    // opener without a verfuegbar function counts as available.
                    EXPECT_FALSE(opener && oeffnet().contains(n) && (!o->verfuegbar || o->verfuegbar()))
                        << zustand.toStdString() << ": " << e.name << " disabled although it has an opener";
                }
                if (!opener) {
                    EXPECT_FALSE(wartetAuf(e).isEmpty());
                }
                continue;
            }
            // The reverse direction: an enabled entry without an opener would do nothing when
            // clicked. This holds even if the entry is out of reach at the moment, so it stands
            // before that test.
            EXPECT_TRUE(opener) << e.name;
            if (!erreichbar(e))
                continue;
            // Noted before the "-" entries are passed over. The returned list thus contains
            // "BeendenItem" although the walk does not click it.
            reachable << n;
            EXPECT_TRUE(oeffnet().contains(n)) << zustand.toStdString() << ": " << e.name << " has no expectation";
            const QString erwartet = oeffnet().value(n);
            if (erwartet == QLatin1String("-"))
                continue;
            // The empty string means that nothing opened, which is what a "Befehl" must give; for
            // the others the class must match exactly, including the case that nothing came up.
            const QString geoeffnet = oeffne(n);
            if (erwartet == QLatin1String("Befehl"))
                EXPECT_TRUE(geoeffnet.isEmpty()) << e.name << " opened " << geoeffnet.toStdString();
            else
                EXPECT_EQ(geoeffnet, erwartet) << zustand.toStdString() << ": " << e.name;
            // A second click takes back the first, so that a setting is the same after the walk as
            // before it and the entries that follow are not tested under a changed one.
            if (a->isCheckable() && n != QLatin1String("KWToggle"))
                oeffne(n); // back to where it was
        }
        return reachable;
    }

    void screenshots(const QString& zustand)
    {
        // Goes through the visible menus of the bar; an action without a menu has nothing to
        // photograph.
        for (QAction* top : kopf->MainMenu->actions()) {
            QMenu* m = top->menu();
            if (!m || !top->isVisible())
                continue;
            // popup() returns at once, whereas exec() would hold the test until someone chose an
            // entry. The events processed next let the menu be laid out and painted before it is
            // grabbed.
            m->popup(kopf->mapToGlobal(QPoint(0, 20)));
            QCoreApplication::processEvents();
            // The state is part of the name, so pictures of the same menu in different states do
            // not overwrite each other.
            EXPECT_FALSE(saveScreenshot(m, QStringLiteral("menu_%1_%2").arg(zustand, top->objectName())).isEmpty());
            m->hide();
        }
    }

    orvik::testing::RecordingMessages messages;
    // The main window is created with a pointer to this object. Being declared earlier than kopf,
    // it also outlives the window when the members are destroyed.
    orvik::testing::ScriptedPrompt prompt;
    std::unique_ptr<TKopfForm> kopf;
    std::unique_ptr<TFehlerBericht> fb;
    // Collects for the whole test. A test that asks about one particular error after others may
    // have come must empty it first.
    QStringList fehlerBoxen;
};

TEST_F(MenuWalk, ThreeStatesThroughTheRealWidgets)
{
    // the catalogue's rows of the entries took the captions of the menu at the start
    SqlDataset* katalog = dmRecht()->RechtItemTable();
    // locate() moves the table to the row and value() reads the current row. If the row is
    // missing, the lines below would read another one, hence the assertion.
    ASSERT_TRUE(katalog->locate(QStringLiteral("item"), QStringLiteral("NeuerJahrgItem")));
    EXPECT_EQ(katalog->value(QStringLiteral("caption")).toString(), QStringLiteral("&Neuen Jahrgang erstellen"));
    EXPECT_EQ(katalog->value(QStringLiteral("parent")).toString(), QStringLiteral("DateiItem"));
    ASSERT_TRUE(katalog->locate(QStringLiteral("item"), QStringLiteral("DateiItem")));
    EXPECT_EQ(katalog->value(QStringLiteral("parent")).toString(), QStringLiteral("KopfForm"));

    // a fresh server: no year group; the folders made after the start are read
    // when "Be&richte" opens
    kopf->UpdateMenuState();
    kopf->ListenItemClick();
    ASSERT_FALSE(GlobalDM()->isJahrgOffen());
    // From here the list collects over both walks up to the check near the end, including dialogs
    // that the catcher has already closed. The main window is measured here without a year group
    // and later again with one.
    zuGross().clear();
    groessePruefen(kopf.get());
    const QStringList ohne = walk(QStringLiteral("ohne"));
    // the installation of the tests is maker-wide
    EXPECT_EQ(menu().Item(QStringLiteral("mnAssistent"))->text(),
              QStringLiteral("MySQL-Assistent starten... (Deaktiviert: Globale Zeq Installation)"));
    EXPECT_EQ(menu().Item(QStringLiteral("MySQLEinstellungenItem"))->text(),
              QStringLiteral("MySQL-Einstellungen (Deaktiviert: Globale Zeq Installation)"));
    const QStringList ohneErwartet = {
        "NeuerJahrgItem", "AndererJahrgangItem", "BeispielJahrgangffnen1", "miRestoreData",
        "Benutzerabmelden1", "BeendenItem", "JahrgangLoeschenItem", "AblageItem", "AlleDatenaktualisieren1",
        "Farbeinstellungen1", "FensterMechanismusDockingItem", "Speichern1", "Laden1", "FensterHilfeItem",
        "AllgEinstellungenItem", "Benutzerverwaltung1", "Jahrganganonymisieren1",
        "AktuellenFensterNamenAnzeigen", "AktuellesFensterinsRechtesystembernehmen1", "HilfeInhaltItem",
        "HilfeEPhaseItem", "HilfeKurseItem", "ForumItem", "btnPeltoWebsite", "Updates1", "Fehlermelden1", "Versionshinweiseffnen1", "InfoItem", "NotenExport1", "ZeugnBemerkItem",
        "ImportSibankCSV1"};
    // Compared as sets: the order in the menu does not count, but an entry too many fails as well
    // as one too few.
    EXPECT_EQ(QSet<QString>(ohne.begin(), ohne.end()), QSet<QString>(ohneErwartet.begin(), ohneErwartet.end()));
    // These menus are disabled as a whole, which puts whatever lies below them out of reach unless
    // it is hidden and has a key.
    for (const char* menuName : {"SchuelerDatenItem", "UeberpruefungItem", "ListenItem", "StatistikItem"})
        EXPECT_FALSE(menu().IsEnabled(QString::fromLatin1(menuName))) << menuName;
    // Left behind by the walk: "Befehl" entries open no window, so what they did can only be seen
    // in the recorded messages and error texts.
    EXPECT_TRUE(messages.texts.contains(QStringLiteral("Die Hilfedatei Kurse.chm wurde nicht gefunden.")));
    EXPECT_TRUE(std::any_of(messages.texts.begin(), messages.texts.end(), [](const QString& t) {
        return t.startsWith(QStringLiteral("In Zwischenablage kopiert: "));
    }));
    EXPECT_TRUE(fehlerBoxen.contains(QStringLiteral("Fehler: Mit dem nächsten Dialog können Sie einen Fehler melden.")));
    screenshots(QStringLiteral("ohne"));
    // the query submenus list the folders' queries, enabled with the query editor
    QMenu* standard = menu().Menu(QStringLiteral("StandardAbfrageItem"));
    // One entry only: the query in the subfolder does not appear here but in the submenu checked
    // after it. The assertion protects first(), which must not be called on an empty list.
    ASSERT_EQ(standard->actions().size(), 1);
    EXPECT_EQ(standard->actions().first()->text(), QStringLiteral("Schüler je Kurs"));
    EXPECT_TRUE(standard->actions().first()->isEnabled());
    EXPECT_EQ(menu().Menu(QStringLiteral("abiturVorbereitungCopyItem"))->actions().first()->text(),
              QStringLiteral("Zulassung"));
    EXPECT_EQ(kopf->standardReports.size(), 1);
    EXPECT_EQ(kopf->abiReports.size(), 2);
    EXPECT_EQ(kopf->userReports.size(), 1);

    // the example year group, made when missing, at "Jahrgang angelegt";
    // rows of an earlier operation in the error list do not decide it
    fb->NewBericht(QStringLiteral("Vorher"), {QStringLiteral("Nr"), QStringLiteral("Text")});
    fb->AddFehler({QStringLiteral("1"), QStringLiteral("alter Fehler")});
    beispielOeffnen();
    ASSERT_TRUE(GlobalDM()->isJahrgOffen()) << messages.texts.join(u'\n').toStdString();
    EXPECT_FALSE(messages.texts.contains(QString::fromUtf8(TMenuOpeners::BeispielFehlerMessage)));
    // The number of the example year group, which also appears in the info bar and in the error
    // row of a failed creation.
    EXPECT_EQ(GlobalDM()->AktJahrgang(), 1612);
    EXPECT_EQ(InfoDM()->Zeitpunkt(), 0);
    EXPECT_EQ(kopf->InfoBar->Panel(0).Text, QStringLiteral("aktueller Jahrgang (Eintritt in die QPhase): 1612"));
    // The walk clicks "DirekteUeberpItem", which switches this setting, and clicks it again to
    // switch it back. Comparing before and after shows that the pair of clicks cancels out.
    const bool direkt = InfoDM()->DirekteUeberp();
    const QStringList mit = walk(QStringLiteral("beispiel"));
    EXPECT_EQ(InfoDM()->DirekteUeberp(), direkt);
    // Named one by one so that a failure says which entry is missing. The lists here are not
    // complete; the total below covers the rest.
    for (const char* n : {"miSaveData", "WiederherstellengesicherterRckgngerdatenZIP1", "miJahrgangSchliessen",
                          "JahrgEinstellungenItem", "DirekteUeberpItem", "AktZeitpunktVeraendernItem",
                          "AbfrageImportierenItem", "AbfragenOrdnerffnenItem", "miExportNachQVZStabil", "KWToggle", "KlausurNotenImportierenItem",
                          "SchuelerKarteiItem", "Jahrg11Item", "SchuelerSemesterNotenItem", "SchuelerPruefungsfachItem",
                          "SchuelerAbiturDatenItem", "PruefungsraeumeItem", "PruefungsraeumeItem2", "Leistg11LehrerItem",
                          "LeistgEPhUebersItem", "KursNotenErfassungItem", "StundenplanItem", "SchuelerFilterItem",
                          "berprfungsstandzeigen1", "ValenzenOptimierungItem", "LehrerItem", "KlassenLehrerItem", "FaecherItem", "SportartenItem",
                          "ReligionenItem", "NationenItem", "Herkunftsarten", "RueckgaengerItem", "ArbeitsVerhaltenItem",
                          "SozialVerhaltenItem", "ThemenItem", "NeueAbfrageItem", "AbfrageLadenItem", "KolViSImportItem"})
        EXPECT_TRUE(mit.contains(QString::fromLatin1(n))) << n;
    // the planner printouts and exam-group windows reachable from time point 0
    for (const char* n : {"WahlUebersItem", "SchuelerMitteilungenItem", "ThemenUebersichtItem", "PGRErstellenItem",
                          "PruefungsgruppenItem", "PGRSetzenItem", "automSetzenderPGR1", "PGRUebersItem"})
        EXPECT_TRUE(mit.contains(QString::fromLatin1(n))) << n;
    // 31 entries are expected without a year group, so 83 must be reachable here. An entry that is
    // added or lost without being named above changes this total.
    EXPECT_EQ(mit.size(), ohne.size() + 52); // with "Vorkurs Zeugnis" and "KolViS Import"
    // the SIBANK entries stay hidden but open their dialogs
    for (const auto& [n, klasse] : {std::pair{"SibWinImportItem", "TSibWinImportDlg"}, std::pair{"SibAbgleichItem", "TSibAbgleichDlg"}}) {
        // oeffne() clicks by name and not through the visible menu, so a hidden entry can be tried
        // as long as it is enabled.
        EXPECT_FALSE(menu().Item(QString::fromLatin1(n))->isVisible()) << n;
        EXPECT_TRUE(menu().IsEnabled(QString::fromLatin1(n))) << n;
        EXPECT_EQ(oeffne(QString::fromLatin1(n)), QString::fromLatin1(klasse)) << n;
    }
    // The walk clicked dozens of entries; none of them may have closed the year group or changed
    // to another one, or the results above would come from mixed states.
    EXPECT_EQ(GlobalDM()->AktJahrgang(), 1612);
    EXPECT_TRUE(GlobalDM()->isJahrgOffen());
    screenshots(QStringLiteral("beispiel"));
    // every window of the walk, the main window with it, can be made small enough
    groessePruefen(kopf.get());
    // The joined list names each offender with its size, one to a line.
    EXPECT_TRUE(zuGross().isEmpty()) << zuGross().join(u'\n').toStdString();
    // a catalogue window opens once; the second click shows it again
    menu().Click(QStringLiteral("ReligionenItem"));
    // Kept as a guarded pointer: had the second click freed the window and made a new one, this
    // would be null and differ from the new form.
    const QPointer<TReligionenDlg> religionen = TReligionenDlg::FormVar();
    ASSERT_FALSE(religionen.isNull());
    menu().Click(QStringLiteral("ReligionenItem"));
    EXPECT_EQ(TReligionenDlg::FormVar(), religionen);
    EXPECT_EQ(QApplication::allWidgets().count(religionen.data()), 1);
    schliesse(religionen.data());

    // the exam-plan editor (a stand-in for its form variable): nothing
    TMenuOpeners::PPEditor() = new QWidget;
    // The menu is recomputed by hand here, because setting the form variable alone tells the main
    // window nothing.
    kopf->UpdateMenuState();
    for (QAction* top : kopf->MainMenu->actions())
        EXPECT_FALSE(top->isEnabled()) << top->objectName().toStdString();
    // The list is not needed; the checks inside walk() are the purpose.
    walk(QStringLiteral("editor"));
    screenshots(QStringLiteral("editor"));
    delete TMenuOpeners::PPEditor().data();
    kopf->dispatchNotification(msgPPEditorClosed);
    EXPECT_TRUE(kopf->item(QStringLiteral("DateiItem"))->isEnabled());

    // closing the year group from the menu
    menu().Click(QStringLiteral("miJahrgangSchliessen"));
    EXPECT_FALSE(GlobalDM()->isJahrgOffen());
    // The command disables itself with the year group it closed, while restoring stays possible,
    // as it was in the first walk.
    EXPECT_FALSE(menu().IsEnabled(QStringLiteral("miJahrgangSchliessen")));
    EXPECT_TRUE(menu().IsEnabled(QStringLiteral("miRestoreData")));
}

// The two conferences of the introductory phase at the time points that
// enable them.
TEST_F(MenuWalk, TheClassConferencesAtTheirTimePoints)
{
    beispielOeffnen();
    ASSERT_TRUE(GlobalDM()->isJahrgOffen()) << messages.texts.join(u'\n').toStdString();
    // Time point, then whether the certificate and the promotion conference are enabled: 0 allows
    // neither, 4 only the first, 9 only the second. No case allows both, so two entries mixed up
    // in the rules would be noticed.
    const struct {
        int zeitpunkt;
        bool zeugnis, versetzung;
    } faelle[] = {{0, false, false}, {4, true, false}, {9, false, true}};
    for (const auto& f : faelle) {
        CheckDM()->ChangeAktZP(ZeitPunkte(f.zeitpunkt), false, nullptr);
        // The entries are asked right afterwards, so the menu has to be brought up to the new time
        // point first.
        kopf->UpdateMenuState();
        EXPECT_EQ(menu().IsEnabled(QStringLiteral("ZeugnisKonfItem")), f.zeugnis) << f.zeitpunkt;
        EXPECT_EQ(menu().IsEnabled(QStringLiteral("VersetzungsKonferenzItem")), f.versetzung) << f.zeitpunkt;
        // Opened only where it is enabled, since a click on a disabled entry is ignored and would
        // report no class.
        if (f.zeugnis) {
            EXPECT_EQ(oeffne(QStringLiteral("ZeugnisKonfItem")), QStringLiteral("TZeugnisKonfDlg"));
        }
        if (f.versetzung) {
            EXPECT_EQ(oeffne(QStringLiteral("VersetzungsKonferenzItem")), QStringLiteral("TVersetzungsKonfDlg"));
        }
    }
    // Read in the state the last case left, time point 9, where the entry is enabled. The caption
    // must then be the bare name without any addition.
    EXPECT_EQ(menu().Item(QStringLiteral("VersetzungsKonferenzItem"))->text(), QStringLiteral("Versetzungskonferenz"));
}

// One chain of steps on the same session: the year group 2026 created first is the one that has to
// survive the refused close, the failed example year group and the new logon.
TEST_F(MenuWalk, ANewYearGroupFromTheMenuAndTheCommandsOfOtherWindows)
{
    kopf->UpdateMenuState();
    {
        // Kept in its own block so that this catcher and its callback are gone before the next one
        // starts; two timers would otherwise deal with the same dialog.
        ModalFaenger faenger;
        faenger.vorDemSchliessen = [](QDialog* d) {
            // Other dialogs may come along, such as questions asked during the creation. They are
            // rejected, and the return keeps the null pointer from being used.
            auto* dlg = qobject_cast<TNeuerJahrgDlg*>(d);
            if (!dlg) {
                d->reject();
                return;
            }
            dlg->edJahrgang->setText(QStringLiteral("2026"));
            // Presses the button instead of calling accept(), so that the dialog's own handling of
            // the input runs and the year group is really created.
            dlg->btnOk->click();
        };
        menu().Click(QStringLiteral("NeuerJahrgItem"));
        EXPECT_EQ(faenger.klassen.value(0), QStringLiteral("TNeuerJahrgDlg"));
    }
    ASSERT_TRUE(GlobalDM()->isJahrgOffen()) << messages.texts.join(u'\n').toStdString();
    EXPECT_EQ(kopf->InfoBar->Panel(0).Text, QStringLiteral("aktueller Jahrgang (Eintritt in die QPhase): 2026"));
    // the commands click their entries; disabled entries ignore them
    ApplicationComponents& comps = ApplicationComponents::instance();
    // Only the absence of an exception is tested; what, if anything, the commands open is not
    // looked at.
    for (int code : {cmdShowSchueler, cmdShowKurswahl, cmdShowKurs, cmdShowLeiste, cmdShowWahlUebers})
        EXPECT_NO_THROW(comps.sendCommand(code));
    // Lives until the end of the test and has no callback, so dialogs that come up in the steps
    // below are rejected as well. Its list is compared at once, while only this command can have
    // added to it.
    ModalFaenger faenger;
    comps.sendCommand(cmdAllgEinstellungen);
    EXPECT_EQ(faenger.klassen, QStringList{QStringLiteral("TAllgEinstellungenDlg")});
    // F3 opens the archive window although its entry is hidden
    kopf->activateWindow();
    // Key events trigger shortcuts only in the active window, and activation takes effect through
    // the event loop, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(kopf.get()));
    QTest::keyClick(kopf.get(), Qt::Key_F3);
    QCoreApplication::processEvents();
    // Looks through the existing widgets by class name, since a key press gives back nothing that
    // could be examined.
    bool ablage = false;
    for (QWidget* w : QApplication::allWidgets())
        ablage = ablage || kurz(w) == QLatin1String("TAblageDlg");
    EXPECT_TRUE(ablage);
    // The caption is made from the address in the ini: its host, without the scheme and the
    // closing slash.
    EXPECT_EQ(menu().Item(QStringLiteral("btnPeltoWebsite"))->text(), QStringLiteral("pelto.example.org"));
    // only http and https addresses are offered
    EXPECT_TRUE(menu().IsEnabled(QStringLiteral("ForumItem")));
    // Has an address in the ini, but with the file scheme; the next entry has no address at all.
    // Both end up disabled.
    EXPECT_FALSE(menu().IsEnabled(QStringLiteral("ListenpoolItem")));
    EXPECT_FALSE(menu().IsEnabled(QStringLiteral("WebsiteItem")));
    // ticked as the direct check
    EXPECT_EQ(menu().Item(QStringLiteral("DirekteUeberpItem"))->isChecked(), InfoDM()->DirekteUeberp());
    // Compared once before and once after the click, so that the tick and the setting are seen to
    // change together and not just to agree at the start.
    menu().Click(QStringLiteral("DirekteUeberpItem"));
    EXPECT_EQ(menu().Item(QStringLiteral("DirekteUeberpItem"))->isChecked(), InfoDM()->DirekteUeberp());
    // a window that refuses the close stops the command; the handler says which
    {
        // The block limits how long the refusal lasts: with the window still registered, later
        // closings of a year group, such as the change to the example one below, would be stopped
        // as well.
        Verweigerer verweigerer;
        menu().Click(QStringLiteral("miJahrgangSchliessen"));
        EXPECT_TRUE(GlobalDM()->isJahrgOffen());
        EXPECT_TRUE(fehlerBoxen.contains(QStringLiteral("Fehler: Jahrgang kann nicht geschlossen werden.\n\rSchließung "
                                                        "wird von Formular Kursliste verweigert.")))
            << fehlerBoxen.join(u'|').toStdString();
    }
    // a failed example year group: its own error rows, the message and the previous year group again
    const auto erstellen = TMenuOpeners::BeispielErstellen();
    // A copy of the real function. BeispielErstellen() gives access to an exchangeable one, which
    // is replaced in the loop and must be put back for whatever runs later in the same process.
    struct Fall {
        std::function<bool(int)> erstellen;
        QStringList zeile;
    };
    // The two ways to fail leave different rows. Returning false gives the year number 1612 and
    // the text about creating the tables; an exception gives its own message, here "Platte voll",
    // and the text about copying a table.
    const Fall faelle[] = {
        {[](int) { return false; },
         {QStringLiteral("1612"), QStringLiteral("Neuer Jahrgang konnte nicht erstellt werden. Anlegen der Tabellen "
                                                 "fehlgeschlagen.")}},
        {[](int) -> bool { throw Exception(QStringLiteral("Platte voll")); },
         {QStringLiteral("Platte voll"), QStringLiteral("Neuer Jahrgang konnte nicht erstellt werden. Kopieren der "
                                                        "Tabelle fehlgeschlagen.")}},
    };
    for (const Fall& f : faelle) {
        TMenuOpeners::BeispielErstellen() = f.erstellen;
        // Emptied per case, or the message of the first failure would also satisfy the second.
        messages.texts.clear();
        menu().Click(QStringLiteral("BeispielJahrgangffnen1"));
        EXPECT_TRUE(messages.texts.contains(QString::fromUtf8(TMenuOpeners::BeispielFehlerMessage)));
        EXPECT_TRUE(GlobalDM()->isJahrgOffen());
        // The year group that was open before the attempt is open again, not the example one and
        // not none.
        EXPECT_EQ(GlobalDM()->AktJahrgang(), 2026);
        // Still two rows in the second case, so the report begins anew with each attempt instead
        // of adding to the last. The assertion also protects the access to row 1 below.
        ASSERT_EQ(fb->Grid->rowCount(), 2); // heading and the one row
        EXPECT_EQ(fb->Grid->item(1, 0)->text(), f.zeile.at(0));
        EXPECT_EQ(fb->Grid->item(1, 1)->text(), f.zeile.at(1));
    }
    TMenuOpeners::BeispielErstellen() = erstellen;
    // logging off and on again keeps the year group
    prompt.attempts = {{QStringLiteral("admin"), TdmRecht::DefaultInitialPasswort}};
    menu().Click(QStringLiteral("Benutzerabmelden1"));
    // The first logon was asked for in SetUp, the second by this entry.
    EXPECT_EQ(prompt.dialogs, 2);
    EXPECT_TRUE(GlobalDM()->isJahrgOffen());
    EXPECT_EQ(GlobalDM()->AktJahrgang(), 2026);
}

// Opens the real editor, unlike the walk, which uses a plain widget in its place. The same entry
// is clicked at two time points: one where the plan can be built and one where building it fails.
TEST_F(MenuWalk, TheExamPlanEditorOpensFromTheMenuAndABuildErrorLeavesNone)
{
    beispielOeffnen();
    ASSERT_TRUE(GlobalDM()->isJahrgOffen());
    ASSERT_TRUE(CheckDM());
    // The entry is only enabled at certain time points, so this is set and the menu recomputed
    // before it is clicked.
    CheckDM()->ChangeAktZP(zpSem4, false);
    kopf->UpdateMenuState();
    ASSERT_TRUE(menu().IsEnabled(QStringLiteral("PPEditorItemP4")));
    QStringList boxen;
    {
        // Ends any modal box that the building of the editor raises, so the test cannot hang. The
        // class names are copied out before the block ends, as they help to explain a missing
        // editor in the assertion below.
        ModalFaenger faenger;
        menu().Click(QStringLiteral("PPEditorItemP4"));
        QCoreApplication::processEvents();
        boxen = faenger.klassen;
    }
    // Null when nothing was opened or when it is of another class; either way the test stops here,
    // before the pointer is used.
    auto* editor = qobject_cast<TPPKopfDlg*>(TMenuOpeners::PPEditor().data());
    ASSERT_NE(editor, nullptr) << fehlerBoxen.join(u'\n').toStdString() << "/" << boxen.join(u' ').toStdString();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Prüfungsplaneditor: P5-Plan"));
    EXPECT_TRUE(editor->MehrfachpruefungenItem->isEnabled());
    for (QAction* top : kopf->MainMenu->actions())
        EXPECT_FALSE(top->isEnabled()) << top->objectName().toStdString();
    delete editor;
    QCoreApplication::processEvents();
    EXPECT_FALSE(TMenuOpeners::PPEditor());
    EXPECT_TRUE(kopf->item(QStringLiteral("DateiItem"))->isEnabled());

    // the plan cannot be built (after the admission a multiple exam names a pupil
    // the plan no longer has): no editor, the error shown
    fehlerBoxen.clear();
    // The error list was emptied just above, so the text looked for below can only come from this
    // second attempt.
    CheckDM()->ChangeAktZP(zpZulassung, false);
    kopf->UpdateMenuState();
    {
        ModalFaenger faenger;
        menu().Click(QStringLiteral("PPEditorItemP4"));
        QCoreApplication::processEvents();
        boxen = faenger.klassen;
    }
    EXPECT_FALSE(TMenuOpeners::PPEditor());
    // Searched within the joined texts, because the box adds words of its own around the message.
    EXPECT_TRUE(fehlerBoxen.join(u' ').contains(QStringLiteral("ungültige Prüfung"))) << fehlerBoxen.join(u' ').toStdString();
    // A failed build must not leave the menu locked, or the user would have no editor and no way
    // to open anything else.
    EXPECT_TRUE(kopf->item(QStringLiteral("DateiItem"))->isEnabled());
}

} // namespace

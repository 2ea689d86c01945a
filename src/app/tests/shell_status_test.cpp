/*
 * Tests the running main window with an open year group: status panels, timers, menu actions and
 * the windows they bring up. The ShellStatus fixture creates the example year group, starts the
 * program with a scripted login and opens the group, so each test begins with everything loaded.
 * The tests then change rows directly through the root connection and make the program look again,
 * by RefreshStatus, a table refresh or reopening the year group. On the way down the year group is
 * closed first, then the window goes, then the modules.
 */
#include "app/programdmcontext.h"
#include "app/programstart.h"

#include "check/checkdm.h"
#include "data/ablagedm.h"
#include "data/dm.h"
#include "data/dmrecht.h"
#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/mysqldbtoolssevrano.h"
#include "data/sevranodatabasenames.h"
#include "data/zeqloginmodel.h"
#include "data/tests/globaldmfixture.h"
#include "data/tests/infodm_fixture.h"
#include "platform/dataset/sqldataset.h"
#include "platform/db/applicationcomponents.h"
#include "platform/ui/fehlerbericht.h"
#include "ui/kursplaner/kwaktivierendlg.h"
#include "kolvisabgleich_fixture.h"
#include "platform/settings/sevranoinfodata.h"
#include "ui/kolvisabgleich/formkolvisabgleich.h"
#include "ui/kolvisabgleich/vertikalgrid.h"
#include "ui/main/hauptmenue.h"
#include "ui/main/kopfform.h"
#include "ui/main/kopfinfobar.h"
#include "appscreenshot.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QSet>
#include <QCheckBox>
#include <QCoreApplication>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// The program started against the test server with the example year group
// 1612 on it, opened as at start-up.
class ShellStatus : public orvik::testing::GlobalDMTest {
protected:
    // The order matters: the database must exist before the program starts, and the year must be
    // set before it is opened. If an assertion fails here the test body is skipped but TearDown
    // still runs, so that one has to cope with a half-finished start.
    void SetUp() override
    {
        orvik::testing::GlobalDMTest::SetUp();
        ORVIK_REQUIRE_TEST_SERVER(server());
        writeZeqIni(server().rootPassword);
        TProgramStart::SetUseMessageBoxes(false);
        {
            TSevranoInfoDatabaseNames names(GetSevranoInfoData());
            tMySQLDBToolsSevrano tools(names, QStringLiteral("shell_tools"), true, server().port, server().host,
                                       server().rootPassword, server().rootUser);
            ASSERT_TRUE(tools.createNewTestDatenJahrgang(1612));
        }
        // Qt wants no open users of a connection when it is removed; the block above ends first so
        // that the tools object is already gone.
        QSqlDatabase::removeDatabase(QStringLiteral("shell_tools"));
        // the data steps are tested with the lifecycle; only the schema is converted here
        root(QStringLiteral("REPLACE INTO `%1`.info (KeyValue, Memo1) VALUES ('DatenVersionInternal', '6')").arg(jgDb()));
        prompt.attempts = {{QStringLiteral("admin"), TdmRecht::DefaultInitialPasswort}};
        // The fixture takes ownership of the window and keeps it until TearDown.
        kopf.reset(TProgramStart::CreateMainWindow(&prompt));
        ASSERT_NE(kopf, nullptr) << messages.texts.join(u'\n').toStdString();
        GlobalDM()->setAktJahrgang(1612);
        // the schema steps without questions
        GlobalDM()->OeffneJahrgang(nullptr, true);
        // OpenYearGroupAtStart and all tests build on an open year group, so a failed opening
        // stops here.
        ASSERT_TRUE(GlobalDM()->isJahrgOffen());
        kopf->OpenYearGroupAtStart();
    }
    void TearDown() override
    {
        // GlobalDM is null when the start itself failed, and the year group may be closed already
        // by the test.
        if (GlobalDM() && GlobalDM()->isJahrgOffen()) {
            // An exception leaving this function would skip the steps below, and the modules and
            // the login would carry over into the next test.
            try {
                GlobalDM()->SchliesseJahrgang();
            } catch (...) {
                // tear-down after a failed test: the next fixture starts on a fresh server state
            }
        }
        // The window is released while the modules still exist.
        kopf.reset();
        TProgramStart::DestroyDataModules();
        TProgramStart::SetUseMessageBoxes(true);
        GetZeqLoginModel().SetLoggedInUserID(0);
        GetZeqLoginModel().UserIsActive = false;
        orvik::testing::GlobalDMTest::TearDown();
    }
    // Reads the text as the info bar holds it now; after a change behind the program's back,
    // RefreshStatus has to come first.
    QString panel(int i) const { return kopf->InfoBar->Panel(i).Text; }
    // Name of the year group's database, built from the fixture's school number. The year is fixed
    // and must match the 1612 used in SetUp.
    QString jgDb() const { return QStringLiteral("sevrano_%1_jg1612").arg(schoolNumber); }

    // A member rather than a local, so messages from SetUp are still there when a test prints
    // them.
    orvik::testing::RecordingMessages messages;
    orvik::testing::ScriptedPrompt prompt;
    std::unique_ptr<TKopfForm> kopf;
};

TEST_F(ShellStatus, YearGroupModulesOpenWithTheStatusAndTheTimers)
{
    // the modules in their order, behind the settings store
    ApplicationComponents& comps = ApplicationComponents::instance();
    // The null checks come before the comparisons, which would say nothing about a missing module.
    // The chain is settings, DM, CheckDM, AblageDM.
    ASSERT_NE(DM(), nullptr);
    ASSERT_NE(AblageDM(), nullptr);
    EXPECT_LT(comps.indexOf(InfoDM()), comps.indexOf(DM()));
    ASSERT_NE(CheckDM(), nullptr);
    EXPECT_LT(comps.indexOf(DM()), comps.indexOf(CheckDM()));
    EXPECT_LT(comps.indexOf(CheckDM()), comps.indexOf(AblageDM()));
    EXPECT_TRUE(DM()->isOpen());
    EXPECT_TRUE(AblageDM()->SchuelerTable().isActive());

    EXPECT_TRUE(kopf->Timer1->isActive());
    EXPECT_TRUE(kopf->TimerKolvisDatenAbgleich->isActive());
    EXPECT_EQ(panel(0), QStringLiteral("aktueller Jahrgang (Eintritt in die QPhase): 1612"));
    EXPECT_EQ(panel(1), QStringLiteral("akt. Zeitpunkt: Jahrgang angelegt"));
    EXPECT_FALSE(InfoDM()->ZeitPunktText().isEmpty());
    EXPECT_EQ(panel(2), QStringLiteral("Kursplaner inaktiv"));
    EXPECT_EQ(panel(3), QStringLiteral("direkte Überprüfung aktiv"));
    EXPECT_EQ(panel(4), QStringLiteral("Filter inaktiv"));
    EXPECT_EQ(panel(6), QStringLiteral("Angemeldet als: admin"));
    EXPECT_TRUE(kopf->windowTitle().startsWith(QStringLiteral("Abitur- und Oberstufenverwaltung 4 BETA - Jahrgang: 1612 - ")));

    // the context answers from the program's modules
    TProgramDMContext* ctx = TProgramStart::DMContext();
    ASSERT_NE(ctx, nullptr);
    // Compares addresses: the module must use the program's own context object, not an equal one.
    EXPECT_EQ(&DM()->context(), ctx);
    EXPECT_EQ(ctx->AktJahrgang(), 1612);
    EXPECT_EQ(ctx->connectionJahrgangDB().databaseName(), jgDb());
    EXPECT_EQ(ctx->AktZeitpunkt(), InfoDM()->Zeitpunkt());
    // With no filter set everyone passes, even a number that belongs to no pupil.
    EXPECT_FALSE(ctx->SchuelerFilterGesetzt());
    EXPECT_TRUE(ctx->IsSchuelerInFilter(QStringLiteral("beliebig")));
    const QStringList lookups = GlobalDM()->LookupTableNames();
    ASSERT_FALSE(lookups.isEmpty());
    // The name is taken from the module's own list, so the test depends on no particular table. An
    // unknown name gives null instead of an error.
    EXPECT_NE(ctx->GlobalLookupTable(lookups.first()), nullptr);
    EXPECT_EQ(ctx->GlobalLookupTable(QStringLiteral("gibtEsNicht")), nullptr);

    // the archive dialog sees the year group's current pupil
    SqlDataset* schueler = DM()->SchuelerTable();
    ASSERT_FALSE(schueler->isEmpty());
    // Moves the cursor, so that the hook has to answer with the row the dataset stands on now.
    schueler->last();
    EXPECT_EQ(TProgramStart::AblageDlgHooks().aktuellerSchueler(),
              schueler->value(QStringLiteral("SchuelerNr")).toString());

    // a pupil deleted with "archive and delete" goes to the program's archive
    const QString nr = schueler->value(QStringLiteral("SchuelerNr")).toString();
    // Checked before the move as well; otherwise a pupil who was in the archive from the start
    // would pass the check below.
    EXPECT_FALSE(AblageDM()->istInAblage(nr));
    ctx->SchuelerToAblage(nr);
    EXPECT_TRUE(AblageDM()->istInAblage(nr));

    // closing switches the timers off; the status says so
    GlobalDM()->SchliesseJahrgang();
    EXPECT_FALSE(kopf->Timer1->isActive());
    EXPECT_FALSE(kopf->TimerKolvisDatenAbgleich->isActive());
    EXPECT_FALSE(DM()->isOpen());
    // The panels are refreshed explicitly, since the timer that was running has just been shown to
    // be off.
    kopf->RefreshStatus();
    EXPECT_EQ(panel(0), QStringLiteral("kein Jahrgang gewählt"));
    EXPECT_EQ(panel(1), QString());
}

TEST_F(ShellStatus, AFreshRowOfAnotherUserShowsTheWarning)
{
    // Serves to tell this program's own session row from the foreign one added later.
    const int own = GetZeqLoginModel().LoggedInUserID();
    // Counts the session rows matching a condition. An empty result reads as 0, so a missing
    // heartbeat fails the check for 1.
    const auto rows = [this](const QString& where) {
        return rootColumn(QStringLiteral("SELECT COUNT(*) FROM `%1`.sessions WHERE %2").arg(jgDb(), where))
            .value(0)
            .toInt();
    };
    kopf->RefreshStatus();
    // The user's own fresh row alone must not raise the warning.
    EXPECT_EQ(panel(5), QString());
    // opening the year group wrote this computer's heartbeat; one row per
    // computer and user, however often the status is refreshed
    ASSERT_EQ(rows(QStringLiteral("userid = %1").arg(own)), 1) << "no heartbeat written";
    kopf->RefreshStatus();
    EXPECT_EQ(rows(QStringLiteral("userid = %1").arg(own)), 1);

    // Adding 4711 to the own id makes sure that the row belongs to a different user. NOW() uses
    // the server's clock, the one by which the age of a row is judged.
    root(QStringLiteral("INSERT INTO `%1`.sessions (ip, userid, active, timestamp) "
                        "VALUES ('192.0.2.7', %2, 1, NOW())")
             .arg(jgDb())
             .arg(own + 4711));
    kopf->RefreshStatus();
    EXPECT_EQ(panel(5), QStringLiteral("Mehrere Personen arbeiten gerade mit KolViS-Zedozerud."));

    // a row older than a minute by the server's clock is a session that ended
    root(QStringLiteral("UPDATE `%1`.sessions SET timestamp = NOW() - INTERVAL 2 MINUTE WHERE userid = %2")
             .arg(jgDb())
             .arg(own + 4711));
    // The row is still there and still marked active; only its age of two minutes, beyond the
    // limit of one, makes the warning disappear.
    kopf->RefreshStatus();
    EXPECT_EQ(panel(5), QString());
}

} // namespace

TEST_F(ShellStatus, OpeningTheYearGroupChecksThePupilsThroughTheCheckModule)
{
    // the example comes unchecked; the opening's 2039 reached the check module
    QSqlQuery q(GlobalDM()->connectionJahrgangDB());
    // MySQL yields 1 or 0 for IS NULL, so the sum counts the unchecked pupils. Over an empty table
    // the sum would be NULL and read as 0, which is why the number of pupils is checked to be
    // above 0 first.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*), SUM(Ueberprueft IS NULL) FROM schueler")));
    ASSERT_TRUE(q.next());
    EXPECT_GT(q.value(0).toInt(), 0);
    EXPECT_EQ(q.value(1).toInt(), 0);
    EXPECT_EQ(CheckDM()->AktZP(), ZeitPunkte(InfoDM()->Zeitpunkt()));
}

namespace {

// What the load's window showed whenever its group label was painted:
// "group max value" once per group and value, and a picture of one group.
class LadeBeobachter : public QObject {
public:
    // The load window is created and freed inside a single trigger() call, so the test cannot
    // reach it from outside. A filter on the application sees the events of its widgets while the
    // load runs.
    LadeBeobachter() { qApp->installEventFilter(this); }
    ~LadeBeobachter() override { qApp->removeEventFilter(this); }
    // Only watches: it returns false on every path, so that the events still reach their
    // receivers.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Show is the moment to connect to the progress bar. With this as context object, the
        // connection ends together with the observer.
        if (auto* dlg = qobject_cast<TKWAktivierenDlg*>(o); dlg && e->type() == QEvent::Show) {
            // a picture halfway through the pupils, taken outside any paint
            connect(dlg->ProgressBar, &QProgressBar::valueChanged, this, [this, dlg](int v) {
                // Takes the first match only. The division is whole-numbered: with a maximum of 75
                // the picture is taken at 37.
                if (!bild.isNull() || dlg->GruppeLabel->text() != QStringLiteral("Schüler-Daten")
                    || v != dlg->ProgressBar->maximum() / 2)
                    return;
                titel = dlg->windowTitle();
                // QRect::bottom() is the last row inside the frame, hence the - 1. A main window
                // from row 0 with a height of 100 has bottom 99; a load window starting at 130
                // then gives 130 - 99 - 1 = 30.
                abstand = dlg->frameGeometry().top() - KopfForm()->frameGeometry().bottom() - 1;
                // Centred means that half the window's width lies left of the screen's middle:
                // 1920 / 2 - 400 / 2 = 760.
                mitte = dlg->frameGeometry().left() == dlg->screen()->geometry().width() / 2 - dlg->width() / 2;
                bild = dlg->grab();
            });
        }
        auto* label = qobject_cast<QLabel*>(o);
        // Recorded on painting, not on setting the text, so a group counts only if the user could
        // have seen it. The set swallows repeated paints.
        if (e->type() == QEvent::Paint && label && label->objectName() == QLatin1String("GruppeLabel")
            && qobject_cast<TKWAktivierenDlg*>(label->window()))
            gruppen.insert(label->text());
        return false;
    }
    QSet<QString> gruppen;
    QString titel;
    // The starting values match none of the expectations, so a window that never appeared fails
    // the checks.
    int abstand = -1;
    bool mitte = false;
    QPixmap bild;
};

} // namespace

TEST_F(ShellStatus, TheMenuSwitchesThePlannerOnWithItsLoadWindowAndListsTheRepairs)
{
    // a teacher clash for the load to repair: KU1 on the bars of DE2, same teacher
    root(QStringLiteral("UPDATE `%1`.kurse k JOIN `%1`.kurse d ON d.Kuerzel = 'DE2' SET k.Leiste1 = d.Leiste1, "
                        "k.Leiste2 = d.Leiste2 WHERE k.Kuerzel = 'KU1'")
             .arg(jgDb()));
    // The rows were changed past the program's open tables, which have to be read again before the
    // load uses them.
    DM()->RefreshAllTables();
    // Created before the load, so that the list exists when the repairs are reported.
    std::unique_ptr<TFehlerBericht> liste(TFormBase::Create<TFehlerBericht>());
    kopf->show();
    QAction* schalter = kopf->Menue->Item(QStringLiteral("KWToggle"));
    ASSERT_NE(schalter, nullptr);
    {
        LadeBeobachter lade;
        // The load runs inside this call and is finished when it returns; the checks therefore
        // need no waiting.
        schalter->trigger();
        ASSERT_TRUE(DM()->KWAktiv());
        EXPECT_EQ(lade.titel, QStringLiteral("Kursplaner aktivieren"));
        for (const char* g : {"Leisten-Kartei", "Lehrer-Kartei", "Schüler-Daten", "Sportarten-Wünsche"})
            EXPECT_TRUE(lade.gruppen.contains(QString::fromUtf8(g))) << g;
        EXPECT_EQ(lade.abstand, 30);
        EXPECT_TRUE(lade.mitte);
        ASSERT_FALSE(lade.bild.isNull());
        const QString dir = QStringLiteral(ORVIK_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        EXPECT_TRUE(lade.bild.save(dir + QStringLiteral("/kursplaner_laden.png"), "PNG"));
    }
    // the window is freed at the end of the load
    EXPECT_EQ(TProgramStart::DMContext()->KWLadeAnzeige().Fenster(), nullptr);
    // Makes sure that the loop below has widgets to look at and does not pass over an empty list.
    EXPECT_TRUE(qApp->topLevelWidgets().count() > 0);
    for (QWidget* w : qApp->topLevelWidgets())
        EXPECT_EQ(qobject_cast<TKWAktivierenDlg*>(w), nullptr);
    kopf->RefreshStatus();
    EXPECT_EQ(panel(2), QStringLiteral("Kursplaner aktiv"));

    // the values the load repaired are in the program's error list
    EXPECT_EQ(liste->Operation(), QStringLiteral("Übertragen des Kursplans in den Speicher"));
    EXPECT_EQ(liste->ProblemLabel->text(), QStringLiteral("Übertragen des Kursplans in den Speicher"));
    // Row 0 holds the headings, so two rows mean at least one repaired value.
    ASSERT_GE(liste->Grid->rowCount(), 2);
    EXPECT_EQ(liste->Grid->item(0, 0)->text(), QStringLiteral("ID"));
    EXPECT_EQ(liste->Grid->item(0, 1)->text(), QStringLiteral("Fehlermeldung"));
    QStringList zeilen;
    // Starts behind the heading row and joins id and message, so that both are compared as one
    // text such as "KU1|...".
    for (int r = 1; r < liste->Grid->rowCount(); ++r)
        zeilen << liste->Grid->item(r, 0)->text() + u'|' + liste->Grid->item(r, 1)->text();
    // Looks for the one clash made above; other repairs of the load may stand beside it.
    EXPECT_TRUE(zeilen.contains(QStringLiteral("KU1|Der Kurs konnte nicht auf angegebene Leisten gesetzt werden:"
                                               "Lehrkraft schon in anderem Kurs auf der Leiste oder einer "
                                               "Ober-/Unterleiste davon verplant")))
        << zeilen.join(u'\n').toStdString();
    EXPECT_TRUE(liste->isVisible());
    EXPECT_FALSE(orvik::testing::saveScreenshot(liste.get(), QStringLiteral("kursplaner_laden_fehler")).isEmpty());

    // The same action switches the planner off again.
    schalter->trigger();
    EXPECT_FALSE(DM()->KWAktiv());
}

TEST_F(ShellStatus, KolvisReconciliationWindowOpensByItsActionAndByTheTimer)
{
    // a KolViS database beside the year group, with a linked pupil whose street differs
    const QString kolvis = GetSevranoInfoData().getDBPrefix(dbRootUserKolvis);
    // The destructor drops the extra database even when a failed assertion leaves the test early.
    // Nothing else in this test removes it.
    struct Aufraeumen {
        QSqlDatabase root;
        QString db;
        ~Aufraeumen() { QSqlQuery(root).exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db)); }
    } aufraeumen{rootDb(), kolvis};
    root(QStringLiteral("CREATE DATABASE `%1`").arg(kolvis));
    // The inserts below name their tables without a database, so the root connection has to be
    // switched to the new one.
    root(QStringLiteral("USE `%1`").arg(kolvis));
    QString fehler;
    ASSERT_TRUE(orvik::testing::KolvisSchemaAnlegen(rootDb(), &fehler)) << fehler.toStdString();
    const QString guid = QStringLiteral("abababab-0000-0000-0000-000000000001");
    // The person is copied from pupil 12001, and the same guid on both sides links the two. Pupil
    // and address refer to person 1 and place 1, which are therefore inserted before them.
    for (const QString& sql :
         {QStringLiteral("INSERT INTO info (DBVersionMajor, DBVersionMinor) VALUES (3, 0)"),
          QStringLiteral("INSERT INTO infoprogramm (Hauptversion, Nebenversion, Ausgabe) VALUES (3, 0, 0)"),
          QStringLiteral("INSERT INTO ort (id, plz, name) VALUES (1, '30159', 'Hannover')"),
          QStringLiteral("INSERT INTO person (id, Rufname, Nachname, Geburtsdatum, Geschlecht, Geburtsort, guid) "
                         "SELECT 1, Vorname, Nachname, Geburtsdatum, Geschlecht, Geburtsort, '%1' FROM `%2`.schueler "
                         "WHERE SchuelerNr = '12001'").arg(guid, jgDb()),
          QStringLiteral("INSERT INTO schueler (id) VALUES (1)"),
          QStringLiteral("INSERT INTO adresse (personId, Strasse, ortid) VALUES (1, 'KolViS-Weg 1', 1)"),
          QStringLiteral("UPDATE `%1`.schueler SET guid = '%2' WHERE SchuelerNr = '12001'").arg(jgDb(), guid)})
        root(sql);
    // SetUp opened the year group before the second database existed; opening it again lets the
    // comparison queries find it.
    GlobalDM()->changeJahrgang(1612, nullptr, true);
    ASSERT_TRUE(DM()->DiffDataSevranoQuery()->isActive()) << messages.texts.join(u'\n').toStdString();
    ASSERT_TRUE(DM()->DiffDataKolvisQuery()->isActive());
    EXPECT_GE(DM()->DiffDataSevranoQuery()->recordCount(), 1);

    // the menu's action, enabled while both queries are open
    kopf->UpdateMenuState();
    // Asserted before the click, as the rest of the test depends on the action being available.
    ASSERT_TRUE(kopf->Menue->IsEnabled(QStringLiteral("KolViSDatenabgleich1")));
    EXPECT_EQ(kopf->Menue->Item(QStringLiteral("KolViSDatenabgleich1"))->text(), QStringLiteral("KolViS Schülerdatenabgleich"));
    kopf->Menue->Click(QStringLiteral("KolViSDatenabgleich1"));
    // The window deletes itself after closing; QPointer shows this by turning null.
    QPointer<TFormKolvisAbgleich> w = TFormKolvisAbgleich::Instance();
    ASSERT_TRUE(w);
    // The timer rests while the window is open, so no further tick comes in between.
    EXPECT_FALSE(kopf->TimerKolvisDatenAbgleich->isActive());
    EXPECT_TRUE(w->chkAutoKolvisAbgleich->isChecked());
    EXPECT_EQ(w->gridKolvis->item(w->gridKolvis->ZeileVon(QStringLiteral("Strasse")), 0)->text(),
              QStringLiteral("KolViS-Weg 1"));
    // the check box clears the general setting; closing switches the timer on
    w->chkAutoKolvisAbgleich->click();
    // The default passed is true, so false can only come from the stored setting.
    EXPECT_FALSE(InfoDM()->GetAllgInfoBoolean(QStringLiteral("AutoKolvisAbgleich"), true));
    w->close();
    // No event loop runs here, and a deferred deletion would stay in the queue; this call carries
    // it out at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    EXPECT_TRUE(kopf->TimerKolvisDatenAbgleich->isActive());
    // The handler is called directly instead of waiting for the interval.
    kopf->TimerKolvisDatenAbgleichTimer();
    EXPECT_EQ(TFormKolvisAbgleich::Instance(), nullptr) << "the automatic check is off";

    // switched on again, a tick with differences opens the window
    InfoDM()->SetAllgInfoBoolean(QStringLiteral("AutoKolvisAbgleich"), true);
    kopf->TimerKolvisDatenAbgleichTimer();
    w = TFormKolvisAbgleich::Instance();
    ASSERT_TRUE(w);
    EXPECT_FALSE(kopf->TimerKolvisDatenAbgleich->isActive());
    // Closing by hand has to start the timer again here too, although this time a tick opened the
    // window and not the menu.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(kopf->TimerKolvisDatenAbgleich->isActive());
}

/*
 * Exercises program start and end through the static functions of TProgramStart: first the parts
 * that need no database, then whole starts against a test server. A server test writes the ini,
 * turns message boxes off so that texts land in RecordingMessages, scripts the login and calls
 * CreateMainWindow. The window belongs to the test, while the modules, the box switch and the
 * logged-in user are shared by the whole process. The window therefore has to go before
 * DestroyDataModules, and the shared state is put back before the next test begins.
 */
#include "app/basedm.h"
#include "app/formatsettings.h"
#include "app/programstart.h"

#include "check/checkdm.h"
#include "check/fhrdm.h"
#include "data/ablagedm.h"
#include "data/dm.h"
#include "data/dmrecht.h"
#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/zeqloginmodel.h"
#include "data/tests/globaldmfixture.h"
#include "data/tests/infodm_fixture.h"
#include "platform/db/applicationcomponents.h"
#include "platform/ui/fehlerbericht.h"
#include "reports/abifrxreportdm.h"
#include "reports/sv9decodefunctionlibrary.h"
#include "ui/jahrgang/aktjahrgangdlg.h"
#include "ui/main/kopfform.h"
#include "ui/main/simpleloadscreen.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLockFile>
#include <QTimer>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "appscreenshot.h"

#include <gtest/gtest.h>

using namespace orvik;

namespace {


TEST(ProgramStart, SecondInstanceGetsNoMarkerAndNoMessage)
{
    QTemporaryDir dir;
    // The returned pointer owns the marker. As long as it lives, another call for the same folder
    // gets null.
    auto first = TProgramStart::CreateInstanceMarker(dir.path());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TProgramStart::CreateInstanceMarker(dir.path()), nullptr);
    // Without giving up the first marker here, the last call would be refused like the second one.
    first.reset();
    EXPECT_NE(TProgramStart::CreateInstanceMarker(dir.path()), nullptr);
}

TEST(ProgramStart, TwoDigitYearsFollowThe30YearWindow)
{
    // Has to run before the checks: it sets the day-month-year order by which "1/2/96" is read as
    // 1 February.
    TProgramStart::ApplyFormatSettings();
    EXPECT_EQ(TFormatSettings::ShortDateFormat(), QStringLiteral("dd/mm/yyyy"));
    // A fixed day keeps the results independent of the date of the run. 2026 - 30 = 1996 opens the
    // window, so two digits stand for a year from 1996 to 2095.
    const QDate today(2026, 12, 16);
    struct Case {
        const char* text;
        QDate expected;
    };
    // 96 is the first year of the window and stays 1996; 95 lies just before it and moves on to
    // 2095. A four-digit year is taken as it is, and dots are accepted although the format has
    // slashes. A day that does not exist (31 February) and plain text both give an invalid QDate.
    for (const Case& c : {Case{"1/2/96", QDate(1996, 2, 1)}, Case{"01/02/97", QDate(1997, 2, 1)},
                          Case{"1.2.95", QDate(2095, 2, 1)}, Case{"3/4/26", QDate(2026, 4, 3)},
                          Case{"5/6/2001", QDate(2001, 6, 5)}, Case{"31/2/20", QDate()}, Case{"x", QDate()}})
        EXPECT_EQ(TFormatSettings::StrToDate(QString::fromLatin1(c.text), today), c.expected) << c.text;
}

TEST(ProgramStart, SplashClosesItselfTwoSecondsAfterTheLoopRuns)
{
    // The splash deletes itself and has no other owner here; QPointer turns null when that
    // happens, which the last check waits for.
    QPointer<TSimpleLoadScreen> splash = new TSimpleLoadScreen;
    splash->Run(QStringLiteral("9.3.1.7"));
    EXPECT_EQ(splash->VersionLabel->text(), QStringLiteral("Version 9"));
    EXPECT_EQ(splash->VersionShadowLabel->text(), QStringLiteral("Version 9"));
    EXPECT_EQ(splash->Label1->text(), QStringLiteral("Lade..."));
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->Timer->interval(), 2000);
    EXPECT_FALSE(orvik::testing::saveScreenshot(splash, QStringLiteral("splash")).isEmpty());
    // qWaitFor runs the event loop, without which the timer could not fire. The limit of 5000 ms
    // leaves room above the interval of 2000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 5000));
}

// The program's start-up against the test server: connection, rights,
// settings store and login, then the main window.
class ProgramStartServer : public orvik::testing::GlobalDMTest {
protected:
    // Runs after a failed assertion too. The modules are destroyed while the server fixture still
    // stands, so the base class comes last. A test that has already destroyed them does no harm,
    // as the call can be repeated.
    void TearDown() override
    {
        TProgramStart::DestroyDataModules();
        TProgramStart::SetUseMessageBoxes(true);
        // the login of the process ends with the test
        GetZeqLoginModel().SetLoggedInUserID(0);
        GetZeqLoginModel().UserIsActive = false;
        orvik::testing::GlobalDMTest::TearDown();
    }
};

TEST_F(ProgramStartServer, ReachesTheMainWindowWithTheModulesInOrder)
{
    ORVIK_REQUIRE_TEST_SERVER(server());
    writeZeqIni(server().rootPassword);
    orvik::testing::RecordingMessages messages;
    // Comes before the start, so that a message raised on the way is recorded and no box waits for
    // a click.
    TProgramStart::SetUseMessageBoxes(false);
    orvik::testing::ScriptedPrompt prompt;
    prompt.attempts = {{QStringLiteral("admin"), TdmRecht::DefaultInitialPasswort}};

    // The caller owns the window. The pointer is local, so the window is gone before TearDown
    // destroys the modules.
    std::unique_ptr<TKopfForm> kopf(TProgramStart::CreateMainWindow(&prompt));
    // A null window says nothing about the cause, so the recorded messages are printed with the
    // failure.
    ASSERT_NE(kopf, nullptr) << messages.texts.join(u'\n').toStdString();
    ASSERT_NE(BaseDM(), nullptr);
    ASSERT_NE(GlobalDM(), nullptr);
    ASSERT_NE(dmRecht(), nullptr);
    ASSERT_NE(InfoDM(), nullptr);
    EXPECT_EQ(prompt.dialogs, 1);
    EXPECT_EQ(KopfForm(), kopf.get());
    // creation order of the components of the application
    ApplicationComponents& comps = ApplicationComponents::instance();
    // Pairs are compared, not absolute positions: rights before settings, settings before the
    // window, settings before the reports, reports before FHRDM. The order of window and reports
    // is left open.
    EXPECT_LT(comps.indexOf(dmRecht()), comps.indexOf(InfoDM()));
    EXPECT_LT(comps.indexOf(InfoDM()), comps.indexOf(kopf.get()));
    ASSERT_NE(AbiFrxReportDM(), nullptr);
    EXPECT_LT(comps.indexOf(InfoDM()), comps.indexOf(AbiFrxReportDM()));
    ASSERT_NE(FHRDM(), nullptr);
    EXPECT_LT(comps.indexOf(AbiFrxReportDM()), comps.indexOf(FHRDM()));
    EXPECT_TRUE(TSv9DecodeFunctionLibrary::IsRegistered());
    EXPECT_EQ(comps.commandTarget(), kopf.get());
    EXPECT_TRUE(kopf->DockingMode());
    // The default of -1 differs from the expected 1, so the value must come from the store.
    EXPECT_EQ(InfoDM()->GetAllgInfoInteger(QStringLiteral("FensterMechanismus"), -1), 1);
    EXPECT_FALSE(kopf->item(QStringLiteral("LogOff1"))->isVisible());

    // Has to be set before the window is shown, because the events handled after show() decide
    // what is opened.
    InfoDM()->SetJahrgangBeimStartOeffnen(false);
    std::unique_ptr<TFehlerBericht> fb(TFormBase::Create<TFehlerBericht>());
    EXPECT_EQ(FehlerBericht(), fb.get());
    kopf->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(kopf->Timer1->isActive());
    // without opening at start the year-group window comes up
    ASSERT_NE(TAktJahrgangDlg::Instance(), nullptr);
    EXPECT_TRUE(TAktJahrgangDlg::Instance()->isVisible());
    // in front of the user: the focus is in the year-group window
    const auto fokusImFenster = [] {
        // The focus widget can be null. isAncestorOf() is false for the widget itself, hence the
        // separate comparison with the window.
        QWidget* fokus = QApplication::focusWidget();
        return fokus && (fokus == TAktJahrgangDlg::Instance() || TAktJahrgangDlg::Instance()->isAncestorOf(fokus));
    };
    // The window system hands over the focus asynchronously, so the state is polled for up to two
    // seconds. On failure the classes of the active window, the focus widget and the expected
    // window are printed.
    EXPECT_TRUE(QTest::qWaitFor(fokusImFenster, 2000))
        << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none") << " "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none") << " "
        << TAktJahrgangDlg::Instance()->window()->metaObject()->className();
    EXPECT_FALSE(orvik::testing::saveScreenshot(kopf.get(), QStringLiteral("kopfform")).isEmpty());

    // the layout goes to the year-group store of this user and back
    kopf->SaveLayout(0, false);
    EXPECT_NO_THROW(kopf->LoadLayout(0, false));
    kopf->hide();
    delete TAktJahrgangDlg::Instance();
}

// Start and end twice in one process: every global reference is empty after
// the end, the second start makes fresh modules, and nothing the first start
// made stays registered (an AddressSanitizer build finds what is freed twice).
TEST_F(ProgramStartServer, StartsAndEndsTwiceInOneProcess)
{
    ORVIK_REQUIRE_TEST_SERVER(server());
    writeZeqIni(server().rootPassword);
    orvik::testing::RecordingMessages messages;
    TProgramStart::SetUseMessageBoxes(false);
    // Taken once before the loop, so both passes are measured against the same number and a
    // component left by the first pass shows up.
    const int componentsBefore = ApplicationComponents::instance().count();
    for (int durchlauf = 1; durchlauf <= 2; ++durchlauf) {
        SCOPED_TRACE(durchlauf);
        orvik::testing::ScriptedPrompt prompt;
        prompt.attempts = {{QStringLiteral("admin"), TdmRecht::DefaultInitialPasswort}};
        std::unique_ptr<TKopfForm> kopf(TProgramStart::CreateMainWindow(&prompt));
        ASSERT_NE(kopf, nullptr) << messages.texts.join(u'\n').toStdString();
        EXPECT_EQ(prompt.dialogs, 1);
        // The accessors return pointers to different classes; the casts give the list a single
        // element type.
        for (const void* modul : {(const void*)BaseDM(), (const void*)GlobalDM(), (const void*)dmRecht(),
                                  (const void*)InfoDM(), (const void*)DM(), (const void*)CheckDM(),
                                  (const void*)AblageDM(), (const void*)AbiFrxReportDM(), (const void*)FHRDM()})
            EXPECT_NE(modul, nullptr);
        EXPECT_NE(TProgramStart::DMContext(), nullptr);
        // The window goes first, then the modules, in the order TearDown follows as well.
        kopf.reset();
        TProgramStart::DestroyDataModules();
        TProgramStart::DestroyDataModules(); // repeating frees nothing twice
        for (const void* modul : {(const void*)BaseDM(), (const void*)GlobalDM(), (const void*)dmRecht(),
                                  (const void*)InfoDM(), (const void*)DM(), (const void*)CheckDM(),
                                  (const void*)AblageDM(), (const void*)AbiFrxReportDM(), (const void*)FHRDM()})
            EXPECT_EQ(modul, nullptr);
        EXPECT_EQ(TProgramStart::DMContext(), nullptr);
        EXPECT_FALSE(TSv9DecodeFunctionLibrary::IsRegistered());
        EXPECT_EQ(ApplicationComponents::instance().count(), componentsBefore);
        // The second pass thus begins with nobody logged in and has to show its own dialog, which
        // the count of 1 per pass checks.
        GetZeqLoginModel().SetLoggedInUserID(0);
        GetZeqLoginModel().UserIsActive = false;
    }
}

TEST_F(ProgramStartServer, CancelledLoginEndsTheProgram)
{
    ORVIK_REQUIRE_TEST_SERVER(server());
    writeZeqIni(server().rootPassword);
    orvik::testing::RecordingMessages messages;
    TProgramStart::SetUseMessageBoxes(false);
    orvik::testing::ScriptedPrompt prompt; // no credentials: the dialog is cancelled
    // A cancelled login gives null, and the global reference to the window stays empty as well.
    EXPECT_EQ(TProgramStart::CreateMainWindow(&prompt), nullptr);
    EXPECT_EQ(KopfForm(), nullptr);
}

} // namespace

namespace {

// The marker's probe and release report what goes wrong and go on.
TEST(ProgramStart, MarkerProbeAndReleaseFailuresAreShown)
{
    orvik::testing::RecordingMessages messages;
    TProgramStart::SetUseMessageBoxes(false);
    QTemporaryDir dir;
    // An existing folder is the good case and must add no message; the missing subfolder after it
    // adds exactly one.
    TProgramStart::ProbeInstanceMarker(dir.path());
    EXPECT_TRUE(messages.texts.isEmpty());
    TProgramStart::ProbeInstanceMarker(dir.filePath(QStringLiteral("fehlt")));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith(
        QStringLiteral("Es kann nicht festgestellt werden, ob Sevrano 9 bereits einmal gestartet wurde.\n")));

    auto marker = TProgramStart::CreateInstanceMarker(dir.path());
    ASSERT_NE(marker, nullptr);
    // The name has to be read now, because the marker is handed over to ReleaseInstanceMarker
    // below.
    const QString file = marker->fileName();
    // the marker's place is taken by a folder that cannot be removed as a file
    ASSERT_TRUE(QFile::remove(file));
    // The subfolder keeps the folder from being empty, so removing it as an empty directory fails
    // too.
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("/voll")));
    TProgramStart::ReleaseInstanceMarker(std::move(marker));
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_TRUE(messages.texts[1].startsWith(QStringLiteral("Fehler beim Deintialisieren von Sevrano 9.\n")))
        << messages.texts[1].toStdString();
    // A plain TEST has no fixture that turns the boxes on again.
    TProgramStart::SetUseMessageBoxes(true);
}

} // namespace

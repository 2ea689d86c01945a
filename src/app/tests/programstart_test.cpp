#include "app/basedm.h"
#include "app/formatsettings.h"
#include "app/programstart.h"

#include "data/dmrecht.h"
#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/zeqloginmodel.h"
#include "data/tests/globaldmfixture.h"
#include "data/tests/infodm_fixture.h"
#include "platform/db/applicationcomponents.h"
#include "platform/ui/fehlerbericht.h"
#include "ui/jahrgang/aktjahrgangdlg.h"
#include "ui/main/kopfform.h"
#include "ui/main/simpleloadscreen.h"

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

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// Saves a PNG of the widget into the build's screenshot folder.
QString saveScreenshot(QWidget* w, const QString& name)
{
    const QString dir = QStringLiteral(ORVIK_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    const QString path = dir + u'/' + name + QStringLiteral(".png");
    return w->grab().save(path, "PNG") ? path : QString();
}

TEST(ProgramStart, SecondInstanceGetsNoMarkerAndNoMessage)
{
    QTemporaryDir dir;
    auto first = TProgramStart::CreateInstanceMarker(dir.path());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TProgramStart::CreateInstanceMarker(dir.path()), nullptr);
    first.reset();
    EXPECT_NE(TProgramStart::CreateInstanceMarker(dir.path()), nullptr);
}

TEST(ProgramStart, TwoDigitYearsFollowThe30YearWindow)
{
    TProgramStart::ApplyFormatSettings();
    EXPECT_EQ(TFormatSettings::ShortDateFormat(), QStringLiteral("dd/mm/yyyy"));
    const QDate today(2026, 12, 16);
    struct Case {
        const char* text;
        QDate expected;
    };
    for (const Case& c : {Case{"1/2/96", QDate(1996, 2, 1)}, Case{"01/02/97", QDate(1997, 2, 1)},
                          Case{"1.2.95", QDate(2095, 2, 1)}, Case{"3/4/26", QDate(2026, 4, 3)},
                          Case{"5/6/2001", QDate(2001, 6, 5)}, Case{"31/2/20", QDate()}, Case{"x", QDate()}})
        EXPECT_EQ(TFormatSettings::StrToDate(QString::fromLatin1(c.text), today), c.expected) << c.text;
}

TEST(ProgramStart, SplashClosesItselfTwoSecondsAfterTheLoopRuns)
{
    QPointer<TSimpleLoadScreen> splash = new TSimpleLoadScreen;
    splash->Run(QStringLiteral("9.3.1.7"));
    EXPECT_EQ(splash->VersionLabel->text(), QStringLiteral("Version 9"));
    EXPECT_EQ(splash->VersionShadowLabel->text(), QStringLiteral("Version 9"));
    EXPECT_EQ(splash->Label1->text(), QStringLiteral("Lade..."));
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->Timer->interval(), 2000);
    EXPECT_FALSE(saveScreenshot(splash, QStringLiteral("splash")).isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 5000));
}

// The program's start-up against the test server: connection, rights,
// settings store and login, then the main window.
class ProgramStartServer : public orvik::testing::GlobalDMTest {
protected:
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
    TProgramStart::SetUseMessageBoxes(false);
    orvik::testing::ScriptedPrompt prompt;
    prompt.attempts = {{QStringLiteral("admin"), TdmRecht::DefaultInitialPasswort}};

    QObject owner;
    std::unique_ptr<TKopfForm> kopf(TProgramStart::CreateMainWindow(&owner, &prompt));
    ASSERT_NE(kopf, nullptr) << messages.texts.join(u'\n').toStdString();
    ASSERT_NE(BaseDM(), nullptr);
    ASSERT_NE(GlobalDM(), nullptr);
    ASSERT_NE(dmRecht(), nullptr);
    ASSERT_NE(InfoDM(), nullptr);
    EXPECT_EQ(prompt.dialogs, 1);
    EXPECT_EQ(KopfForm(), kopf.get());
    // creation order of the components of the application
    ApplicationComponents& comps = ApplicationComponents::instance();
    EXPECT_LT(comps.indexOf(dmRecht()), comps.indexOf(InfoDM()));
    EXPECT_LT(comps.indexOf(InfoDM()), comps.indexOf(kopf.get()));
    EXPECT_EQ(comps.commandTarget(), kopf.get());
    EXPECT_TRUE(kopf->DockingMode());
    EXPECT_EQ(InfoDM()->GetAllgInfoInteger(QStringLiteral("FensterMechanismus"), -1), 1);
    EXPECT_FALSE(kopf->item(QStringLiteral("LogOff1"))->isVisible());

    InfoDM()->SetJahrgangBeimStartOeffnen(false);
    std::unique_ptr<TFehlerBericht> fb(TFormBase::Create<TFehlerBericht>());
    EXPECT_EQ(FehlerBericht(), fb.get());
    kopf->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(kopf->Timer1->isActive());
    // without opening at start the year-group window comes up
    ASSERT_NE(TAktJahrgangDlg::Instance(), nullptr);
    EXPECT_TRUE(TAktJahrgangDlg::Instance()->isVisible());
    EXPECT_FALSE(saveScreenshot(kopf.get(), QStringLiteral("kopfform")).isEmpty());

    // the layout goes to the year-group store of this user and back
    kopf->SaveLayout(0, false);
    EXPECT_NO_THROW(kopf->LoadLayout(0, false));
    kopf->hide();
    delete TAktJahrgangDlg::Instance();
}

TEST_F(ProgramStartServer, CancelledLoginEndsTheProgram)
{
    ORVIK_REQUIRE_TEST_SERVER(server());
    writeZeqIni(server().rootPassword);
    orvik::testing::RecordingMessages messages;
    TProgramStart::SetUseMessageBoxes(false);
    orvik::testing::ScriptedPrompt prompt; // no credentials: the dialog is cancelled
    QObject owner;
    EXPECT_EQ(TProgramStart::CreateMainWindow(&owner, &prompt), nullptr);
    EXPECT_EQ(KopfForm(), nullptr);
}

} // namespace

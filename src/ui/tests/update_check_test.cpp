/*
 * Checks when the update check stays silent, informs, or asks the user, using a version text
 * served by a local HTTP server. The runner's callbacks are lambdas over members of the fixture: a
 * test sets counter, global and answer, calls check() and then reads informed, asked and counter.
 * The two lists are not cleared between checks, so their contents add up within a test.
 */
#include "platform/net/tests/localhttpserver.h"
#include "ui/update/formupdater.h"
#include "ui/update/updatecheckrunner.h"

#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

class UpdateCheckRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        runner = new TUpdateCheckRunner(&main);
        TUpdateAddresses a;
        a.VersionURL = server.base() + QStringLiteral("/version.txt");
        a.DownloadServer = server.base();
        a.VersionshinweiseURL = server.base() + QStringLiteral("/notes.rtf");
        a.PruefsummeURL = server.base() + QStringLiteral("/sum");
        a.TimeoutSekunden = 2;
        runner->Addresses = a;
        runner->CurrentVersion = [] { return QStringLiteral("9.1.10.0"); };
        runner->SchoolNumber = [] { return QStringLiteral("4711"); };
        runner->ZeqGlobalInstallation = [this] { return global; };
        runner->ReadCounter = [this] { return counter; };
        runner->WriteCounter = [this](int v) { counter = v; };
        runner->Inform = [this](const QString& c, const QString& t) { informed << c + u'|' + t; };
        runner->AskYesNo = [this](const QString& t) {
            asked << t;
            return answer;
        };
    }
    // Publishes the version first, then runs one check to its end. The spy is attached before the
    // call because finished may already be emitted inside it; waiting for it afterwards would then
    // run into the timeout.
    void check(bool manual, const QByteArray& version)
    {
        server.set(QStringLiteral("/version.txt"), {200, version, false});
        QSignalSpy spy(runner, &TUpdateCheckRunner::finished);
        runner->CheckForUpdates(manual);
        if (spy.isEmpty()) {
            ASSERT_TRUE(spy.wait(10000));
        }
    }

    QWidget main;
    LocalHttpServer server;
    TUpdateCheckRunner* runner = nullptr;
    int counter = 1;
    bool global = false;
    bool answer = false;
    QStringList informed, asked;
};

TEST_F(UpdateCheckRunnerTest, OlderVersionOnlyManualSaysSo)
{
    counter = 3;
    check(false, "9.1.2.15");
    EXPECT_TRUE(informed.isEmpty());
    EXPECT_EQ(counter, 1);
    check(true, "9.1.2.15");
    EXPECT_EQ(informed, QStringList{QStringLiteral("Softwareupdate|Es wurden keine neuen Updates gefunden.")});
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(UpdateCheckRunnerTest, OfferAcceptedOpensWindowAndCounts)
{
    counter = 2;
    answer = true;
    check(false, "9.2.0.0");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("Es ist eine neue Sevrano Version vorhanden. \r\nAktuelle Version:  9.1.10.0\r\n"
                                       "Neue Version:      9.2.0.0\r\nMöchten Sie diese herunterladen und die "
                                       "Installation starten?"));
    ASSERT_NE(runner->FormUpdater(), nullptr);
    EXPECT_EQ(runner->FormUpdater()->fDownloadURL,
              server.base() + QStringLiteral("/downloadlogger/index.php?sn=4711&pn=sevrano&pvcurrent=9.1.10.0&pv=9.2.0.0"));
    // An accepted offer counts up, here from 2 to 3.
    EXPECT_EQ(counter, 3);
    // Timer1 sets the window's download going; stopping it keeps the test to the offer itself.
    runner->FormUpdater()->Timer1.stop();
}

TEST_F(UpdateCheckRunnerTest, DeclinedOrUsedUpOrMakerWide)
{
    counter = 2;
    check(false, "9.2.0.0");
    EXPECT_EQ(asked.size(), 1);
    // Declining leaves the counter at 2 and opens no window.
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(runner->FormUpdater(), nullptr);

    // At 4 the automatic check no longer asks: asked still holds the one earlier question, and the
    // counter starts again at 1.
    counter = 4;
    check(false, "9.2.0.0");
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(counter, 1);

    // With the global installation a manual check only points to the other installer. The caption
    // is empty, so the recorded text begins with the separator.
    global = true;
    check(true, "9.2.0.0");
    EXPECT_EQ(informed, QStringList{QStringLiteral("|Es ist eine neue Sevrano Version vorhanden. Bitte starten Sie den "
                                                   "Zeq-Installer, um das Update durchzuführen.")});
}

} // namespace

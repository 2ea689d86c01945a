/*
 * Follows the update window from the checksum to the start of the installer, with a loopback
 * server in place of the real one. Timer1 triggers the download, the file is saved as
 * SevranoSetup.exe in the temporary directory, and a matching checksum enables the start button.
 * The click then goes through the callbacks Ask, StartSetup and Quit, which the tests replace so
 * that nothing is really run. Wrong or missing checksums, a missing file and a file changed later
 * must each stop this path.
 */
#include "platform/net/tests/localhttpserver.h"
#include "ui/update/formupdater.h"
#include "ui/update/rtftext.h"
#include "ui/update/zeqdownloader.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <functional>

using namespace orvik;
using namespace orvik::testing;

namespace {

// Runs the event loop until done() holds or the time is up. The final call of done() decides the
// result, so a condition met in the last pass still counts.
bool waitFor(const std::function<bool()>& done, int ms = 10000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return done();
}

class UpdateWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        oldTmp = qgetenv("TMPDIR");
        // Points the temporary directory to one that belongs to this test, so the saved installer
        // can be found, replaced and removed without touching other files. It has to happen before
        // a window is built.
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
        setup = QByteArray(200 * 1024, 's') + "setup";
        server.set(QStringLiteral("/setup"), {200, setup, false});
        server.set(QStringLiteral("/Versionshinweise.rtf"),
                   {200, QByteArrayLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}Neu: Gr\\'fc\\'dfe\\par "
                                           "siehe https://example.org/neu}"),
                    false});
        addresses.VersionshinweiseURL = server.base() + QStringLiteral("/Versionshinweise.rtf");
        addresses.PruefsummeURL = server.base() + QStringLiteral("/SevranoSetup.exe.sha256");
        addresses.TimeoutSekunden = 2;
    }
    void TearDown() override
    {
        // qgetenv gives a null array for an unset variable and an empty one for a variable set to
        // nothing, so both states can be restored.
        if (oldTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTmp);
    }
    // Serves a checksum line made of the hex digest, two spaces and the file name. The content
    // need not be what /setup delivers; a different one produces a mismatch.
    void publish(const QByteArray& content)
    {
        server.set(QStringLiteral("/SevranoSetup.exe.sha256"),
                   {200, QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + "  SevranoSetup.exe\n",
                    false});
    }
    // Runs the window's download and waits for its end.
    void download(TFormUpdater& w)
    {
        w.fDownloadURL = server.base() + QStringLiteral("/setup");
        w.Downloader()->ShowMessage = [this](const QString& t) { messages << t; };
        bool complete = false;
        // An interval of 0 fires in the next pass of the event loop instead of after the window's
        // own delay. The timer becoming inactive shows that its handler has run.
        w.Timer1.start(0);
        ASSERT_TRUE(waitFor([&] { return !w.Timer1.isActive(); }));
        auto inner = w.Downloader()->OnComplete;
        // The window's own handler still has to run, and it runs first, so the state of the button
        // is settled before complete ends the wait.
        w.Downloader()->OnComplete = [&, inner] {
            inner();
            complete = true;
        };
        ASSERT_TRUE(waitFor([&] { return complete; }));
    }

    QTemporaryDir tmp;
    QByteArray oldTmp;
    QByteArray setup;
    LocalHttpServer server;
    TUpdateAddresses addresses;
    QStringList messages;
};

TEST_F(UpdateWindowTest, CheckedDownloadIsStartedAfterYes)
{
    publish(setup);
    TFormUpdater w(nullptr, addresses);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sevrano - Update"));
    EXPECT_FALSE(w.btnStart->isEnabled());
    download(w);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_TRUE(w.btnStart->isEnabled());

    QStringList asked, started;
    bool quit = false;
    w.Ask = [&](const QString& t) { asked << t; return true; };
    w.StartSetup = [&](const QString& f) { started << f; return true; };
    w.Quit = [&] { quit = true; };
    w.btnStart->click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("Möchten Sie die Installation jetzt starten?\r\nDafür wird Sevrano beendet "
                                       "und der Installer aufgerufen."));
    // The path handed over lies in the test's directory, which shows that TMPDIR was followed.
    EXPECT_EQ(started, QStringList{tmp.filePath(QStringLiteral("SevranoSetup.exe"))});
    EXPECT_TRUE(quit);
}

TEST_F(UpdateWindowTest, WrongChecksumStartsNothing)
{
    // The digest belongs to another text than the one served, so the download itself succeeds and
    // only the comparison fails.
    publish("ein anderer Installer");
    {
        // Leaves a file of an earlier download under the target name, which must not survive the
        // failed check.
        QFile stale(tmp.filePath(QStringLiteral("SevranoSetup.exe")));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("alt");
    }
    TFormUpdater w(nullptr, addresses);
    download(w);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Die Prüfsumme des heruntergeladenen Installers stimmt nicht")));
    EXPECT_FALSE(w.btnStart->isEnabled());
    EXPECT_EQ(w.lblDownloadStatus->text(), messages[0]);
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("SevranoSetup.exe")))); // the stale one is gone as well
    bool started = false;
    w.Ask = [](const QString&) { return true; };
    w.StartSetup = [&](const QString&) { return started = true; };
    // Calls the handler directly, because a click on a disabled button has no effect. Ask answers
    // yes, so the refusal has to come from the handler itself.
    w.btnStartClick();
    EXPECT_FALSE(started);
}

TEST_F(UpdateWindowTest, MissingChecksumOr404FetchesNothing)
{
    TFormUpdater w(nullptr, addresses); // no checksum published
    download(w);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Die Prüfsumme des Installers konnte nicht geladen werden.")));
    EXPECT_FALSE(w.btnStart->isEnabled());
    // The checksum is fetched before the installer; without it /setup is never requested.
    EXPECT_FALSE(server.requests().contains(QStringLiteral("/setup")));

    messages.clear();
    publish(setup);
    w.fDownloadURL = server.base() + QStringLiteral("/fehlt");
    bool complete = false;
    w.Downloader()->OnComplete = [&] { complete = true; };
    // Goes past the window's timer and uses the downloader directly, now with a checksum in place,
    // so the 404 for the installer is the only error.
    w.Downloader()->Go(w.fDownloadURL);
    ASSERT_TRUE(waitFor([&] { return complete; }));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Error 404: %1 nicht gefunden").arg(w.fDownloadURL)});
    EXPECT_TRUE(w.Downloader()->NotFound());
}

// The checksum is compared again at the click, not only after the download. A file exchanged in
// between is not started, and the button is disabled again.
TEST_F(UpdateWindowTest, ReplacedFileAfterDownloadIsNotStarted)
{
    publish(setup);
    TFormUpdater w(nullptr, addresses);
    download(w);
    ASSERT_TRUE(w.btnStart->isEnabled());
    {
        QFile f(tmp.filePath(QStringLiteral("SevranoSetup.exe")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("untergeschoben");
    }
    bool started = false;
    w.Ask = [](const QString&) { return true; };
    w.StartSetup = [&](const QString&) { return started = true; };
    w.btnStart->click();
    EXPECT_FALSE(started);
    EXPECT_FALSE(w.btnStart->isEnabled());
}

TEST_F(UpdateWindowTest, ProgressOnlyForwardsAndReleaseNotesShown)
{
    TZeqDownloader d;
    QProgressBar bar;
    QLabel percent, amount;
    d.Fortschritt = &bar;
    d.DownloadPercent = &percent;
    d.DownloadAbs = &amount;
    // The bar counts in hundredths of a percent, so 50 of 100 gives 5000.
    bar.setRange(0, 10000);
    // The arguments are the bytes received, the total and the elapsed milliseconds. 50 bytes are
    // far below a hundredth of a megabyte, hence 0.00.
    d.Progress(50, 100, 1000);
    EXPECT_EQ(bar.value(), 5000);
    const QString shown = percent.text();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("[00:00:01/00:00:01], Geschw. "))) << shown.toStdString();
    EXPECT_EQ(amount.text(), QStringLiteral("    0.00 MByte"));
    // A lower value than before, 40 after 50, changes neither the bar nor the text.
    d.Progress(40, 100, 2000);
    EXPECT_EQ(bar.value(), 5000);
    EXPECT_EQ(percent.text(), shown);
    d.Progress(10, 0, 2000); // unknown total: nothing
    EXPECT_EQ(bar.value(), 5000);

    // The hex escapes fc and df stand for ü and ß, par becomes a line break, and the font name
    // from the font table must not appear in the text.
    EXPECT_EQ(RtfToPlainText("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}Gr\\'fc\\'dfe\\par Zeile 2}"),
              QStringLiteral("Grüße\nZeile 2"));

    TFormUpdater w(nullptr, addresses);
    // Without the timer no download starts, so only the release notes are fetched.
    w.Timer1.stop();
    w.show();
    w.activateWindow();
    // activateWindow is only a request to the window system; this call makes the window active
    // within the application in any case.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(waitFor([&] { return w.cxRichEdit1->toPlainText().contains(QStringLiteral("Neu: Grüße")); }));
    EXPECT_TRUE(w.cxRichEdit1->toHtml().contains(QStringLiteral("href=\"https://example.org/neu\"")));
}

} // namespace

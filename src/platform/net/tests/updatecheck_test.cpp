/*
 * Runs TUpdateCheck against a LocalHttpServer and compares the version found, the download address
 * and the order of requests the server recorded. The asynchronous cases go through runCheck, which
 * waits for the finished signal; address building and decisions are static calls that need no
 * network. The expected query strings contain the school number and current version that runCheck
 * passes by default, so the two have to change together.
 */
#include "localhttpserver.h"
#include "platform/net/updatecheck.h"
#include "testsupport/testfiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

struct CheckResult {
    QString found;
    QUrl download;
};

CheckResult runCheck(const TUpdateAddresses& a, const QString& current = QStringLiteral("9.1.10.0"),
                     const QString& school = QStringLiteral("12345"))
{
    TUpdateCheck check;
    QSignalSpy spy(&check, &TUpdateCheck::finished);
    check.start(a, current, school);
    // Holds because the callers all name a VersionURL; with neither address set, finished would be
    // emitted inside start() and the check would already be over here.
    EXPECT_TRUE(check.isRunning());
    // wait() reacts only to a signal emitted after it is called, so a result already recorded must
    // skip it or the full 10 seconds would pass and the test fail.
    if (spy.isEmpty()) {
        EXPECT_TRUE(spy.wait(10000));
    }
    EXPECT_EQ(spy.size(), 1);
    // EXPECT does not leave the function; after a time-out at(0) would read past the end of the
    // list.
    if (spy.isEmpty())
        return {};
    return {spy.at(0).at(0).toString(), spy.at(0).at(1).toUrl()};
}

TUpdateAddresses addressesOf(const LocalHttpServer& server)
{
    TUpdateAddresses a;
    a.VersionURL = server.base() + QStringLiteral("/sevrano/version.txt");
    a.DownloadServer = server.base();
    // Short enough that both requests can run into their time-out one after the other, 2 + 2
    // seconds, before runCheck gives up after 10.
    a.TimeoutSekunden = 2;
    return a;
}

// The server looks up path and query as one string, so this must equal the output of
// LatestVersionAddress character for character.
const QString kLatest = QStringLiteral("/downloadlogger/index.php?sn=12345&pn=sevrano&showlatestversion");

TEST(UpdateCheck, VersionFileAnswers)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.set(QStringLiteral("/sevrano/version.txt"), {200, QByteArrayLiteral("9.2.0.3\r\n"), false});
    const CheckResult r = runCheck(addressesOf(server));
    EXPECT_EQ(r.found, QStringLiteral("9.2.0.3"));
    // A single request shows that a usable version file keeps the download server from being
    // asked.
    EXPECT_EQ(server.requests(), QStringList{QStringLiteral("/sevrano/version.txt")});
    EXPECT_EQ(r.download.toString(),
              server.base() + QStringLiteral("/downloadlogger/index.php?sn=12345&pn=sevrano&pvcurrent=9.1.10.0&pv=9.2.0.3"));
}

TEST(UpdateCheck, EmptyVersionFileFallsBackToDownloadServer)
{
    LocalHttpServer server;
    // The request itself succeeds here; it is the empty body, which ParseVersion rejects, that
    // leads to the second request.
    server.set(QStringLiteral("/sevrano/version.txt"), {200, QByteArray(), false});
    server.set(kLatest, {200, QByteArrayLiteral("9.3.1.0"), false});
    const CheckResult r = runCheck(addressesOf(server));
    EXPECT_EQ(r.found, QStringLiteral("9.3.1.0"));
    EXPECT_EQ(server.requests(), (QStringList{QStringLiteral("/sevrano/version.txt"), kLatest}));
}

TEST(UpdateCheck, FailuresLeaveFoundEmpty)
{
    LocalHttpServer server;
    // version file missing (404), the fallback never answers: the time-out ends it
    server.set(kLatest, {200, QByteArray(), true});
    const CheckResult r = runCheck(addressesOf(server));
    EXPECT_TRUE(r.found.isEmpty());
    // The address is delivered even without a version, then without a "pv" item.
    EXPECT_EQ(r.download.toString(),
              server.base() + QStringLiteral("/downloadlogger/index.php?sn=12345&pn=sevrano&pvcurrent=9.1.10.0"));

    // TimeoutSekunden keeps its default of 15, longer than runCheck waits, so this case relies on
    // port 1 refusing the connection at once.
    TUpdateAddresses unreachable;
    unreachable.VersionURL = QStringLiteral("http://127.0.0.1:1/version.txt");
    unreachable.DownloadServer = QStringLiteral("http://127.0.0.1:1");
    EXPECT_TRUE(runCheck(unreachable).found.isEmpty());
}

TEST(UpdateCheck, AnswerThatIsNoVersionCountsAsNone)
{
    LocalHttpServer server;
    // Both answers arrive with status 200. The second begins like a version, but the pattern must
    // match the whole line, so "9.9" is not cut out of it.
    server.set(QStringLiteral("/sevrano/version.txt"), {200, QByteArrayLiteral("<html>Wartung</html>"), false});
    server.set(kLatest, {200, QByteArrayLiteral("9.9&x=1"), false});
    EXPECT_TRUE(runCheck(addressesOf(server)).found.isEmpty());
}

TEST(UpdateCheck, QueryValuesAreEncoded)
{
    // The trailing slash of the server must not be doubled, and the "&" in the school number must
    // not start an item of its own: "pv" has to be absent.
    const QUrl u = TUpdateCheck::DownloadAddress(QStringLiteral("http://h/"), QStringLiteral("1&pv=99"),
                                                 QStringLiteral("9.1.0.0"), QString());
    const QUrlQuery q(u);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("sn"), QUrl::FullyDecoded), QStringLiteral("1&pv=99"));
    EXPECT_FALSE(q.hasQueryItem(QStringLiteral("pv")));
    // A null school number still has to give "sn=" with the equals sign.
    EXPECT_EQ(TUpdateCheck::LatestVersionAddress(QStringLiteral("http://h"), QString()).toString(),
              QStringLiteral("http://h/downloadlogger/index.php?sn=&pn=sevrano&showlatestversion"));
}

TEST(UpdateCheck, Decisions)
{
    struct Case {
        const char* found;
        bool manual;
        int counter;
        bool global;
        TUpdateDecision::Kind kind;
        int newCounter;
    };
    const Case cases[] = {
        {"9.1.2.15", true, 1, false, TUpdateDecision::KeineUpdates, 1}, // older than 9.1.10.0
        {"", false, 2, false, TUpdateDecision::KeineUpdates, 1},
        {"9.1.10.0", true, 1, false, TUpdateDecision::KeineUpdates, 1},
        {"9.2.0.0", false, 4, false, TUpdateDecision::KeineUpdates, 1}, // silent offers used up
        {"9.2.0.0", false, 3, false, TUpdateDecision::Angebot, 4},
        {"9.2.0.0", true, 7, false, TUpdateDecision::Angebot, 8},      // manual ignores the counter
        {"9.2.0.0", true, 1, true, TUpdateDecision::ZeqInstaller, 1},
    };
    for (const Case& c : cases) {
        const TUpdateDecision d = TUpdateCheck::Decide(QString::fromLatin1(c.found), QStringLiteral("9.1.10.0"),
                                                      c.manual, c.counter, c.global);
        EXPECT_EQ(d.kind, c.kind) << c.found << " " << c.counter;
        EXPECT_EQ(d.newCounter, c.newCounter) << c.found << " " << c.counter;
    }
}

TEST(UpdateAddresses, NoServerIsPresetAndTheIniNamesOne)
{
    const TUpdateAddresses defaults;
    EXPECT_TRUE(defaults.VersionURL.isEmpty());
    EXPECT_TRUE(defaults.DownloadServer.isEmpty());
    EXPECT_EQ(TUpdateAddresses::FromIni(QStringLiteral("/nonexistent/sevrano.ini")).VersionURL, defaults.VersionURL);

    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("sevrano.ini"));
    ASSERT_TRUE(orvik::testing::writeFile(ini, "[Update]\r\nVersionURL=https://updates.example/version.txt\r\n"));
    EXPECT_EQ(TUpdateAddresses::FromIni(ini).VersionURL, QStringLiteral("https://updates.example/version.txt"));
}

TEST(UpdateCheck, WithoutAddressesAsksNobodyAndFindsNothing)
{
    TUpdateCheck check;
    QSignalSpy spy(&check, &TUpdateCheck::finished);
    // With no address at all finished is emitted before start() returns, so the spy is checked
    // without running the event loop.
    check.start(TUpdateAddresses{}, QStringLiteral("9.1.10.0"), QStringLiteral("12345"));
    ASSERT_EQ(spy.size(), 1);
    EXPECT_TRUE(spy.at(0).at(0).toString().isEmpty());
    EXPECT_FALSE(check.isRunning());
}

} // namespace

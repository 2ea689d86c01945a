/*
 * Runs TFileDownload against a local HTTP server and checks both the result and the files left on
 * disk. The fixture provides a fresh directory, a served payload and the helper run, which waits
 * for one download to end. The checksum parser is tested separately, without a server.
 */
#include "localhttpserver.h"
#include "platform/net/filedownload.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

QByteArray sha(const QByteArray& b)
{
    return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex();
}

QByteArray readFile(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FileDownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        target = dir.filePath(QStringLiteral("SevranoSetup.exe"));
        payload = QByteArray(300 * 1024, 'x') + "ende";
        server.set(QStringLiteral("/setup"), {200, payload, false});
    }
    TFileDownload::Result run(const QByteArray& expected, const QString& path = QStringLiteral("/setup"))
    {
        TFileDownload d;
        QSignalSpy spy(&d, &TFileDownload::finished);
        d.start(QUrl(server.base() + path), target, expected, 2000);
        // A failure inside start is already recorded at this point; waiting then would be for a
        // second signal that does not come.
        if (spy.isEmpty()) {
            EXPECT_TRUE(spy.wait(10000));
        }
        EXPECT_EQ(spy.size(), 1);
        // WriteError stands in when no signal arrived; the size check above has already marked the
        // test as failed.
        return spy.isEmpty() ? TFileDownload::WriteError : spy.at(0).at(0).value<TFileDownload::Result>();
    }
    // Puts an older file at the target, to show that it is replaced or removed and does not
    // survive a failed download.
    void writeStale()
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alter Installer");
    }

    QTemporaryDir dir;
    QString target;
    QByteArray payload;
    LocalHttpServer server;
};

TEST_F(FileDownloadTest, MatchingChecksumGivesTheFile)
{
    writeStale();
    EXPECT_EQ(run(sha(payload)), TFileDownload::Ok);
    EXPECT_EQ(readFile(target), payload);
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".part")));
}

TEST_F(FileDownloadTest, WrongChecksumOrFailureLeavesNoFile)
{
    writeStale();
    EXPECT_EQ(run(sha("anderes")), TFileDownload::ChecksumMismatch);
    EXPECT_FALSE(QFile::exists(target)); // the stale one is gone too
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".part")));

    writeStale();
    // The server has no answer set for this path and replies 404.
    EXPECT_EQ(run(sha(payload), QStringLiteral("/fehlt")), TFileDownload::HttpError);
    EXPECT_FALSE(QFile::exists(target));

    // The transfer itself succeeds, but without an expected digest the file is refused.
    EXPECT_EQ(run(QByteArray()), TFileDownload::ChecksumMismatch);
    EXPECT_FALSE(QFile::exists(target));
}

TEST(FileDownload, ChecksumFileFormat)
{
    const QByteArray h(64, 'A');
    EXPECT_EQ(TFileDownload::ParseChecksum(h + "  SevranoSetup.exe\n"), h.toLower());
    EXPECT_EQ(TFileDownload::ParseChecksum(h), h.toLower());
    EXPECT_TRUE(TFileDownload::ParseChecksum("kaputt").isEmpty());
    // 63 digits are one too few for a SHA-256 digest.
    EXPECT_TRUE(TFileDownload::ParseChecksum(h.left(63) + "  x").isEmpty());
}

} // namespace

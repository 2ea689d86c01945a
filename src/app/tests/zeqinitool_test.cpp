/*
 * Runs the built orvik-zeqini tool twice in a temporary folder, once to create the ini and once to
 * find it already there, and checks after each run that group and others have no read or write
 * access.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The installation ini that orvik-zeqini writes holds the root password:
// only its owner may read it, also when it was there before.
TEST(ZeqIniTool, WritesTheInstallationIniForItsOwnerOnly)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("a/b/orvik"));
    QDir().mkpath(QFileInfo(program).path());
    const QString tool = QFileInfo(ORVIK_ZEQINI_TOOL).absoluteFilePath();
    const auto run = [&] {
        QProcess p;
        p.start(tool, {program, QStringLiteral("127.0.0.1"), QStringLiteral("3306"), QStringLiteral("12345")});
        p.write("geheim\n");
        // The tool reads the password as a line from standard input; closing the channel ends that
        // input.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString ini = dir.filePath(QStringLiteral("a/b/Zeq/ZeqServer.ini"));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_TRUE(run().startsWith(QStringLiteral("geschrieben: ") + ini));
    EXPECT_EQ(QFileInfo(ini).permissions() & others, QFile::Permissions());
    // Opens the file to group and others by hand, so that the second run has something to take
    // away on its "vorhanden" path.
    QFile(ini).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_TRUE(run().startsWith(QStringLiteral("vorhanden: ") + ini));
    EXPECT_EQ(QFileInfo(ini).permissions() & others, QFile::Permissions());
}

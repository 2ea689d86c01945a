/*
 * Backs up a year-group directory and restores it, either as one packed file or as a plain copy,
 * with BackupInfo.ini recording which form was written last. SetUp builds a small tree and keeps
 * it as a map from path to content, against which later states are compared. Sichern writes the
 * backup, LiesInfo reads the ini file, and the flag found there is what a caller hands to
 * Wiederherstellen. Both forms may lie in the same target folder, so the flag and not the files
 * present must choose the source.
 */
#include "data/ordnersicherung.h"
#include "platform/files/fileerror.h"
#include "testsupport/testfiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

using namespace orvik;

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    // A failure here ends only this helper; the calling test runs on.
    ASSERT_TRUE(orvik::testing::writeFile(path, content));
}

using orvik::testing::fileTree;

QString readText(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

class OrdnerSicherung : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        jg = tmp.filePath(QStringLiteral("daten/jg1612"));
        ziel = tmp.filePath(QStringLiteral("ziel"));
        writeFile(jg + QStringLiteral("/dnoten.xml"), "<dnoten/>");
        // A nested folder, an umlaut and CRLF, and below an empty file: content that must come
        // back byte for byte.
        writeFile(jg + QStringLiteral("/Export/PPlan/plan.txt"), QByteArray("Prüfung\r\n"));
        writeFile(jg + QStringLiteral("/leer.dat"), QByteArray());
        original = fileTree(jg);
    }
    // the folder "daten" holds nothing but the year-group directory
    QStringList datenEintraege() const
    {
        // A working directory left beside jg1612 by a restore would show up here.
        return QDir(tmp.filePath(QStringLiteral("daten"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    QTemporaryDir tmp;
    QString jg;
    QString ziel;
    QMap<QString, QByteArray> original;
};

TEST_F(OrdnerSicherung, WritesInfoFileAndRestoresBothForms)
{
    // The second pass starts from the directory the first one restored, so the snapshot stays
    // valid for both.
    for (const bool komprimiert : {true, false}) {
        SCOPED_TRACE(komprimiert);
        TOrdnerSicherung::Sichern(jg, ziel, komprimiert, 1612, QDateTime(QDate(2026, 12, 16), QTime(23, 5, 7)));
        const QString ini = readText(ziel + QStringLiteral("/BackupInfo.ini"));
        EXPECT_TRUE(ini.contains(QStringLiteral("[Info]")));
        EXPECT_TRUE(ini.contains(QStringLiteral("Jahrgang=1612")));
        // The day comes before the month, and hour, minute and second have two digits: 5 becomes
        // 05.
        EXPECT_TRUE(ini.contains(QStringLiteral("Zeitpunkt=16/12/2026 23:05:07")));
        EXPECT_TRUE(ini.contains(komprimiert ? QStringLiteral("komprimiert=1") : QStringLiteral("komprimiert=0")));
        const auto info = TOrdnerSicherung::LiesInfo(ziel);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->Jahrgang, 1612);
        EXPECT_EQ(info->komprimiert, komprimiert);

        // the current directory has changed since: restored exactly, extra files gone
        writeFile(jg + QStringLiteral("/neu.txt"), "neu");
        // Restoring replaces and does not merge: the added file must go and the changed one must
        // revert.
        writeFile(jg + QStringLiteral("/dnoten.xml"), "geaendert");
        TOrdnerSicherung::Wiederherstellen(ziel, komprimiert, jg);
        EXPECT_EQ(fileTree(jg), original);
        EXPECT_EQ(datenEintraege(), QStringList{QStringLiteral("jg1612")});
    }
    // both forms side by side in one folder
    EXPECT_TRUE(QFileInfo(ziel + QStringLiteral("/compBackup")).isFile());
    EXPECT_TRUE(QFileInfo(ziel + QStringLiteral("/backup")).isDir());
}

// Unlike a restore, a plain backup merges into what is there: files of the same name are
// overwritten, others stay.
TEST_F(OrdnerSicherung, CopyOverExistingBackupKeepsFilesNoLongerInTheYearGroup)
{
    writeFile(ziel + QStringLiteral("/backup/alt.txt"), "alt");
    writeFile(ziel + QStringLiteral("/backup/dnoten.xml"), "alt");
    TOrdnerSicherung::Sichern(jg, ziel, false, 1612, QDateTime::currentDateTime());
    const auto b = fileTree(ziel + QStringLiteral("/backup"));
    EXPECT_EQ(b.value(QStringLiteral("alt.txt")), "alt");
    EXPECT_EQ(b.value(QStringLiteral("dnoten.xml")), "<dnoten/>");
}

TEST_F(OrdnerSicherung, UncompressedFlagRestoresCopyEvenWithPackedFilePresent)
{
    TOrdnerSicherung::Sichern(jg, ziel, true, 1612, QDateTime::currentDateTime());
    // Written between the two backups, so only the plain copy holds it, and finding it later
    // proves which source was read.
    writeFile(jg + QStringLiteral("/spaeter.txt"), "nur in der Kopie");
    TOrdnerSicherung::Sichern(jg, ziel, false, 1612, QDateTime::currentDateTime());
    const auto info = TOrdnerSicherung::LiesInfo(ziel);
    ASSERT_TRUE(info);
    ASSERT_FALSE(info->komprimiert);
    // The target directory need not exist for a restore.
    QDir(jg).removeRecursively();
    TOrdnerSicherung::Wiederherstellen(ziel, info->komprimiert, jg);
    EXPECT_EQ(fileTree(jg).value(QStringLiteral("spaeter.txt")), "nur in der Kopie");
}

TEST_F(OrdnerSicherung, FailedRestoreLeavesTheDirectoryAsItWas)
{
    TOrdnerSicherung::Sichern(jg, ziel, true, 1612, QDateTime::currentDateTime());
    // Newer than the backup, so a restore that had touched the directory would lose it.
    writeFile(jg + QStringLiteral("/aktuell.txt"), "aktuell");
    const auto current = fileTree(jg);

    struct Case {
        const char* name;
        bool komprimiert;
        std::function<void()> damage;
    };
    // The first case cuts the packed file to half its size. The second finds no copy to remove,
    // since only the packed form was made, and the restore must fail all the same.
    const Case cases[] = {
        {"damaged packed file", true,
         [&] {
             QFile f(ziel + QStringLiteral("/compBackup"));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             const QByteArray all = f.readAll();
             // Reading moved the position to the end; without going back the half would be
             // appended.
             f.seek(0);
             f.write(all.left(all.size() / 2));
             f.resize(all.size() / 2);
         }},
        {"missing copy", false, [&] { QDir(ziel + QStringLiteral("/backup")).removeRecursively(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage();
        EXPECT_THROW(TOrdnerSicherung::Wiederherstellen(ziel, c.komprimiert, jg), EFileError);
        EXPECT_EQ(fileTree(jg), current);
        EXPECT_EQ(datenEintraege(), QStringList{QStringLiteral("jg1612")});
    }
}

TEST_F(OrdnerSicherung, InfoFileMissingOrIncomplete)
{
    EXPECT_FALSE(TOrdnerSicherung::LiesInfo(ziel));
    // Without their keys, the year group reads as 0 and the backup counts as packed.
    writeFile(ziel + QStringLiteral("/BackupInfo.ini"), "[Info]\r\nZeitpunkt=01/02/2025 10:00:00\r\n");
    const auto info = TOrdnerSicherung::LiesInfo(ziel);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Jahrgang, 0);
    EXPECT_EQ(info->Zeitpunkt, QStringLiteral("01/02/2025 10:00:00"));
    EXPECT_TRUE(info->komprimiert);
}

TEST_F(OrdnerSicherung, BackupOfMissingDirectoryFailsWithoutInfoFile)
{
    EXPECT_THROW(TOrdnerSicherung::Sichern(tmp.filePath(QStringLiteral("daten/jg9")), ziel, true, 9,
                                           QDateTime::currentDateTime()),
                 EFileError);
    // An info file left here would describe a backup that was never made.
    EXPECT_FALSE(TOrdnerSicherung::LiesInfo(ziel));
}

} // namespace

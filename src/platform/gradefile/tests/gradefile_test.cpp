/*
 * Checks names, key forming, connecting and statements, the latter two on real files in a
 * temporary folder. The fixture's create() writes a file with the tables and one schueler row
 * through a GradeFile of its own, and a test then opens that file through another, so what it
 * reads has come from disk. openP() fits only files created under the password "P".
 */
#include "platform/gradefile/gradefile.h"
#include "platform/gradefile/gradefileerror.h"
#include "platform/gradefile/gradefilename.h"
#include "platform/gradefile/randomstring.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace orvik {
namespace {

TEST(GradeFileName, NamesTheThreeStates)
{
    const struct {
        GradeFileState state;
        const char* name;
    } cases[] = {
        {GradeFileState::New, "MarkeloDB_MUE_neu.adb"},
        {GradeFileState::Edited, "MarkeloDB_MUE_bearbeitet.adb"},
        {GradeFileState::ReadBack, "MarkeloDB_MUE_eingelesen.adb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GradeFileName(QStringLiteral("MUE"), c.state), QString::fromLatin1(c.name));
}

TEST(GradeFileName, KeyIsTheBracedGuidPrefixFollowedByThePasswordAsItStands)
{
    const QString prefix = QString::fromLatin1(kGradeFileKeyPrefix);
    // 32 hex digits, 4 hyphens and 2 braces make 38.
    EXPECT_EQ(prefix.size(), 38);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
                    .match(prefix)
                    .hasMatch());
    // The mixed case shows that the key keeps letters as they are, and the "Ü" that the password
    // goes in as UTF-8, where it takes two bytes.
    EXPECT_EQ(GradeFileKey(QStringLiteral("ab1Ü")), QByteArray(kGradeFileKeyPrefix) + QStringLiteral("ab1Ü").toUtf8());
    // An empty password is no error at this level: the key is then the prefix alone.
    EXPECT_EQ(GradeFileKey({}), QByteArray(kGradeFileKeyPrefix));
    // the one letter case both programs store and type a password in
    EXPECT_EQ(GradeFilePassword(QStringLiteral("ab1Ü")), QStringLiteral("AB1Ü"));
    // Text already in upper case comes back unchanged, so converting twice does no harm.
    EXPECT_EQ(GradeFilePassword(QStringLiteral("X7K2P9")), QStringLiteral("X7K2P9"));
}

TEST(GradeFileName, AbbreviationsThatCannotNameAFile)
{
    const struct {
        const char* k;
        bool ok;
    } cases[] = {{"MUE", true}, {"mü", true}, {"", false}, {".", false}, {"..", false}, {"a/b", false}, {"..\\x", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsGradeFileAbbreviation(QString::fromUtf8(c.k)), c.ok) << c.k;
}

TEST(GradeFileName, FileFoundWithoutRegardToCase)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("MarkeloDB_mue_neu.adb")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The file is spelled "mue" and looked for as "MUE"; the expected path has the spelling on
    // disk. An exact lookup would miss it on a case-sensitive file system.
    EXPECT_EQ(FindGradeFile(dir.path(), GradeFileName(QStringLiteral("MUE"), GradeFileState::New)), f.fileName());
    // Only letter case is overlooked: the "_neu" file in the folder must not answer for
    // "_bearbeitet".
    EXPECT_TRUE(FindGradeFile(dir.path(), GradeFileName(QStringLiteral("MUE"), GradeFileState::Edited)).isEmpty());
}

// GoogleTest builds a new fixture for each test, so each has its own temporary folder and the
// default name f.adb can be used again.
class GradeFileTest : public ::testing::Test {
protected:
    QString path(const char* name = "f.adb") const { return dir.filePath(QString::fromLatin1(name)); }
    void create(const QString& p, const QString& password)
    {
        GradeFile f;
        f.setDatabase(p);
        f.setKey(password);
        // Needed before connect(), since by default a missing file is an error.
        f.setCreateMissing(true);
        f.connect();
        f.runCreateScript();
        f.exec(QStringLiteral("INSERT INTO schueler (SchuelerNr, Nachname) VALUES (?, ?)"),
               {QStringLiteral("1"), QStringLiteral("Müller")});
    }
    void openP(GradeFile& f)
    {
        f.setDatabase(path());
        f.setKey(QStringLiteral("P"));
        f.connect();
    }
    QTemporaryDir dir;
};

TEST_F(GradeFileTest, ConnectCyclesFormTheSameKeyAndKeepTheBarePassword)
{
    create(path(), QStringLiteral("X7K2P9"));
    GradeFile f;
    f.setDatabase(path());
    f.setKey(QStringLiteral("X7K2P9"));
    // Repeated rounds would expose a prefix added to an already prefixed key: if key() kept the
    // formed text after disconnect(), the second round would yield prefix + prefix + password.
    for (int i = 0; i < 3; ++i) {
        f.connect();
        EXPECT_EQ(f.lastKeyText(), QByteArray(kGradeFileKeyPrefix) + "X7K2P9");
        f.disconnect();
        EXPECT_EQ(f.key(), QStringLiteral("X7K2P9"));
    }
}

TEST_F(GradeFileTest, FileIsEncryptedAndAWrongKeyIsCaughtAtConnectNamingTheFile)
{
    create(path(), QStringLiteral("RIGHT1"));
    QFile raw(path());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // A plain SQLite file begins with this text, and it would hold the name inserted by create()
    // as readable UTF-8.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains("Müller"));
    // The empty password is tried as well, because its key is still the prefix and not an empty
    // key.
    for (const QString& wrong : {QStringLiteral("WRONG1"), QString()}) {
        GradeFile f;
        f.setDatabase(path());
        f.setKey(wrong);
        try {
            f.connect();
            // FAIL() records the failure and returns from the test without throwing, so the catch
            // below cannot swallow it.
            FAIL() << "opened with a wrong key";
        } catch (const EGradeFileError& e) {
            EXPECT_TRUE(e.message().contains(path())) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("Passwort"))) << e.message().toStdString();
        }
        // A refused connect must leave the object closed and holding the bare password, ready for
        // another try.
        EXPECT_FALSE(f.isConnected());
        EXPECT_EQ(f.key(), wrong);
    }
}

TEST_F(GradeFileTest, LowerCaseStoredPasswordOpensWithTheUpperCaseTyped)
{
    // both programs key with the password's one letter case
    create(path(), GradeFilePassword(QStringLiteral("abc123")));
    GradeFile f;
    f.setDatabase(path());
    f.setKey(GradeFilePassword(QStringLiteral("ABC123")));
    EXPECT_NO_THROW(f.connect());
    f.disconnect();
    // the key itself is the password as it stands
    f.setKey(QStringLiteral("abc123"));
    // The file was keyed with "ABC123", so the refusal of "abc123" shows that connect() does not
    // change the case itself; callers have to use GradeFilePassword.
    EXPECT_THROW(f.connect(), EGradeFileError);
}

TEST_F(GradeFileTest, ANewFileIsReadableByItsOwnerOnly)
{
    create(path(), QStringLiteral("P"));
    // Qt reports the rights of the current user in addition to those of the owner, so the User
    // bits are masked out. Any right for group or others would break the equality.
    EXPECT_EQ(QFile::permissions(path()) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(GradeFileTest, MissingFileIsNotCreatedUnlessAsked)
{
    GradeFile f;
    f.setDatabase(path("missing.adb"));
    f.setKey(QStringLiteral("A"));
    EXPECT_THROW(f.connect(), EGradeFileError);
    // The refusal must not leave an empty file behind either.
    EXPECT_FALSE(QFile::exists(path("missing.adb")));
}

TEST_F(GradeFileTest, DateTimesRoundTripToTheSecondAndDefaultsParse)
{
    create(path(), QStringLiteral("P"));
    GradeFile f;
    openP(f);
    const QDateTime when(QDate(2026, 3, 1), QTime(23, 59, 58, 700));
    f.exec(QStringLiteral("INSERT INTO leistg11 (ID, lastmodified) VALUES (1, ?)"), {when});
    // lastmodified is left out here so that the table's default fills it.
    f.exec(QStringLiteral("INSERT INTO leistg11 (ID) VALUES (2)"), {});
    auto q = f.prepare(QStringLiteral("SELECT lastmodified FROM leistg11 ORDER BY ID"));
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(0).toString(), QStringLiteral("2026-03-01 23:59:58"));
    EXPECT_EQ(GradeFileDateTime(q->value(0)), QDateTime(QDate(2026, 3, 1), QTime(23, 59, 58)));
    ASSERT_TRUE(q->next());
    const QDateTime dflt = GradeFileDateTime(q->value(0));
    EXPECT_TRUE(dflt.isValid());
    // The five seconds allow for a slow run. The comparison also ties the default to local time:
    // outside UTC, a default in UTC would be off by the zone's offset.
    EXPECT_LE(qAbs(dflt.secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(GradeFileTest, GradesKeepTheirEmptyState)
{
    create(path(), QStringLiteral("P"));
    GradeFile f;
    openP(f);
    // The null QVariant and the 0 go in side by side because "no grade" and a grade of 0 must stay
    // different.
    f.exec(QStringLiteral("INSERT INTO sld (SchuelerNr, ID, Fach, Leistung1, Leistung2) VALUES ('1', 5, 'DE', ?, ?)"),
           {QVariant(), 0});
    auto q = f.prepare(QStringLiteral("SELECT Leistung1, Leistung2, Von, Bis FROM sld"));
    ASSERT_TRUE(q->next());
    EXPECT_TRUE(q->value(0).isNull());
    EXPECT_EQ(q->value(1), QVariant(qlonglong(0)));
    // The INSERT does not name Von and Bis, so 1 and 4 are the defaults of the table.
    EXPECT_EQ(q->value(2).toInt(), 1);
    EXPECT_EQ(q->value(3).toInt(), 4);
}

TEST(RandomString, DrawsFromTheAlphabet)
{
    const QString alphabet = QStringLiteral("QWERTZUPLKJHGFDSAYXCVBNM123456789");
    QSet<QChar> seen;
    for (int i = 0; i < 200; ++i) {
        const QString s = RandomString(10, alphabet);
        ASSERT_EQ(s.size(), 10);
        for (QChar c : s) {
            EXPECT_TRUE(alphabet.contains(c));
            seen.insert(c);
        }
    }
    // 200 strings of 10 make 2000 draws from 33 characters, about 60 for each, so a missing one is
    // practically ruled out. The sizes can only match because the alphabet has no character twice.
    EXPECT_EQ(seen.size(), alphabet.size());
}

} // namespace
} // namespace orvik

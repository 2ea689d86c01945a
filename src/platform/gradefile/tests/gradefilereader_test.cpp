/*
 * Runs the reader on files that start out valid and are then changed by SQL to suit the case.
 * make() writes such a file, applies the change over the same connection and returns the path;
 * readSld() opens it through GradeFileReader and turns the outcome into a string, empty for
 * success and otherwise the refusal's message. Both have to use the same password, or each read
 * would end at connecting.
 */
#include "platform/gradefile/gradefile.h"
#include "platform/gradefile/gradefileerror.h"
#include "platform/gradefile/gradefilereader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace orvik {
namespace {

// A grade file written by the test: the six tables, two sld rows, then
// whatever the case does to it.
class GradeFileReaderTest : public ::testing::Test {
protected:
    QString make(const std::function<void(GradeFile&)>& change = {})
    {
        // The counter gives every call a new file (f1.adb, f2.adb), so the cases looped over in
        // one test do not meet each other's changes.
        const QString p = dir.filePath(QStringLiteral("f%1.adb").arg(++n));
        GradeFile f;
        f.setDatabase(p);
        f.setKey(QStringLiteral("GEHEIM"));
        f.setCreateMissing(true);
        f.connect();
        f.runCreateScript();
        // user_version is where exportNumber() looks. The second row fills Leistung4 and skips 2
        // and 3, so the last grade column is covered too.
        f.exec("PRAGMA user_version = 4711;"
               "INSERT INTO sld (SchuelerNr, ID, Fach, Leistung1, Leistung2) VALUES ('1', 7, 'D', 11, NULL);"
               "INSERT INTO sld (SchuelerNr, ID, Fach, Leistung1, Leistung4) VALUES ('2', 8, 'E', '9', 15);");
        // An empty std::function tests as false, so make() without an argument leaves the file
        // valid.
        if (change)
            change(f);
        return p;
    }
    // The read of sld, or the refusal's text.
    QString readSld(const QString& p, std::vector<GradeFileRow>* rows = nullptr)
    {
        try {
            GradeFile f;
            GradeFileReader::open(f, p, QStringLiteral("GEHEIM"));
            GradeFileReader r(f);
            const auto read = r.read(QStringLiteral("sld"), 4);
            // Reached only if read() did not throw; after a refusal the caller's vector is
            // unchanged.
            if (rows)
                *rows = read;
            return {};
        } catch (const EGradeFileError& e) {
            return e.message();
        }
    }
    QTemporaryDir dir;
    int n = 0;
};

TEST_F(GradeFileReaderTest, ReadsIdsAndGradesAndTheExportNumber)
{
    const QString p = make();
    std::vector<GradeFileRow> rows;
    ASSERT_EQ(readSld(p, &rows), QString());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 7);
    EXPECT_EQ(rows[0].grades[0], 11);
    // NULL has to arrive as an empty optional, not as 0.
    EXPECT_FALSE(rows[0].grades[1].has_value());
    EXPECT_EQ(rows[1].grades[0], 9); // a grade stored as text
    EXPECT_EQ(rows[1].grades[3], 15);
    GradeFile f;
    f.setDatabase(p);
    f.setKey(QStringLiteral("GEHEIM"));
    f.connect();
    EXPECT_EQ(GradeFileReader(f).exportNumber(), 4711);
}

TEST_F(GradeFileReaderTest, HostileFilesAreRefusedWithAGermanReason)
{
    // The view delivers integers in every column, so it is the table check that must stop it; the
    // row cap would give another reason. In the row case 50000 new rows join the 2 from make(),
    // which makes 50002. Both text grades are longer than six characters and fail on length, while
    // the blob arrives as a two-character text that does not parse.
    const struct {
        const char* name;
        const char* sql;
        const char* reason;
    } cases[] = {
        {"a view named like the table",
         "DROP TABLE sld; CREATE VIEW sld AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
         "SELECT x AS ID, 1 AS Leistung1, 1 AS Leistung2, 1 AS Leistung3, 1 AS Leistung4 FROM c;",
         "sld ist keine Tabelle"},
        {"no table at all", "DROP TABLE sld;", "sld ist keine Tabelle"},
        {"more rows than any teacher has",
         "WITH RECURSIVE c(x) AS (SELECT 100 UNION ALL SELECT x + 1 FROM c LIMIT 50000) "
         "INSERT INTO sld (SchuelerNr, ID, Fach) SELECT '1', x, 'D' FROM c;",
         "mehr als 50000 Zeilen"},
        {"an ID that is no number", "UPDATE sld SET ID = 'x' WHERE ID = 7;", "ohne ganzzahlige ID"},
        {"a grade that is no number", "UPDATE sld SET Leistung2 = 'sehr gut' WHERE ID = 7;", "keine Zahl"},
        {"a grade with decimals", "UPDATE sld SET Leistung2 = 12.5 WHERE ID = 7;", "keine Zahl"},
        {"a grade as a long text", "UPDATE sld SET Leistung2 = 'eins und zwanzig' WHERE ID = 7;", "keine Zahl"},
        {"a grade as a blob", "UPDATE sld SET Leistung3 = x'0102' WHERE ID = 8;", "keine Zahl"},
    };
    for (const auto& c : cases) {
        // make() runs the lambda before it returns, so capturing c by reference is enough.
        const QString p = make([&](GradeFile& f) { f.exec(c.sql); });
        const QString refusal = readSld(p);
        // The reason shows which check refused the file; a file wrongly accepted gives an empty
        // string and fails here as well.
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.reason))) << c.name << ": " << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QStringLiteral("keine gültige Notendatei"))) << c.name;
    }
}

TEST_F(GradeFileReaderTest, ExactlyTheCapIsStillRead)
{
    const QString p = make([](GradeFile& f) {
        // 49998 new rows and the 2 from make() give exactly 50000. Counting from 100 keeps the new
        // IDs clear of 7 and 8.
        f.exec("WITH RECURSIVE c(x) AS (SELECT 100 UNION ALL SELECT x + 1 FROM c LIMIT 49998) "
               "INSERT INTO sld (SchuelerNr, ID, Fach) SELECT '1', x, 'D' FROM c;");
    });
    std::vector<GradeFileRow> rows;
    EXPECT_EQ(readSld(p, &rows), QString());
    EXPECT_EQ(rows.size(), size_t(GradeFileReader::kMaxRows));
}

TEST_F(GradeFileReaderTest, AnOversizedFileIsRefusedBeforeItIsOpened)
{
    const QString p = dir.filePath(QStringLiteral("gross.adb"));
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte above the limit, 67108865 in all, is the smallest size refused. resize() reaches it
    // without the test writing any content.
    ASSERT_TRUE(f.resize(GradeFileReader::kMaxFileBytes + 1));
    f.close();
    const QString refusal = readSld(p);
    // "zu groß" is the wording of checkSize(), which open() calls before it connects, so the
    // refusal came from the size and not from the content.
    EXPECT_TRUE(refusal.contains(QStringLiteral("zu groß"))) << refusal.toStdString();
}

} // namespace
} // namespace orvik

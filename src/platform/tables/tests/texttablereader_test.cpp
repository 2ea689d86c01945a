/*
 * Checks how lines are split, how files become columns and rows, how errors are reported, and that
 * the reader agrees with a plain three-pass reference. Input files are written byte by byte into a
 * temporary directory that disappears with the test. Loaded tables are flattened to string lists
 * by rowsOf and columnsOf, so one comparison covers a whole result.
 */
#include "tablefixtures.h"
#include "texttablereference.h"

#include "platform/dataset/memorytable.h"
#include "platform/tables/texttablereader.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// Joins the values of a row with '|', so three empty values give "||". It moves the table's cursor
// and leaves it at the end.
QStringList rowsOf(MemoryTable& t)
{
    QStringList rows;
    for (t.first(); !t.eof(); t.next()) {
        QStringList v;
        for (int i = 0; i < t.fieldCount(); ++i)
            v << t.field(i).asString();
        rows << v.join(u'|');
    }
    return rows;
}

// Gives "name:size" for each column, such as "Feld2:6".
QStringList columnsOf(MemoryTable& t)
{
    QStringList c;
    for (int i = 0; i < t.fieldCount(); ++i)
        c << QStringLiteral("%1:%2").arg(t.field(i).name()).arg(t.field(i).size());
    return c;
}

} // namespace

TEST(TextTableReader, SplitsLines)
{
    struct Case {
        QString line;
        QStringList values;
        QString error;
    };
    // A trailing delimiter adds no value, but two in a row enclose an empty one. 255 delimiters
    // alone make 255 empty values, which is just allowed; one more delimiter with text behind it
    // exceeds the limit. Failing cases list no values because these are compared only on success.
    const Case cases[] = {
        {QStringLiteral("a;;b"), {"a", "", "b"}, {}},
        {QStringLiteral("a;b;"), {"a", "b"}, {}},
        {QStringLiteral("\"x;y\";z"), {"x;y", "z"}, {}},
        {QStringLiteral("\"x\"y;z"), {}, QStringLiteral("falsches Trennzeichen")},
        {QStringLiteral("\"x;y"), {}, QStringLiteral("offener String")},
        {QStringLiteral("a\"b;c"), {"a\"b", "c"}, {}}, // a mark inside a value is a character
        {QString(), {}, {}},
        {QString(255, u';'), QStringList(255, QString()), {}},
        {QString(256, u';') + u'x', {}, QStringLiteral("mehr als 255 Felder")},
    };
    for (const Case& c : cases) {
        QStringList values;
        QString error;
        const bool ok = TextTableReader::split(c.line, u'"', u';', values, error);
        EXPECT_EQ(ok, c.error.isEmpty()) << c.line.left(30).toStdString();
        EXPECT_EQ(error, c.error) << c.line.left(30).toStdString();
        if (ok) {
            EXPECT_EQ(values, c.values) << c.line.left(30).toStdString();
        }
    }
}

TEST(TextTableReader, ColumnsRowsAndFirstLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.txt"));
    // \xFC is "ü" in Windows 1252, so "Müller" must count as 6 characters. The blank line and the
    // lone delimiter must both come out as empty rows.
    orvik::testing::writeBytes(path, "NR;NAME\r\n1;M\xFCller;x\r\n\r\n22\r\n;\r\n");
    struct Case {
        int first;
        QStringList columns, rows;
    };
    const Case cases[] = {
        {1, {"Feld1:2", "Feld2:6", "Feld3:1"}, {"NR|NAME|", "1|Müller|x", "||", "22||", "||"}},
        {2, {"Feld1:2", "Feld2:6", "Feld3:1"}, {"1|Müller|x", "||", "22||", "||"}},
        {0, {"Feld1:2", "Feld2:6", "Feld3:1"}, {"NR|NAME|", "1|Müller|x", "||", "22||", "||"}},
    };
    for (const Case& c : cases) {
        MemoryTable t;
        TextTableReader r(path, u'"', u';', c.first);
        r.readInto(t);
        EXPECT_TRUE(r.errors().isEmpty());
        EXPECT_EQ(columnsOf(t), c.columns) << c.first;
        EXPECT_EQ(rowsOf(t), c.rows) << c.first;
    }
}

TEST(TextTableReader, SplitErrorsLoadNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("e.txt"));
    // The good line "ok" between the broken ones must neither be reported nor loaded.
    orvik::testing::writeBytes(path, "a;b\n\"x\"y;z\nok\n\"offen\n");
    MemoryTable t;
    TextTableReader r(path, u'"', u';', 1);
    r.readInto(t);
    EXPECT_EQ(r.errors(), (QList<TextTableReader::LineError>{{"falsches Trennzeichen", "\"x\"y;z"}, {"offener String", "\"offen"}}));
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(t.fieldCount(), 0);
}

TEST(TextTableReader, RefusesEmptyMarksAndMissingFiles)
{
    EXPECT_THROW(TextTableReader(QStringLiteral("x"), QChar(), u';', 1), TableReadError);
    EXPECT_THROW(TextTableReader(QStringLiteral("x"), u'"', QChar(), 1), TableReadError);
    MemoryTable t;
    TextTableReader r(QStringLiteral("/nonexistent/x.txt"), u'"', u';', 1);
    // Caught by hand because the text is checked too; only its start, as the system's own error
    // message follows.
    try {
        r.readInto(t);
        ADD_FAILURE();
    } catch (const TableReadError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Datei /nonexistent/x.txt kann nicht geöffnet werden."))) << e.what();
    }
}

// The one-pass reader gives the same working copy and error list as the
// literal three passes, on seeded files with and without broken lines.
TEST(TextTableReader, OnePassEqualsThreePasses)
{
    QTemporaryDir dir;
    // Fixed seeds produce the same files on every run.
    for (quint32 seed : {1u, 2u, 3u, 4u}) {
        QRandomGenerator rnd(seed);
        QByteArray bytes;
        const char* alphabet = "ab;\"\xFC\x81 x";
        for (int line = 0; line < 300; ++line) {
            const int len = rnd.bounded(0, 40);
            for (int i = 0; i < len; ++i)
                bytes.append(alphabet[rnd.bounded(0, 9)]);
            // Every third line ends in a bare line feed, so both kinds of line end are mixed in
            // one file.
            bytes.append(line % 3 ? "\r\n" : "\n");
        }
        // Without string marks only the field limit could fail, and lines of at most 39 characters
        // cannot reach it. Even seeds must therefore load, while odd ones are expected to contain
        // broken lines.
        if (seed % 2 == 0) // mostly well formed
            bytes.replace('"', 'q');
        const QString path = dir.filePath(QStringLiteral("r%1.txt").arg(seed));
        orvik::testing::writeBytes(path, bytes);
        for (int first : {1, 5}) {
            MemoryTable a, b;
            TextTableReader r(path, u'"', u';', first);
            r.readInto(a);
            const auto errors = orvik::testing::readTextThreePasses(path, u'"', u';', first, b);
            EXPECT_EQ(r.errors(), errors) << seed;
            EXPECT_EQ(errors.isEmpty(), seed % 2 == 0) << seed;
            EXPECT_EQ(columnsOf(a), columnsOf(b)) << seed;
            // After errors both tables are closed and have no rows to compare.
            if (a.isActive() && b.isActive()) {
                EXPECT_EQ(rowsOf(a), rowsOf(b)) << seed;
            }
        }
    }
}

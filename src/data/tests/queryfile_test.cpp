// Query files: comma text, Base64 lines, the XML form of each kind against
// golden files, loading failures and where saves go.
#include "data/queryfile.h"
#include "platform/util/exception.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace orvik;

namespace {

// Reads from the compiled-in Qt resources. A missing file gives empty bytes, so the comparison
// fails instead of the test stopping here.
QByteArray golden(const QString& name)
{
    QFile f(QStringLiteral(":/data_tests/abfragen/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Yields 0, 7, 14 and so on, wrapping at 256: index 37 gives 259 and so 3. As 7 and 256 share no
// factor, values repeat only after 256 bytes, so a shifted or swapped piece shows up.
QByteArray layoutBytes(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b += char(i * 7 % 256);
    return b;
}

// Version and kind keep their defaults. The quotes and angle brackets in the SQL must survive XML
// escaping, and the description has an item with a blank, which needs quotes in comma text.
TQueryFileContent displayQuery()
{
    TQueryFileContent c;
    c.title = QStringLiteral("Nationen");
    c.description = {QStringLiteral("a b"), QStringLiteral("c")};
    c.sql = {QStringLiteral("SELECT * FROM nationen"), QStringLiteral("WHERE ID <> \"DE\"")};
    c.layout = QByteArrayLiteral("<Bericht/>");
    return c;
}

// Has neither description, layout nor columns. The single and double ampersands must be escaped in
// the XML and come back unchanged.
TQueryFileContent changeQuery()
{
    TQueryFileContent c;
    c.version = 1;
    c.kind = qkDatenveraenderung;
    c.title = QStringLiteral("Klassen ändern");
    c.subtitle = QStringLiteral("für &&Jahr");
    c.sql = {QStringLiteral("UPDATE schueler SET Klasse = &Klasse"), QStringLiteral("WHERE (&SchuelerFilter)")};
    return c;
}

TQueryFileContent multiStepQuery()
{
    TQueryFileContent c;
    c.version = 2;
    c.kind = qkMehrschritt;
    c.title = QStringLiteral("Statistik");
    c.subtitle = QStringLiteral("je Kurs");
    // One empty line is not the same as no lines: it is written as a pair of quotes, and reading
    // must keep the difference.
    c.description = {QString()};
    const TQueryField kurs = TQueryField::data(QStringLiteral("Kurs"), 24, 20);
    const TQueryField anteil = TQueryField::data(QStringLiteral("Anteil"), 6, 0, 2);
    const TQueryField art =
        TQueryField::lookupColumn(QStringLiteral("Kursart"), QStringLiteral("KursArt"), QStringLiteral("kursarttable"));
    c.fields = {kurs, anteil, art};
    c.subSql[0] = {QStringLiteral("SELECT KursID, COUNT(*) AS m FROM kurswahl"), QStringLiteral("GROUP BY KursID")};
    // The second sub-query stays empty, so the gap must survive and the third must not move up.
    c.subSql[2] = {QStringLiteral("SELECT 1")};
    c.total = {QStringLiteral("SELECT k.Kurs, t.m FROM kurse k JOIN &_Tab1 t ON t.KursID = k.ID")};
    // 120 bytes make 160 Base64 characters, that is lines of 76, 76 and 8.
    c.layout = layoutBytes(120);
    return c;
}

} // namespace

TEST(QueryFile, CommaTextBothWays)
{
    struct Case {
        QStringList lines;
        QString text;
    };
    // An item is quoted when it holds a blank, tab, comma or quote, with inner quotes doubled.
    // Empty items stay bare beside others, so "x," means two items; only a lone empty item needs
    // quotes, to differ from an empty list.
    const QList<Case> cases{
        {{}, QString()},
        {{QString()}, QStringLiteral("\"\"")},
        {{QStringLiteral("a b"), QStringLiteral("c")}, QStringLiteral("\"a b\",c")},
        {{QStringLiteral("x"), QString()}, QStringLiteral("x,")},
        {{QString(), QStringLiteral("y")}, QStringLiteral(",y")},
        {{QStringLiteral("say \"hi\""), QStringLiteral("a,b")}, QStringLiteral("\"say \"\"hi\"\"\",\"a,b\"")},
        {{QStringLiteral("  eingerückt"), QStringLiteral("tab\there")}, QStringLiteral("\"  eingerückt\",\"tab\there\"")},
        {{QStringLiteral("SELECT"), QStringLiteral("*")}, QStringLiteral("SELECT,*")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TQueryFile::toCommaText(c.lines), c.text) << c.text.toStdString();
        EXPECT_EQ(TQueryFile::fromCommaText(c.text), c.lines) << c.text.toStdString();
    }
    // reading skips blanks around items and splits unquoted items at blanks
    EXPECT_EQ(TQueryFile::fromCommaText(QStringLiteral("  a ,\r\n b c,\"d\"\"e\"")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d\"e")}));
    // A quote that is never closed runs to the end of the text instead of failing.
    EXPECT_EQ(TQueryFile::fromCommaText(QStringLiteral("\"offen")), QStringList{QStringLiteral("offen")});
}

TEST(QueryFile, Base64LinesOf76CharactersWithCrLf)
{
    EXPECT_EQ(TQueryFile::toBase64Lines({}), QByteArray());
    // 200 bytes fill 67 groups of three, the last one padded, and give 268 characters: three lines
    // of 76 and a rest of 40.
    const QByteArray text = TQueryFile::toBase64Lines(layoutBytes(200));
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(lines.size(), 4); // 268 characters
    for (int i = 0; i < 3; ++i) {
        // Splitting at the line feed leaves the carriage return, hence 77.
        EXPECT_EQ(lines[i].size(), 77);
        EXPECT_TRUE(lines[i].endsWith('\r'));
    }
    // The rest starts at 3 * 76 = 228 and has no line end.
    EXPECT_EQ(lines[3], layoutBytes(200).toBase64().mid(228));
    // 57 bytes are 19 groups and give exactly 76 characters.
    EXPECT_EQ(TQueryFile::toBase64Lines(layoutBytes(57)).size(), 76); // one full line, no line end
}

TEST(QueryFile, EachKindWritesItsGoldenFileAndReadsBack)
{
    const QList<std::pair<QString, TQueryFileContent>> cases{
        {QStringLiteral("anzeige.xml"), displayQuery()},
        {QStringLiteral("veraenderung.xml"), changeQuery()},
        {QStringLiteral("mehrschritt.xml"), multiStepQuery()},
    };
    // Writing and reading are each held against the stored file, so a mistake made alike in both
    // directions cannot cancel itself out.
    for (const auto& [name, content] : cases) {
        const QByteArray xml = TQueryFile::toXml(content);
        EXPECT_EQ(xml.toStdString(), golden(name).toStdString()) << name.toStdString();
        EXPECT_EQ(TQueryFile::parse(golden(name)), content) << name.toStdString();
    }
    // A multi-step query carries its statements in SubSQL, the other form in SQL, and one never
    // contains the element of the other.
    const QString shown = QString::fromUtf8(TQueryFile::toXml(multiStepQuery()));
    EXPECT_TRUE(shown.contains(QStringLiteral("<SubSQL>")));
    EXPECT_FALSE(shown.contains(QStringLiteral("<SQL>")));
    const QString plain = QString::fromUtf8(TQueryFile::toXml(displayQuery()));
    EXPECT_TRUE(plain.contains(QStringLiteral("<SQL>")));
    EXPECT_FALSE(plain.contains(QStringLiteral("<SubSQL>")));
    // The column list is written even when it is empty.
    EXPECT_TRUE(plain.contains(QStringLiteral("<Felder/>")));
}

TEST(QueryFile, LoadingFailsCleanlyOrSkips)
{
    // Returns the message, or an empty string when parsing succeeds; an unexpected success
    // therefore fails the checks on the text.
    const auto failure = [](const QByteArray& xml) {
        try {
            TQueryFile::parse(xml);
        } catch (const Exception& e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_TRUE(failure("<SevranoAbfrage version=\"zwei\"><AbfrageTyp>0</AbfrageTyp></SevranoAbfrage>")
                    .contains(QStringLiteral("\"zwei\" ist kein gültiger Ganzzahlwert")));
    EXPECT_TRUE(failure("<SevranoAbfrage version=\"1\"><AbfrageTyp>x</AbfrageTyp></SevranoAbfrage>")
                    .contains(QStringLiteral("AbfrageTyp")));
    // A column of an unsupported type stops the loading, and the message names the column so that
    // the user can find it.
    EXPECT_TRUE(failure("<SevranoAbfrage version=\"1\"><AbfrageTyp>0</AbfrageTyp><Felder><Feld><Name>Note</Name>"
                        "<FieldType>52</FieldType><Size>0</Size></Feld></Felder></SevranoAbfrage>")
                    .contains(QStringLiteral("Die Spalte \"Note\" hat den Feldtyp 52")));
    EXPECT_TRUE(failure("<SevranoAbfrage version=\"1\"><AbfrageTyp>0</AbfrageTyp><Felder><Feld><Name>C</Name>"
                        "<FieldType>22</FieldType><Size>0</Size></Feld></Felder></SevranoAbfrage>")
                    .contains(QStringLiteral("\"C\"")));
    // The document breaks off inside an element.
    EXPECT_TRUE(failure("<SevranoAbfrage version=\"1\"><Titel>").startsWith(QStringLiteral("Die Abfrage-Datei ist kein gültiges XML")));

    // no "Felder", no "SubSQL", other children skipped, any document element
    const TQueryFileContent c = TQueryFile::parse(
        "<Andere version=\" 2 \"><AbfrageTyp>2</AbfrageTyp><Felder><Notiz/><Feld><Name>A</Name><FieldType>3</FieldType>"
        "<Size>0</Size></Feld></Felder><Layout>@@@</Layout></Andere>");
    // Blanks around the number are ignored.
    EXPECT_EQ(c.version, 2);
    // Notiz inside the list is passed over and does not count as a column.
    EXPECT_EQ(c.fields.size(), 1);
    EXPECT_TRUE(c.total.isEmpty());
    EXPECT_TRUE(c.layout.isEmpty());
    // A layout that is not Base64 is left empty and reported in its own field.
    EXPECT_FALSE(c.layoutError.isEmpty()); // the rest of the file is loaded
    // A negative version is accepted, and a file without a layout has no layout error.
    EXPECT_TRUE(TQueryFile::parse("<SevranoAbfrage version=\"-1\"><AbfrageTyp>0</AbfrageTyp></SevranoAbfrage>").layoutError.isEmpty());
}

TEST(QueryFile, SavingAStandardQueryWritesACopyInTheUsersFolder)
{
    QTemporaryDir tmp;
    const QString standard = tmp.filePath(QStringLiteral("MySQLStandardAbfragen"));
    const QString user = tmp.filePath(QStringLiteral("MySQLAbfragen"));
    // Only the standard folder is made here; saving has to create the user's folder and its Listen
    // subfolder itself.
    ASSERT_TRUE(QDir().mkpath(standard + QStringLiteral("/Listen")));
    const QString original = standard + QStringLiteral("/Listen/Nationen.xml");
    {
        // The block closes the file, so its content is on disk before it is read below.
        QFile f(original);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(golden(QStringLiteral("anzeige.xml")));
    }
    const QString upper = original.toUpper();
    // The part of the path below the standard folder is kept and set under the user's folder.
    EXPECT_EQ(TQueryFile::targetPath(original, standard, user), user + QStringLiteral("/Listen/Nationen.xml"));
    // A file outside the standard folder is its own target.
    EXPECT_EQ(TQueryFile::targetPath(QStringLiteral("/anders/x.xml"), standard, user), QStringLiteral("/anders/x.xml"));
    // The standard folder is recognised whatever the case of its letters.
    EXPECT_TRUE(TQueryFile::targetPath(upper, standard, user).startsWith(user));

    TQueryFileContent c = TQueryFile::read(original);
    c.title = QStringLiteral("Geändert");
    const QString written = TQueryFile::save(original, c, standard, user);
    EXPECT_EQ(written, user + QStringLiteral("/Listen/Nationen.xml"));
    EXPECT_EQ(TQueryFile::read(written).title, QStringLiteral("Geändert"));
    // The standard query must be untouched after the save.
    EXPECT_EQ(TQueryFile::read(original), TQueryFile::parse(golden(QStringLiteral("anzeige.xml"))));
    // Nothing but the finished file may remain, so a leftover working file would fail here.
    EXPECT_EQ(QDir(user + QStringLiteral("/Listen")).entryList(QDir::Files), QStringList{QStringLiteral("Nationen.xml")});

    // a folder that cannot be made fails with the path and keeps nothing half-written
    EXPECT_THROW(TQueryFile::save(original + QStringLiteral("/x.xml"), c, QString(), user), Exception);
}

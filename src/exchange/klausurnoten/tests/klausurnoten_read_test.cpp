/*
 * Checks the reading half of the exam grade import by building small workbooks in a temporary
 * directory, running the importer over them and comparing its log and pupil list. The importer
 * gets a null dm here, so nothing is transferred. The fixture supplies the German locale, the
 * directory and the log collector. The last test needs no workbook and calls the static parsers
 * directly.
 */
#include "klausurnotenfixture.h"

#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::test;

namespace {

class KlausurNotenRead : public ::testing::Test {
protected:
    // The expected log texts have a decimal comma, which TLeistung::AsString takes from the
    // default locale.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    QString xlsx(const QString& name, const std::vector<FixtureCell>& cells, int sheets = 3)
    {
        const QString path = dir.filePath(name);
        writeXlsx(path, sheets, cells);
        return path;
    }
    QTemporaryDir dir;
    // The sink keeps a pointer to this object, so it must outlive the importers, which the tests
    // create as locals.
    LogLines log;
};

TEST_F(KlausurNotenRead, ReadsRowsByTheLayoutAndReportsEveryRefusal)
{
    // Entry n lands in sheet row n + 17. The marker at index 1 picks the second grade as the one
    // under exam conditions. For Adam, Berta the text "n.e." stays out of the average: (10 + 11 +
    // 12) / 3 = 11, with 11 marked. P5 shows no such grade although its marked cell holds 6.
    const QString first = xlsx(QStringLiteral("ma.xlsx"),
        returnCells(QStringLiteral("Mathematik"),
                    {{1, QStringLiteral("P1"), QStringLiteral("Adam, Berta"), {10.0, 11.0, QStringLiteral("n.e."), 12.0}},
                     {2, QStringLiteral(" p5 "), QStringLiteral("adam, berta"), {9.0, 6.0, 7.0}},
                     {3, QString(), QStringLiteral("Leer, Kind"), {5.0}},
                     {4, QStringLiteral("P2"), QString(), {5.0}},
                     {5, QStringLiteral("P3"), QStringLiteral("Text, Nur"), {QStringLiteral("abc")}},
                     {6, QStringLiteral("Q1"), QStringLiteral("Falsch, Art"), {5.0}},
                     {7, QStringLiteral("P2"), QStringLiteral("OhneKomma"), {5.0}},
                     {8, QStringLiteral("P2"), QStringLiteral("Zwei, Kom, mas"), {5.0}},
                     {9, QStringLiteral("P2"), QStringLiteral("\"Graf, von\", Ida"), {14.0, 15.0}},
                     {10, QStringLiteral("P2"), QStringLiteral("Adam, Berta"), {3.0}}},
                    1));
    // The same pupil in capitals, with P2 already filled by entry 10 of the first workbook, so
    // this one must be refused.
    const QString second = xlsx(QStringLiteral("de.xlsx"),
        returnCells(QStringLiteral("Deutsch"),
                    {{1, QStringLiteral("P2"), QStringLiteral("ADAM, BERTA"), {1.0}}}, 0));
    KlausurNotenImport imp(nullptr, log.sink());
    imp.Run({first, dir.filePath(QStringLiteral("fehlt.xlsx")), second});

    // The whole log is compared, so order counts as well. Sheet rows 20 and 21, lacking kind or
    // name, are passed over without a line. Adam's P2 has an average but no exam grade, because
    // its marked cell is empty.
    const QStringList expected = {
        QStringLiteral("B:Arbeitsmappe \"%1\" geöffnet.").arg(first),
        QStringLiteral("P:Schüler Adam, Berta: P1 [11,00 / 11] ausgelesen."),
        QStringLiteral("P:Schüler adam, berta: P5 [07,33 / --] ausgelesen."),
        QStringLiteral("R:Bei der Verarbeitung von Zeile 22 ist ein Fehler aufgetreten:\r\n Für den Schüler Text, Nur wurde das Prüfungsfach P3 ohne Leistungen angegeben."),
        QStringLiteral("R:Bei der Verarbeitung von Zeile 23 ist ein Fehler aufgetreten:\r\n Unbekannte Kursart \"Q1\"."),
        QStringLiteral("R:Bei der Verarbeitung von Zeile 24 ist ein Fehler aufgetreten:\r\n Der Text OhneKomma entspricht nicht dem Schema \"Name, Vorname\""),
        QStringLiteral("R:Bei der Verarbeitung von Zeile 25 ist ein Fehler aufgetreten:\r\n Der Text Zwei, Kom, mas entspricht nicht dem Schema \"Name, Vorname\""),
        QStringLiteral("P:Schüler Graf, von, Ida: P2 [14,50 / 15] ausgelesen."),
        QStringLiteral("P:Schüler Adam, Berta: P2 [03,00 / --] ausgelesen."),
        QStringLiteral("B:Arbeitsmappe \"%1\" geschlossen.").arg(first),
        QStringLiteral("R:Die Datei \"%1\" kann nicht geöffnet werden: No such file or directory")
            .arg(dir.filePath(QStringLiteral("fehlt.xlsx"))),
        QStringLiteral("B:Arbeitsmappe \"%1\" geöffnet.").arg(second),
        QStringLiteral("R:Bei der Verarbeitung von Zeile 18 ist ein Fehler aufgetreten:\r\n Für den Schüler ADAM, BERTA wurden die Daten für das Prüfungsfach P2 mehrfach angegeben. Nur die erste Angabe wird verwendet."),
        QStringLiteral("B:Arbeitsmappe \"%1\" geschlossen.").arg(second),
        QStringLiteral("B:Das Importieren der Klausurnoten ist abgeschlossen."),
    };
    EXPECT_EQ(log.lines, expected);
    // Adam and Graf remain: spellings differing in case are merged, and the refused rows add no
    // pupil.
    ASSERT_EQ(imp.Schueler().Count(), 2);
    const TSchuelerData* adam = imp.Schueler().GetItem(0);
    EXPECT_EQ(adam->Leistungen[0]->Fach, QStringLiteral("Mathematik"));
    EXPECT_FALSE(adam->Leistungen[2]);
}

TEST_F(KlausurNotenRead, RefusesWorkbooksOutsideTheLayout)
{
    struct Case {
        const char* name;
        std::vector<FixtureCell> cells;
        int sheets;
        const char* red; // expected red line; null: rows read
        int pupils;
    };
    const auto rows = [](std::vector<ReturnRow> r) { return returnCells(QStringLiteral("Bio"), r, -1); };
    // Two sheets are too few, and a running number stored as text does not count as a data row. In
    // the last case counting stops at the jump from 2 to 4, so the third pupil is dropped without
    // a red line.
    const Case cases[] = {
        {"zwei.xlsx", rows({{1, QStringLiteral("P1"), QStringLiteral("A, B"), {1.0}}}), 2,
         "Die Arbeitsmappe enthält nicht genügend Tabellen.", 0},
        {"ohne.xlsx", rows({{QStringLiteral("1"), QStringLiteral("P1"), QStringLiteral("A, B"), {1.0}}}), 3,
         "Die Anzahl der Datenzeilen konnte nicht bestimmt werden. Die Tabelle entspricht nicht dem erwarteten Format.", 0},
        {"luecke.xlsx", rows({{1, QStringLiteral("P1"), QStringLiteral("A, B"), {1.0}},
                              {2, QStringLiteral("P1"), QStringLiteral("C, D"), {1.0}},
                              {4, QStringLiteral("P1"), QStringLiteral("E, F"), {1.0}}}), 3, nullptr, 2},
    };
    for (const Case& c : cases) {
        // The log belongs to the fixture and would carry lines over from the previous case; the
        // pupil list starts empty with each new importer.
        log.lines.clear();
        KlausurNotenImport imp(nullptr, log.sink());
        const QString path = xlsx(QLatin1String(c.name), c.cells, c.sheets);
        imp.Run({path});
        EXPECT_EQ(log.red(), c.red ? QStringList{QStringLiteral("R:") + QString::fromUtf8(c.red)} : QStringList()) << c.name;
        EXPECT_EQ(imp.Schueler().Count(), c.pupils) << c.name;
        // A workbook that was opened must be reported closed even when its content is refused.
        EXPECT_TRUE(log.lines.contains(QStringLiteral("B:Arbeitsmappe \"%1\" geschlossen.").arg(path))) << c.name;
    }
}

TEST_F(KlausurNotenRead, ReadsFormulaResultsAndXlsWorkbooks)
{
    std::vector<FixtureCell> cells = returnCells(QStringLiteral("Physik"), {{1, QStringLiteral("P3"), QStringLiteral("Kurz, Karl"), {}}}, 1);
    // These cells carry a formula beside its result, and the import must use the results: (8 + 12)
    // / 2 = 10, with 12 in the marked column F.
    cells.push_back({2, 18, 5, 8.0, QStringLiteral("=4+4")});
    cells.push_back({2, 18, 6, 12.0, QStringLiteral("=6*2")});
    const QString formulas = xlsx(QStringLiteral("formeln.xlsx"), cells);
    const QString xls = dir.filePath(QStringLiteral("alt.xls"));
    writeXls(xls, 3, returnCells(QStringLiteral("Chemie"), {{1, QStringLiteral("P4"), QStringLiteral("Kurz, Karl"), {6.0, 9.0}}}, 0));
    const QString text = dir.filePath(QStringLiteral("text.xls"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keine Arbeitsmappe");
    // Closing writes the buffered text to disk before the importer opens the file.
    f.close();
    KlausurNotenImport imp(nullptr, log.sink());
    imp.Run({formulas, text, xls});
    EXPECT_TRUE(log.lines.contains(QStringLiteral("P:Schüler Kurz, Karl: P3 [10,00 / 12] ausgelesen.")));
    EXPECT_TRUE(log.lines.contains(QStringLiteral("P:Schüler Kurz, Karl: P4 [07,50 / 06] ausgelesen.")));
    EXPECT_EQ(log.red(), QStringList{QStringLiteral("R:Die Datei \"%1\" ist keine Arbeitsmappe.").arg(text)});
}

TEST(KlausurNotenParts, ExamKindsAndNames)
{
    // Code 0 stands for an expected exception. Accepted kinds map to their digit plus 5, with case
    // and outer spaces ignored, so " p5 " gives 10.
    const std::pair<const char*, int> kinds[] = {{"P1", 6}, {" p5 ", 10}, {"P0", 0}, {"P6", 0}, {"P", 0}, {"P12", 0}, {"X1", 0}};
    for (const auto& [text, code] : kinds) {
        if (code)
            EXPECT_EQ(KlausurNotenImport::ParseExamKind(QLatin1String(text)), code) << text;
        else
            EXPECT_THROW(KlausurNotenImport::ParseExamKind(QLatin1String(text)), ImportException) << text;
    }
    // A null surname marks text that must be refused: both parts have to be non-empty, with
    // exactly one comma outside quotes. The quoted comma in "Graf, von" belongs to the surname,
    // and the quotes themselves are removed.
    const std::tuple<const char*, const char*, const char*> names[] = {
        {"Adam, Berta", "Adam", "Berta"}, {" \"Graf, von\" ,Ida ", "Graf, von", "Ida"}, {"Adam,", nullptr, nullptr},
        {" , Berta", nullptr, nullptr}, {"Adam Berta", nullptr, nullptr}, {"A, B, C", nullptr, nullptr}};
    for (const auto& [text, nach, vor] : names) {
        if (nach)
            EXPECT_EQ(KlausurNotenImport::SplitName(QString::fromUtf8(text)),
                      std::make_pair(QString::fromUtf8(nach), QString::fromUtf8(vor))) << text;
        else
            EXPECT_THROW(KlausurNotenImport::SplitName(QString::fromUtf8(text)), ImportException) << text;
    }
}

} // namespace

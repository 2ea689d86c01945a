/*
 * Checks barcode parsing and the import against a real database. The first test feeds codes that
 * fail at successive checks of the parser and then compares a fully parsed scan field by field.
 * The second runs several imports in a row on the same pupil, so each expectation builds on the
 * state the previous import left. Results are read back by SQL as short sorted strings, not
 * through the datasets the import writes with.
 */
#include "dm_fixture.h"
#include "exchange/scanner/scannerimport.h"
#include "exchange/scanner/tscanschueler.h"
#include "platform/dataset/boundquery.h"

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// Scans against a scratch copy of the example year group with three pupils
// of its own: 12345 and 12346 (regulation 2005), with exam rows for 12345.
class ScannerTest : public orvik::testing::DMTest {
protected:
    // A fatal assertion in the base SetUp() only leaves that function, so it has to be asked for
    // here before the database is used. The inserts bypass the datasets, hence the refresh at the
    // end.
    void SetUp() override
    {
        DMTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const auto& [nr, vogo] : {std::pair{"12345", "VOGO2016"}, {"12346", "VOGO2005"}})
            execBound(ctx.db, QStringLiteral("INSERT INTO schueler (SchuelerNr, Nachname, Vorname, VOGO) VALUES (?, 'Scan', 'Sina', ?)"),
                      {QString::fromLatin1(nr), QString::fromLatin1(vogo)});
        // Exam rows with a Kennung but no subject: the import has slots to fill, yet finds nothing
        // that needs a question.
        for (int k = 6; k <= 10; ++k)
            execBound(ctx.db, QStringLiteral("INSERT INTO pkurse (SchuelerNr, Kennung) VALUES ('12345', ?)"), {k});
        execBound(ctx.db, QStringLiteral("INSERT INTO sld (SchuelerNr, Elfer, Fach, Von, Bis) VALUES ('12345', 1, 'DE', 1, 2)"));
        dm->RefreshAllTables();
    }
    // Sorting is by text, not by number, so "10SP" comes before "6DE" in the expected strings.
    QString rows(const QString& sql) { return text(QStringLiteral("SELECT GROUP_CONCAT(x ORDER BY x SEPARATOR ' ') FROM (") + sql + QStringLiteral(") t")); }
    // Reads as Elfer, subject, type, first and last half-year: "0DE634" is an ordinary DE row of
    // type 6 for half-years 3 to 4.
    QString sld() { return rows(QStringLiteral("SELECT CONCAT(Elfer, Fach, Typ, Von, Bis) x FROM sld WHERE SchuelerNr = '12345'")); }
    QString pk() { return rows(QStringLiteral("SELECT CONCAT(Kennung, COALESCE(Fach, '-')) x FROM pkurse WHERE SchuelerNr = '12345'")); }
    QString swp() { return text(QStringLiteral("SELECT COALESCE(Schwerpunkt, '-') FROM schueler WHERE SchuelerNr = '12345'")); }
    QString parseError(const QString& code)
    {
        try {
            TScanSchueler::CreateFromBarcode(code, ctx.db);
        } catch (const Exception& e) {
            return e.message();
        }
        return QStringLiteral("ok");
    }
};

// Five choices of three characters: DEf, mAf, deb, phf, sp3. That is the minimum for a valid scan;
// cut to 12 characters it holds four choices, cut to 14 it holds four and an incomplete one.
const QString kItems = QStringLiteral("DEfmAfdebphfsp3");

TEST_F(ScannerTest, ParsesCodesAndRefusesInTheOrderOfTheChecks)
{
    // Each code is built from ten digits of pupil number, one focus digit and the choices. The
    // 14-character cut also has fewer than five choices, yet expects the length error, which pins
    // down that the leftover check comes first. The last case shows that line breaks inside the
    // number do no harm.
    const struct {
        QString code;
        const char* error;
    } cases[] = {
        {QStringLiteral("00012"), "Es konnte keine Schülernummer gefunden werden."},
        {QStringLiteral("00000999991") + kItems, "Es konnte kein Schüler mit der Nummer 0000099999 gefunden werden."},
        {QStringLiteral("00000123461") + kItems,
         "Das Einscannen von Belegungsdaten ist auf Schüler nach VOGO von 2008/2012/2014/2016 begrenzt."},
        {QStringLiteral("0000012345"), "Es konnte kein Schwerpunkt gefunden werden."},
        {QStringLiteral("00000123456") + kItems, "Das Format des Schwerpunkts ist nicht korrekt."},
        {QStringLiteral("00000123451") + kItems.left(12), "Die Prüfungsfächer sind nicht angegeben."},
        {QStringLiteral("00000123451") + kItems.left(14), "Fehler im Format. Die Anzahl der Zeichen ist nicht korrekt."},
        {QStringLiteral("00000123451") + kItems + QStringLiteral("x"), "Fehler im Format. Die Anzahl der Zeichen ist nicht korrekt."},
        {QStringLiteral("00000123451DEF") + kItems, "Das Format des Fachs ist nicht korrekt."},
        {QStringLiteral("00000123451Def") + kItems, "Der Belegungstyp ist nicht korrekt."},
        {QStringLiteral("00000123451D1f") + kItems, "Das Format des Fachs ist nicht korrekt."},
        {QStringLiteral("00000\r\n123451\n") + kItems, "ok"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseError(c.code), QString::fromUtf8(c.error)) << c.code.toStdString();

    // ENc is a sixth choice and therefore carries no exam mark.
    const TScanSchueler s = TScanSchueler::CreateFromBarcode(QStringLiteral("00000123454") + kItems + QStringLiteral("ENc"), ctx.db);
    EXPECT_EQ(s.SchuelerNr, QStringLiteral("12345"));
    EXPECT_EQ(s.Name, QStringLiteral("Sina Scan"));
    EXPECT_EQ(s.Schwerpunkt, swpNaturwissenschaftlich);
    ASSERT_EQ(s.Belegungen.size(), 6u);
    // In the mask, bit s stands for half-year s and bit 0 stays unused. The digit b is 1011,
    // half-years 1, 3 and 4, so the mask is 0b11010; c is 1100, half-years 1 and 2, so 0b00110.
    const struct {
        const char* fach;
        KursTypen typ;
        std::uint64_t semester;
        PKennungen kennung;
    } items[] = {{"DE", ktENiv, 0b11110, pkP1}, {"MA", ktGNiv3, 0b11110, pkP2}, {"DE", ktGNiv2, 0b11010, pkP3},
                 {"PH", ktGNiv2, 0b11110, pkP4}, {"SP", ktGNiv2, 0b11000, pkP5}, {"EN", ktENiv, 0b00110, pkOhne}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(s.Belegungen[i].FachKuerzel, QLatin1String(items[i].fach)) << i;
        EXPECT_EQ(s.Belegungen[i].Typ, items[i].typ) << i;
        EXPECT_EQ(s.Belegungen[i].Semester.mask(), items[i].semester) << i;
        EXPECT_EQ(s.Belegungen[i].Kennung, items[i].kennung) << i;
    }

    // A second pupil stored as 0012345 makes the printed number ambiguous.
    execBound(ctx.db, QStringLiteral("INSERT INTO schueler (SchuelerNr, Nachname) VALUES ('0012345', 'Doppel')"));
    EXPECT_EQ(parseError(QStringLiteral("00000123451") + kItems),
              QStringLiteral("Die Nummer 0000012345 konnte keinem Schüler eindeutig zugeordnet werden."));
}

TEST_F(ScannerTest, WritesChoicesAndAsksBeforeReplacing)
{
    const std::pair<int, int> r[] = {{1, 2}, {4, 4}};
    EXPECT_EQ(ScannerImport::runs(SemesterSet().include(1).include(2).include(4)), (std::vector<std::pair<int, int>>(std::begin(r), std::end(r))));
    EXPECT_TRUE(ScannerImport::runs(SemesterSet()).empty());

    const QString before = dm->SchuelerTable()->value(QStringLiteral("SchuelerNr")).toString();
    // Switched on so that the later check can tell a restored value from one the import left off.
    dm->setAllowDirectCheck(true);
    ScannerImport imp(*dm);
    QStringList asked;
    bool answer = false;
    // `answer` is captured by reference, so setting it to true further down changes the reply of
    // this same callback.
    const auto confirm = [&](const TScanSchueler&, const QString& what) {
        asked << what;
        return answer;
    };
    // Only introductory-phase rows and empty exam rows: no question.
    EXPECT_TRUE(imp.ImportScan(TScanSchueler::CreateFromBarcode(QStringLiteral("00000123452") + kItems, ctx.db), confirm));
    EXPECT_TRUE(asked.isEmpty());
    // The digit b of "deb" leaves out half-year 2, so this choice becomes two rows, 0DE611 and
    // 0DE634. The row beginning with 1 is the one from SetUp() and stays.
    EXPECT_EQ(sld(), QStringLiteral("0DE414 0DE611 0DE634 0MA514 0PH614 0SP634 1DE612"));
    EXPECT_EQ(pk(), QStringLiteral("10SP 6DE 7MA 8DE 9PH"));
    EXPECT_EQ(swp(), QStringLiteral("2"));
    EXPECT_EQ(dm->SchuelerTable()->value(QStringLiteral("SchuelerNr")).toString(), before);
    EXPECT_TRUE(dm->AllowDirectCheck());

    // Compared with the first scan, EN replaces DE as first subject, the focus is 5, and MA in two
    // capitals changes its type from 5 to 4.
    const TScanSchueler second = TScanSchueler::CreateFromBarcode(QStringLiteral("00000123455ENfMAfdebphfsp3"), ctx.db);
    EXPECT_FALSE(imp.ImportScan(second, confirm));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Fächer und Prüfungskurse")});
    EXPECT_EQ(swp(), QStringLiteral("2"));
    EXPECT_EQ(pk(), QStringLiteral("10SP 6DE 7MA 8DE 9PH"));

    answer = true;
    EXPECT_TRUE(imp.ImportScan(second, confirm));
    EXPECT_EQ(sld(), QStringLiteral("0DE611 0DE634 0EN414 0MA414 0PH614 0SP634 1DE612"));
    EXPECT_EQ(pk(), QStringLiteral("10SP 6EN 7MA 8DE 9PH"));
    EXPECT_EQ(swp(), QStringLiteral("5"));

    // A failure after the old choices were deleted leaves them in place.
    execBound(ctx.db, QStringLiteral("CREATE TRIGGER scan_fail BEFORE INSERT ON sld FOR EACH ROW "
                                     "BEGIN IF NEW.Fach = 'MA' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kaputt'; END IF; END"));
    // The reply is still yes, so the old rows are deleted and DE is already inserted when the
    // trigger refuses MA. The unchanged values below show that deletions, focus and the new DE row
    // are all undone together.
    EXPECT_THROW(imp.ImportScan(TScanSchueler::CreateFromBarcode(QStringLiteral("00000123451") + kItems, ctx.db), confirm), Exception);
    EXPECT_EQ(sld(), QStringLiteral("0DE611 0DE634 0EN414 0MA414 0PH614 0SP634 1DE612"));
    EXPECT_EQ(pk(), QStringLiteral("10SP 6EN 7MA 8DE 9PH"));
    EXPECT_EQ(swp(), QStringLiteral("5"));
    EXPECT_TRUE(dm->AllowDirectCheck());
}

} // namespace

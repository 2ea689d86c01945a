/*
 * Runs the import against a scratch database and checks what reaches the exam rows in pkurse.
 * SetUp picks two pupils, gives them a known set of rows preset to 9/9 and reloads the tables.
 * Each test then writes workbooks, calls Run and reads the rows back by SQL, so a row still at 9/9
 * was not written.
 */
#include "dm_fixture.h"
#include "klausurnotenfixture.h"
#include "platform/dataset/boundquery.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::test;

namespace {

// Transfer into a scratch copy of the example year group.
class KlausurNotenTransfer : public orvik::testing::DMTest {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        DMTest::SetUp();
        // A failed ASSERT in the base only leaves the base's own SetUp, so the failure has to be
        // tested here before the database is used.
        if (HasFatalFailure())
            return;
        // Two pupils with exam rows P1 and P5, the first also with P3.
        nrA = text(QStringLiteral("SELECT MIN(SchuelerNr) FROM schueler"));
        nrB = text(QStringLiteral("SELECT MIN(SchuelerNr) FROM schueler WHERE SchuelerNr > ?"), {nrA});
        ASSERT_NE(nrB, QStringLiteral("<none>"));
        execBound(ctx.db, QStringLiteral("DELETE FROM pkurse WHERE SchuelerNr IN (?, ?)"), {nrA, nrB});
        for (const auto& [nr, kennung] : {std::pair{nrA, 6}, {nrA, 8}, {nrA, 10}, {nrB, 6}, {nrB, 10}})
            execBound(ctx.db, QStringLiteral("INSERT INTO pkurse (SchuelerNr, Kennung) VALUES (?, ?)"), {nr, kennung});
        nameA = name(nrA);
        nameB = name(nrB);
        execBound(ctx.db, QStringLiteral("UPDATE pkurse SET KlausurAbiBed = 9, KlausurDurchschnitt = 9 "
                                         "WHERE SchuelerNr IN (?, ?)"), {nrA, nrB});
        // The SQL above went past dm, whose tables must show the new rows before the import.
        dm->RefreshAllTables();
    }
    QString name(const QString& nr)
    {
        return text(QStringLiteral("SELECT CONCAT(Nachname, ', ', Vorname) FROM schueler WHERE SchuelerNr = ?"), {nr});
    }
    // Average and exam grade as "11/12"; COALESCE spells out a missing value as NULL, so a cleared
    // field differs from the preset 9.
    QString pk(const QString& nr, int kennung)
    {
        return text(QStringLiteral("SELECT CONCAT(COALESCE(KlausurDurchschnitt, 'NULL'), '/', "
                                   "COALESCE(KlausurAbiBed, 'NULL')) FROM pkurse WHERE SchuelerNr = ? AND Kennung = ?"),
                    {nr, kennung});
    }
    QString workbook(const QString& file, const std::vector<ReturnRow>& rows, int marked)
    {
        const QString path = dir.filePath(file);
        writeXlsx(path, 3, returnCells(QStringLiteral("Fach"), rows, marked));
        return path;
    }
    QString nrA, nrB, nameA, nameB;
    QTemporaryDir dir;
    LogLines log;
};

TEST_F(KlausurNotenTransfer, WritesEachPupilsRowsAndRefusesRowByRow)
{
    // The marker picks the second grade. The first pupil gets (10 + 12) / 2 = 11 and grade 12, and
    // is found although the name is in capitals; the second pupil's 16 lies above the limit of 15.
    const QString p1 = workbook(QStringLiteral("p1.xlsx"),
                                {{1, QStringLiteral("P1"), nameA.toUpper(), {10.0, 12.0}},
                                 {2, QStringLiteral("P1"), nameB, {10.0, 16.0}},
                                 {3, QStringLiteral("P1"), QStringLiteral("Niemand, Nina"), {10.0}}},
                                1);
    // The marker on 13 has no effect for P5: the grade becomes NULL beside the average 13.5. The
    // second pupil has no P3 row, yet P5 must still be written.
    const QString p5 = workbook(QStringLiteral("p5.xlsx"),
                                {{1, QStringLiteral("P5"), nameA, {13.0, 14.0}},
                                 {2, QStringLiteral("P3"), nameB, {5.0}},
                                 {3, QStringLiteral("P5"), nameB, {4.0}}},
                                0);
    KlausurNotenImport imp(dm.get(), log.sink());
    imp.Run({p1, p5});

    EXPECT_EQ(pk(nrA, 6), QStringLiteral("11/12"));
    EXPECT_EQ(pk(nrA, 10), QStringLiteral("13.5/NULL"));
    // Refusing 16 leaves the whole row alone, so its average of 13 is not stored either.
    EXPECT_EQ(pk(nrB, 6), QStringLiteral("9/9"));
    EXPECT_EQ(pk(nrB, 10), QStringLiteral("4/NULL"));
    const QStringList n = nameB.split(QStringLiteral(", "));
    const QStringList a = nameA.toUpper().split(QStringLiteral(", "));
    // Refusals follow the order in which pupils were first read, then P1 to P5, not the order of
    // the files.
    EXPECT_EQ(log.red(),
              (QStringList{QStringLiteral("R:Die Bewertung der Klausur unter Prüfungsbedingungen muss zwischen 0 und 15 Punkten liegen."),
                           QStringLiteral("R:Für den Schüler %1, %2 konnte das Prüfungsfach P3 nicht gefunden werden.").arg(n[0], n[1]),
                           QStringLiteral("R:Der Schüler Niemand, Nina konnte in den Schülerdaten nicht gefunden werden.")}));
    EXPECT_TRUE(log.lines.contains(QStringLiteral("P:Für %1, %2 (%3) wurden folgende Daten übertragen: P1 [11,00 / 12], P5 [13,50 / --].")
                                       .arg(a[0], a[1], nrA)))
        << log.lines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(KlausurNotenTransfer, ANameOfTwoPupilsTransfersNothing)
{
    const QStringList a = nameA.split(QStringLiteral(", "));
    // Gives the second pupil the first one's name with the surname in lower case, so that a search
    // ignoring case matches both.
    execBound(ctx.db, QStringLiteral("UPDATE schueler SET Nachname = ?, Vorname = ? WHERE SchuelerNr = ?"),
              {a[0].toLower(), a[1], nrB});
    dm->RefreshAllTables();
    const QString p1 = workbook(QStringLiteral("p1.xlsx"), {{1, QStringLiteral("P1"), nameA, {10.0}}}, -1);
    KlausurNotenImport imp(dm.get(), log.sink());
    imp.Run({p1});
    EXPECT_EQ(pk(nrA, 6), QStringLiteral("9/9"));
    EXPECT_EQ(pk(nrB, 6), QStringLiteral("9/9"));
    ASSERT_EQ(log.red().size(), 1);
    EXPECT_TRUE(log.red().first().contains(QStringLiteral("passt auf 2 Schüler"))) << log.red().first().toStdString();
}

} // namespace

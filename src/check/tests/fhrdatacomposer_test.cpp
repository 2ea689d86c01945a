/*
 * Checks how a pupil's courses are read from the year group and the archive, how a result and its
 * selection are written back, and how the recalculation joins both with the calculator. Reading
 * yields one course per half-year with a mark, and writing sends the selection to the database the
 * mark came from. Tests that change rows by SQL refresh the tables before reading, and stored
 * values are checked by SQL rather than through the module.
 */
#include "fhr_fixture.h"
#include "rules/fhrcalculator.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

class FHRDataComposer : public FHRDMTest {};

TEST_F(FHRDataComposer, QualificationRowsGiveOneCoursePerHalfYearMark)
{
    TFHRKursListe kurse;
    lesen(kurse, false);
    // German over 1 to 4 (second exam subject): four courses of one row
    const int de = sldId("12001", "DE");
    for (int s = 1; s <= 4; ++s) {
        const TFHRKurs* k = kurse.Find(fkDeutsch, s);
        ASSERT_NE(k, nullptr) << s;
        EXPECT_EQ(k->Id, de);
        EXPECT_EQ(k->Kennung, pkP2);
        EXPECT_EQ(k->Typ, ktENiv);
        EXPECT_EQ(k->Aufgabenfeld, QStringLiteral("A"));
        EXPECT_EQ(k->Einbringung, ebKeine);
        EXPECT_FALSE(k->WithAblage);
    }
    // The four marks stand in the order of the half-years, as they do in the single row they come
    // from.
    EXPECT_EQ(noten(kurse, fkDeutsch), (QList<int>{9, 9, 12, 13}));
    // Latin: only the qualification row (the introductory one is left out), no exam subject
    EXPECT_EQ(noten(kurse, fkLatein), (QList<int>{8, 11, 10, 10}));
    EXPECT_EQ(kurse.Find(fkLatein, 1)->Kennung, pkOhne);
    EXPECT_EQ(kurse.Find(fkLatein, 1)->Typ, ktGNiv3);
    // art over 1 to 2: two courses with one Id, none for 3 and 4
    ASSERT_NE(kurse.Find(fkKunst, 2), nullptr);
    EXPECT_EQ(kurse.Find(fkKunst, 1)->Id, kurse.Find(fkKunst, 2)->Id);
    EXPECT_EQ(kurse.Find(fkKunst, 3), nullptr);
}

TEST_F(FHRDataComposer, RowsOfOneCategoryAndHalfYearKeepTheHigherMark)
{
    // EK and EB fall into the same category for half-year 1, so of 7 and 9 only the 9 remains,
    // with the ID of the EB row.
    exec("INSERT INTO sld (SchuelerNr, Elfer, Fach, Typ, Von, Bis, Kurs, Funktion, Leistung1) VALUES "
         "('12001', 0, 'EK', 6, 1, 1, NULL, 0, 7), ('12001', 0, 'EB', 6, 1, 1, NULL, 0, 9), "
         "('12001', 0, 'PA', 6, 1, 1, NULL, 3, 15), ('12001', 0, 'PL', 6, 1, 1, NULL, 0, NULL)");
    exec("INSERT INTO sld (SchuelerNr, Elfer, Fach, Typ, Von, Bis, Kurs, Funktion, Art, Leistung1) VALUES "
         "('12001', 0, 'PB', 6, 1, 1, NULL, 0, 1, 14)");
    TFHRKursListe kurse;
    lesen(kurse, false);
    EXPECT_EQ(noten(kurse, fkErdkunde), QList<int>{9});
    EXPECT_EQ(kurse.Find(fkErdkunde, 1)->Id, sldId("12001", "EB"));
    // function 3, a missing mark and another kind of row are not read
    EXPECT_TRUE(noten(kurse, fkPaedagogik).isEmpty());
    EXPECT_TRUE(noten(kurse, fkPhilosophie).isEmpty());
    // The pupil may have politics courses of their own, so the list need not be empty. At most one
    // course per half-year and no 14 show that the added row was left out.
    EXPECT_TRUE(noten(kurse, fkPolitik).size() <= 4);
    EXPECT_FALSE(noten(kurse, fkPolitik).contains(14));

    // equal marks: the row read first stays
    exec("UPDATE sld SET Leistung1 = 7 WHERE SchuelerNr = '12001' AND Fach = 'EB'");
    TFHRKursListe gleich;
    lesen(gleich, false);
    EXPECT_EQ(gleich.Find(fkErdkunde, 1)->Id, sldId("12001", "EK"));
}

TEST_F(FHRDataComposer, ArchiveMarksOnlyWhenAllowedAndHigher)
{
    // Against the year group's 9, 9, 12, 13 these marks cover each case: 14 is higher and wins, 5
    // is lower, the third is missing and 13 is equal. The selection 1 is stored in the archive row
    // only.
    archivKopie("12001", "DE", {14, 5, QVariant(), 13}, 1);
    fhr->RefreshAllTables();
    TFHRKursListe ohne;
    lesen(ohne, false);
    EXPECT_EQ(noten(ohne, fkDeutsch), (QList<int>{9, 9, 12, 13}));
    EXPECT_FALSE(ohne.Find(fkDeutsch, 1)->WithAblage);

    TFHRKursListe mit;
    lesen(mit, true);
    EXPECT_EQ(noten(mit, fkDeutsch), (QList<int>{14, 9, 12, 13}));
    EXPECT_TRUE(mit.Find(fkDeutsch, 1)->WithAblage);
    // The selection comes from the row that supplied the mark: the archive copy has 1 for
    // half-year 1.
    EXPECT_EQ(mit.Find(fkDeutsch, 1)->Einbringung, ebGesamt);
    // lower, missing and equal archive marks: the year group's
    for (int s : {2, 3, 4})
        EXPECT_FALSE(mit.Find(fkDeutsch, s)->WithAblage) << s;
}

TEST_F(FHRDataComposer, WriteStoresResultAndSelectionInBothDatabases)
{
    archivKopie("12001", "DE", {14, 9, 12, 13});
    archivKopie("12001", "EN", {12, 10, 13, 11});
    fhr->RefreshAllTables();
    TFHRErgebnis r;
    lesen(r.Kurse, true);
    r.Kurse.Find(fkDeutsch, 1)->Einbringung = ebGesamt;   // from the archive
    r.Kurse.Find(fkDeutsch, 2)->Einbringung = ebGesamt;   // from the year group, copy exists
    r.Kurse.Find(fkEnglisch, 1)->Einbringung = ebZusaetzlich;
    r.Kurse.Find(fkMathematik, 3)->Einbringung = ebGesamt; // no copy
    // 100 and 80 are stored as the two blocks, their sum 180 as the total, and the grade for it is
    // 2.5.
    r.LeistungEinfach = 100;
    r.LeistungZweifach = 80;
    r.Status = fhrBestanden;
    r.Fehler = QStringList{QStringLiteral("eins"), QStringLiteral("zwei")};
    TFHRDataComposer::Write(*fhr, &r);

    EXPECT_EQ(text("SELECT CONCAT_WS('|', FHRErgBlock1, FHRErgBlock2, FHRErgGesamt, FHRStatus, FHRFehler) "
                   "FROM schueler WHERE SchuelerNr = '12001'"),
              QStringLiteral("100|80|180|1|eins\nzwei"));
    EXPECT_NEAR(text("SELECT FHRDNote FROM schueler WHERE SchuelerNr = '12001'").toDouble(), 2.5, 1e-6);
    const QString sel = "SELECT CONCAT_WS('|', FHREingebr1, FHREingebr2, FHREingebr3, FHREingebr4) FROM %1sld "
                        "WHERE SchuelerNr = '12001' AND Fach = ? AND Elfer = 0";
    // German in half-year 1 was read from the archive, as 14 beats 9, so its 1 goes there and the
    // year group keeps 0. Half-year 2 is equal in both (9), counts as the year group's and is
    // marked there. The stored values are 1 for ebGesamt and 2 for ebZusaetzlich.
    EXPECT_EQ(text(sel.arg(""), {"DE"}), QStringLiteral("0|1|0|0"));
    EXPECT_EQ(text(sel.arg(ablageName + "."), {"DE"}), QStringLiteral("1|0|0|0"));
    EXPECT_EQ(text(sel.arg(""), {"EN"}), QStringLiteral("2|0|0|0"));
    EXPECT_EQ(text(sel.arg(ablageName + "."), {"EN"}), QStringLiteral("0|0|0|0"));
    EXPECT_EQ(text(sel.arg(""), {"MA"}), QStringLiteral("0|0|1|0"));
    // the selection reads back as written
    TFHRKursListe zurueck;
    lesen(zurueck, true);
    EXPECT_EQ(zurueck.Find(fkDeutsch, 1)->Einbringung, ebGesamt);
    EXPECT_TRUE(zurueck.Find(fkDeutsch, 1)->WithAblage);
    EXPECT_EQ(zurueck.Find(fkDeutsch, 2)->Einbringung, ebGesamt);
    EXPECT_EQ(zurueck.Find(fkEnglisch, 1)->Einbringung, ebZusaetzlich);
    EXPECT_FALSE(dm->DisableEvents());

    // a reset result clears every mark it lists
    TFHRErgebnis leer;
    leer.Kurse.Assign(&zurueck);
    leer.Reset();
    TFHRDataComposer::Write(*fhr, &leer);
    EXPECT_EQ(number("SELECT SUM(FHREingebr1 + FHREingebr2 + FHREingebr3 + FHREingebr4) FROM sld "
                     "WHERE SchuelerNr = '12001'"),
              0);
    // No pupil is named here, since the archive holds only the two rows copied above.
    EXPECT_EQ(number("SELECT SUM(FHREingebr1) FROM " + ablageName + ".sld"), 0);
}

TEST_F(FHRDataComposer, UnknownPupilReadsAndWritesNothing)
{
    // With the checks off the pupil's course rows stay behind. The test needs them: reading must
    // give nothing although courses exist, and the write below has a real row it could mark.
    exec("SET FOREIGN_KEY_CHECKS = 0");
    exec("DELETE FROM schueler WHERE SchuelerNr = '12001'");
    exec("SET FOREIGN_KEY_CHECKS = 1");
    fhr->RefreshAllTables();
    TFHRErgebnis r;
    lesen(r.Kurse, true);
    EXPECT_EQ(r.Kurse.Count(), 0);
    // The course is built by hand with the ID of an existing row, as reading returned none. The
    // mark must still not be stored, because the pupil is unknown.
    auto k = std::make_unique<TFHRKurs>();
    k->Id = sldId("12001", "DE");
    k->Sem = 1;
    k->Einbringung = ebGesamt;
    r.Kurse.Add(std::move(k));
    r.Status = fhrBestanden;
    TFHRDataComposer::Write(*fhr, &r);
    EXPECT_EQ(number("SELECT FHREingebr1 FROM sld WHERE SchuelerNr = '12001' AND Fach = 'DE' AND Elfer = 0"), 0);
    // A missing list or result is an error and throws, unlike an unknown pupil, which is passed
    // over silently.
    EXPECT_THROW(TFHRDataComposer::Read(*fhr, nullptr, false), Exception);
    EXPECT_THROW(TFHRDataComposer::Write(*fhr, nullptr), Exception);
}

TEST_F(FHRDataComposer, RecalculationStoresTheBestOfTheThreePairs)
{
    // Plants an old selection that the recalculation has to discard. The last expectation of this
    // test looks for the value 2 again.
    exec("UPDATE sld SET FHREingebr4 = 2 WHERE SchuelerNr = '12001' AND Fach IN ('DE', 'BI') AND Elfer = 0");
    dm->RefreshAllTables();
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12001")));
    BerechneFHRFuerSchueler(*fhr);

    // the same search on the list as read
    TFHRKursListe kurse;
    lesen(kurse, true);
    // The planted selection was read with the list and has to go before the search, as it would
    // otherwise be part of the starting point.
    kurse.EinbringungenLoeschen();
    TFHRCalculator c(kurse);
    // One calculator runs through all three pairs of consecutive half-years, and its best result
    // is read only after the last one. The stored values must equal that result.
    for (SemesterSet paar : {SemesterSet{1, 2}, SemesterSet{2, 3}, SemesterSet{3, 4}}) {
        c.Semester = paar;
        c.Execute(true);
    }
    const TFHRErgebnis& b = c.BestesErgebnis;
    ASSERT_EQ(b.Status, fhrBestanden);
    EXPECT_EQ(number("SELECT FHRStatus FROM schueler WHERE SchuelerNr = '12001'"), int(fhrBestanden));
    EXPECT_EQ(number("SELECT FHRErgGesamt FROM schueler WHERE SchuelerNr = '12001'"), b.GesamtLeistung());
    EXPECT_EQ(number("SELECT FHRErgBlock1 FROM schueler WHERE SchuelerNr = '12001'"), b.LeistungEinfach);
    EXPECT_NEAR(text("SELECT FHRDNote FROM schueler WHERE SchuelerNr = '12001'").toDouble(), b.Durchschnittsnote(),
                1e-6);
    int gezaehlt = 0;
    for (const auto& k : b.Kurse)
        gezaehlt += k->Einbringung == ebGesamt ? 1 : 0;
    EXPECT_EQ(gezaehlt, 15);
    // In MySQL a comparison gives 1 or 0, so the sum counts the entries that are exactly 1.
    // Additional courses, stored as 2, are not counted. The sum must be the same 15 as in the
    // calculated list.
    EXPECT_EQ(number("SELECT SUM((FHREingebr1 = 1) + (FHREingebr2 = 1) + (FHREingebr3 = 1) + (FHREingebr4 = 1)) "
                     "FROM sld WHERE SchuelerNr = '12001'"),
              gezaehlt);
    // the stored selection was discarded
    EXPECT_EQ(number("SELECT COUNT(*) FROM sld WHERE SchuelerNr = '12001' AND FHREingebr4 = 2"), 0);
}

TEST_F(FHRDataComposer, EmptyEveningSchoolResultClearsTheStoredSelection)
{
    // The rule settings were registered by pointer in the fixture, so the type of school can be
    // changed here after set-up.
    regeln.Schulart = saAbendGymnasium;
    // Marks of 0 in every half-year leave nothing to count, while an old selection, a passed
    // status and a total of 200 are stored. All three have to be overwritten by the empty result.
    exec("UPDATE sld SET Leistung1 = 0, Leistung2 = 0, Leistung3 = 0, Leistung4 = 0, FHREingebr1 = 1 "
         "WHERE SchuelerNr = '12001'");
    exec("UPDATE schueler SET FHRStatus = 1, FHRErgGesamt = 200 WHERE SchuelerNr = '12001'");
    dm->RefreshAllTables();
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12001")));
    BerechneFHRFuerSchueler(*fhr);
    EXPECT_EQ(number("SELECT FHRStatus FROM schueler WHERE SchuelerNr = '12001'"), int(fhrUnbekannt));
    EXPECT_EQ(number("SELECT FHRErgGesamt FROM schueler WHERE SchuelerNr = '12001'"), 0);
    // The UPDATE above marked all of the pupil's rows, also those that are not read as courses.
    // Only the qualification rows with function 0 or 5 are expected to be cleared.
    EXPECT_EQ(number("SELECT SUM(FHREingebr1) FROM sld WHERE SchuelerNr = '12001' AND Elfer = 0 AND Funktion IN (0, 5)"),
              0);
}

TEST_F(FHRDataComposer, WholeRecalculationInOneUnitOfWork)
{
    ZaehlenderFortschritt fs;
    BerechneFHRFuerAlleSchueler(*fhr, &fs);
    const int schueler = dm->SchuelerTable()->recordCount();
    EXPECT_EQ(fs.max, schueler);
    EXPECT_EQ(fs.schritte, schueler);
    // The recalculation goes through the whole year group, yet the module must stand on the same
    // pupil afterwards.
    EXPECT_EQ(dm->SchuelerTable()->value("SchuelerNr").toString(), QStringLiteral("12001"));
    const int bestanden = number("SELECT COUNT(*) FROM schueler WHERE FHRStatus = 1");
    EXPECT_GT(bestanden, 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM schueler WHERE FHRStatus = 0"), 0);

    // a pupil that fails undoes all and is named
    exec("UPDATE schueler SET FHRStatus = 0, FHRErgGesamt = NULL");
    exec("UPDATE schueler SET VOGO = 'VOGO1999' WHERE SchuelerNr = '12004'");
    dm->RefreshAllTables();
    try {
        // The progress object is optional, and null is accepted. The rules entered for 12004 make
        // this pupil fail, and the message has to begin with the pupil's number.
        BerechneFHRFuerAlleSchueler(*fhr, nullptr);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Schüler 12004: "))) << e.message().toStdString();
    }
    // Status and total are unchanged for the whole year group, including pupils calculated before
    // the failure. The table's controls must also be enabled after the exception.
    EXPECT_EQ(number("SELECT COUNT(*) FROM schueler WHERE FHRStatus <> 0 OR FHRErgGesamt IS NOT NULL"), 0);
    EXPECT_FALSE(dm->SchuelerTable()->controlsDisabled());
}

} // namespace

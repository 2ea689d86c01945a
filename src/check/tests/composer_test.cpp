/*
 * Changes rows of the example year group by SQL, runs the check for one pupil and compares the
 * error text stored with the pupil exactly, or by a part of it where the rest is open. The SQL has
 * to come before the module is opened at a time point, so each call of pruefe opens it again.
 * Changes add up within a test, and several tests rely on that to show which of two faults is
 * reported. The last test class instead compares complete result rows between runs that reuse the
 * composed courses and runs that compose them afresh.
 */
#include "checkdm_fixture.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

// The composers' rules seen through the stored error text of one pupil.
class ComposerTest : public CheckDMTest {
protected:
    // Opens the module anew on each call, so that SQL run since the last call is seen, and returns
    // the text read back from the pupil's row rather than a return value of the check. A test can
    // therefore call it repeatedly with another time point or after a further change.
    QString pruefe(const QString& nr, int zeitpunkt)
    {
        oeffnen(zeitpunkt);
        dm->EinSchuelerCheck(nr, false, 36);
        return schueler(nr, "Fehlertext").toString();
    }
};

TEST_F(ComposerTest, LanguagesFillTheFourSlotsByStartYear)
{
    // 12001 has English from year 5 (slot 5) and a second language from year 6 (slot 7)
    sql("INSERT INTO sprachen (SchuelerNr, Von, Bis, Fach, Typ) VALUES ('12001', 5, 10, 'EN', 1), ('12001', 5, 10, 'EN', 1)");
    // Neither the repeated EN rows nor this late start in year 12 brings a language error. The
    // message appears only once the LA row from year 5 is added below.
    sql("INSERT INTO sprachen (SchuelerNr, Von, Bis, Fach, Typ) VALUES ('12001', 12, 13, 'SN', 0)");
    EXPECT_FALSE(pruefe(QStringLiteral("12001"), zpSem1).startsWith(QStringLiteral("Fremdsprache")));
    sql("INSERT INTO sprachen (SchuelerNr, Von, Bis, Fach, Typ) VALUES ('12001', 5, 10, 'LA', 1)");
    EXPECT_EQ(pruefe(QStringLiteral("12001"), zpSem1),
              QStringLiteral("Fremdsprache LA kann nicht zugeordnet werden, da alle Sprachen bereits belegt sind.."));
}

TEST_F(ComposerTest, LanguageThatIsNoForeignLanguage)
{
    // Only the subject is exchanged, so years and type stay those of a valid language row and the
    // subject alone causes the message.
    sql("UPDATE sprachen SET Fach = 'MA' WHERE SchuelerNr = '12001' AND Fach = 'EN'");
    EXPECT_EQ(pruefe(QStringLiteral("12001"), zpSem1),
              QStringLiteral("Fach MA ist bei den Sprach-Informationen aufgeführt. MA ist keine Fremdsprache."));
}

TEST_F(ComposerTest, SingleWishStandsForTheCourseUpToTheChoices)
{
    // The course has to be read before the next statement sets it to NULL. It then serves as the
    // wish.
    const QString kurs = wert("SELECT Kurs FROM sld WHERE SchuelerNr = '12004' AND Fach = 'MA' AND Elfer = 0").toString();
    sql("UPDATE sld SET Kurs = NULL, Wunsch1 = ? WHERE SchuelerNr = '12004' AND Fach = 'MA' AND Elfer = 0", {kurs});
    EXPECT_FALSE(pruefe(QStringLiteral("12004"), zpWahlen).contains(QStringLiteral("kein Kurs")));
    // The same course as first and second wish still counts as a choice at zpWahlen. At zpKurse
    // wishes no longer stand in for the course, and the same row fails.
    sql("UPDATE sld SET Wunsch2 = ? WHERE SchuelerNr = '12004' AND Fach = 'MA' AND Elfer = 0", {kurs});
    EXPECT_FALSE(pruefe(QStringLiteral("12004"), zpWahlen).contains(QStringLiteral("kein Kurs")));
    EXPECT_EQ(pruefe(QStringLiteral("12004"), zpKurse), QStringLiteral("Es wurde kein Kurs für die MA-Wahl eingetragen."));
}

TEST_F(ComposerTest, CourseThatDoesNotExist)
{
    // The check of foreign keys is off for this one update, so that the row can name a course that
    // is missing from the course table. It goes on again before the module reads the row.
    sql("SET FOREIGN_KEY_CHECKS = 0");
    sql("UPDATE sld SET Kurs = 'XX9' WHERE SchuelerNr = '12004' AND Fach = 'MA' AND Elfer = 0");
    sql("SET FOREIGN_KEY_CHECKS = 1");
    EXPECT_EQ(pruefe(QStringLiteral("12004"), zpSem1), QStringLiteral("Der Kurs XX9 existiert nicht.."));
}

TEST_F(ComposerTest, MissingMarkOfAGradedHalfYear)
{
    // The expected message names the course, not the subject, so the course is looked up from the
    // data.
    const QString kurs = wert("SELECT Kurs FROM sld WHERE SchuelerNr = '12004' AND Fach = 'DE' AND Elfer = 0").toString();
    sql("UPDATE sld SET Leistung2 = NULL WHERE SchuelerNr = '12004' AND Fach = 'DE' AND Elfer = 0");
    // half-year 2 is graded from time point 13 on
    EXPECT_FALSE(pruefe(QStringLiteral("12004"), zp13erKurse).contains(QStringLiteral("keine Note")));
    EXPECT_EQ(pruefe(QStringLiteral("12004"), zpSem2),
              QStringLiteral("Für Halbjahr 2 wurde im Kurs %1 keine Note eingetragen.").arg(kurs));
}

TEST_F(ComposerTest, OralExamDateMissingFailsOnlyUnderTheRulesOf2002)
{
    // Both pupils get the same state, admitted and without any exam date. 12001 keeps its rules
    // and must pass this point, which shows that the missing date alone is no error under every
    // set of rules.
    sql("UPDATE schueler SET Zugelassen = 1 WHERE SchuelerNr IN ('12001', '12042')");
    sql("UPDATE pkurse SET TagZeitRaum = NULL WHERE SchuelerNr IN ('12001', '12042')");
    EXPECT_FALSE(pruefe(QStringLiteral("12001"), zpFreiwilligeP).contains(QStringLiteral("festgelegt")));
    // 12042 under the 2002 rules: LK1, LK2, P3 written, P4 oral with a result
    sql("UPDATE schueler SET VOGO = 'VOGO2002' WHERE SchuelerNr = '12042'");
    // This delete has to precede the shift by 6 below. Kinds 6 to 9 become 0 to 3, while a
    // remaining 10 would become 4 and stay as an extra exam.
    sql("DELETE FROM pkurse WHERE SchuelerNr = '12042' AND Kennung > 9");
    sql("UPDATE pkurse SET Kennung = Kennung - 6 WHERE SchuelerNr = '12042'");
    // Kind 3 is the former kind 9 after the shift, the fourth exam subject. It gets an oral result
    // but still has no date.
    sql("UPDATE pkurse SET Mdl = 11 WHERE SchuelerNr = '12042' AND Kennung = 3");
    EXPECT_EQ(pruefe(QStringLiteral("12042"), zpFreiwilligeP),
              QStringLiteral("Für die P4-Prüfung wurde kein Zeitpunkt festgelegt."));
}

TEST_F(ComposerTest, MissingExamSubjectAndSpecialLearningAchievement)
{
    sql("UPDATE pkurse SET Fach = NULL WHERE SchuelerNr = '12001' AND Kennung = 8");
    EXPECT_EQ(pruefe(QStringLiteral("12001"), zpSem1), QStringLiteral("Es wurde kein Fach als 3. Prüfungsfach angegeben."));
    // The third exam subject is still missing from the step before. The message about the special
    // learning achievement must nevertheless be the one stored, so this also fixes which of the
    // two faults is reported.
    sql("UPDATE schueler SET BesondLL = 1, BLLFach = NULL WHERE SchuelerNr = '12001'");
    EXPECT_EQ(pruefe(QStringLiteral("12001"), zpSem1),
              QStringLiteral("Es wurde kein Fach für die besondere Lernleistung angegeben."));
}

TEST_F(ComposerTest, IntroductoryPhaseMarks)
{
    // The tests that expect messages about marks before the qualification phase set Versetzt11 to
    // 0 first. The row changed next is the one with Elfer = 1, since a subject can also have a
    // qualification row.
    sql("UPDATE schueler SET Versetzt11 = 0 WHERE SchuelerNr = '12001'");
    sql("UPDATE sld SET Leistung1 = NULL WHERE SchuelerNr = '12001' AND Fach = 'SP' AND Elfer = 1");
    // the first half-year's marks count from time point 4 on
    EXPECT_FALSE(pruefe(QStringLiteral("12001"), zp11Kurse).contains(QStringLiteral("Benotung")));
    EXPECT_EQ(pruefe(QStringLiteral("12001"), zp111), QStringLiteral("Benotung des 1. Kurshalbjahr in Fach SP fehlt."));
    // A missing mark is stored with the code for wrong data, the same code that impossible marks
    // get further down.
    EXPECT_EQ(schueler("12001", "Fehlercode").toInt(), int(fcFalscheDaten));
}

TEST_F(ComposerTest, PreliminaryCourseMarks)
{
    sql("UPDATE schueler SET Versetzt11 = 0 WHERE SchuelerNr = '12043'");
    // Preliminary courses have a table of their own. The second half-year's mark is already
    // required at zp11Wahlen.
    sql("UPDATE leistvorkurse SET Leistung2 = NULL WHERE SchuelerNr = '12043' AND Fach = 'DE'");
    EXPECT_EQ(pruefe(QStringLiteral("12043"), zp11Wahlen),
              QStringLiteral("Benotung des 2. Kurshalbjahr im Vorkurs in Fach DE fehlt."));
}

TEST_F(ComposerTest, StoredImpossibleMarksAreDataErrors)
{
    // written by another program or an import, past the record rules
    struct Fall {
        const char* nr;
        // A single statement that stores the bad value. It is also the trace text, so a failing
        // case shows what was changed.
        const char* aenderung;
        // The time point has to be late enough for the changed mark to count: a mark of half-year
        // 2 is tried at zpSem2, a written exam mark at zpKlausurNoten.
        int zeitpunkt;
        QString text;
    };
    // The cases run in this order on one database without a reset. 12001 comes twice: its DE mark
    // 16 from the first case is still stored when the introductory case runs at zp111, where the
    // expected text names half-year 1. A new case for a pupil already used must therefore not be
    // hidden by the earlier change. Where the value lies next to a limit, it is the first one
    // outside: 16 and -1 for points, 7 and 0 for grades.
    const Fall faelle[] = {
        {"12001", "UPDATE sld SET Leistung2 = 16 WHERE SchuelerNr = '12001' AND Fach = 'DE' AND Elfer = 0", zpSem2,
         QStringLiteral("Die Note 16 im Fach DE (Halbjahr 2) liegt nicht im Bereich von 0 bis 15.")},
        {"12002", "UPDATE sld SET Leistung1 = -1 WHERE SchuelerNr = '12002' AND Fach = 'SF' AND Elfer = 0", zpSem1,
         QStringLiteral("Die Note -1 im Fach SF (Halbjahr 1) liegt nicht im Bereich von 0 bis 15.")},
        {"12003", "UPDATE pkurse SET Klausur = 30000 WHERE SchuelerNr = '12003' AND Kennung = 6", zpKlausurNoten,
         QStringLiteral("Die Note 30000 im Fach BI (schriftliche Prüfung P1) liegt nicht im Bereich von 0 bis 15.")},
        {"12004", "UPDATE pkurse SET Mdl = -4 WHERE SchuelerNr = '12004' AND Kennung = 10", zpAbgeschlossen,
         QStringLiteral("Die Note -4 im Fach GE (mündliche Prüfung P5) liegt nicht im Bereich von 0 bis 15.")},
        // the introductory phase: points under the 2016 rules, grades under the 2014 rules
        {"12001", "UPDATE leistg11 SET Leistung1 = 16 WHERE SchuelerNr = '12001' AND Fach = 'DE'", zp111,
         QStringLiteral("Die Note 16 im Fach DE (Halbjahr 1) liegt nicht im Bereich von 0 bis 15.")},
        {"12039", "UPDATE leistg11 SET Leistung1 = 7 WHERE SchuelerNr = '12039' AND Fach = 'DE'", zp111,
         QStringLiteral("Die Note 7 im Fach DE (Halbjahr 1) liegt nicht im Bereich von 1 bis 6.")},
        {"12043", "UPDATE leistvorkurse SET Leistung1 = 0 WHERE SchuelerNr = '12043' AND Fach = 'MA'", zp11Wahlen,
         QStringLiteral("Die Note 0 im Fach MA (Vorkurs, Halbjahr 1) liegt nicht im Bereich von 1 bis 6.")},
        // a second row of one exam kind
        {"12005", "INSERT INTO pkurse (SchuelerNr, Kennung, KursTyp, Fach, Klausur) VALUES ('12005', 9, 5, 'PO', 9)",
         zpSem1, QStringLiteral("Für 4. Prüfungsfach sind mehrere Prüfungsangaben gespeichert.")},
    };
    // These are the three pupils whose cases change marks of the introductory phase or of the
    // preliminary courses.
    sql("UPDATE schueler SET Versetzt11 = 0 WHERE SchuelerNr IN ('12001', '12039', '12043')");
    sql("UPDATE schueler SET Zugelassen = 1");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.aenderung);
        sql(QString::fromUtf8(f.aenderung));
        EXPECT_EQ(pruefe(QString::fromLatin1(f.nr), f.zeitpunkt), f.text);
        EXPECT_EQ(schueler(QString::fromLatin1(f.nr), "Fehlercode").toInt(), int(fcFalscheDaten));
    }
}

} // namespace

namespace {

TEST_F(ComposerTest, SportExamSubjectWithCertificateNeedsASubstitute)
{
    // 12005: sport moved to the fifth exam subject, exempt in the first half-year
    sql("UPDATE pkurse SET Fach = 'EN' WHERE SchuelerNr = '12005' AND Kennung = 9");
    // With kind 9 changed to EN first, sport stands only once among the exam subjects, as kind 10.
    sql("UPDATE pkurse SET Fach = 'SP' WHERE SchuelerNr = '12005' AND Kennung = 10");
    sql("UPDATE schueler SET SPBefreit1 = 1 WHERE SchuelerNr = '12005'");
    EXPECT_EQ(pruefe(QStringLiteral("12005"), zpSem1),
              QStringLiteral("Sport ist Prüfungsfach. Es liegt ein Attest aber kein Ersatzfach vor.."));
    // with a substitute the evaluation runs with it, and its failures say so
    sql("UPDATE pkurse SET Fach = 'GE' WHERE SchuelerNr = '12005' AND Kennung = 11");
    // Only the prefix is compared. The evaluation is expected to fail with the substitute too, but
    // which rule fails is left open.
    EXPECT_TRUE(pruefe(QStringLiteral("12005"), zpSem1).startsWith(QStringLiteral("P-Ersatz: ")))
        << schueler("12005", "Fehlertext").toString().toStdString();
}

} // namespace

namespace {

// The courses of a pupil's runs are made once and again: a second subject
// set on a choice row between two runs (as the valence optimisation writes
// it) must reach the next run as when every run composes afresh.
class KursVorlageTest : public ComposerTest {
protected:
    // the stored results of 12001 at 11 over every number of counted courses
    QStringList ergebnisse(bool vorlage, bool umstellen)
    {
        // Returns one line for each stored number of counted courses, ordered by that number, then
        // the pupil's error text and chosen number. Two results can therefore be compared as
        // lists. With umstellen the second subject is set between two runs, with vorlage the
        // composed courses are reused.
        oeffnen(zpSem1);
        dm->setzeVorlageNutzen(vorlage);
        bool umgestellt = false;
        // The hook changes the table the check is holding, in the middle of one check, which SQL
        // before the opening could not do. It captures local variables by reference, so it has to
        // be removed before this method returns.
        ctx.zwischenLaeufen = [&] {
            if (!umstellen || umgestellt)
                return;
            // The change is made once, at the first call between two runs. Later calls return at
            // once, so the runs after it share the same state.
            umgestellt = true;
            TCheckTabelle& sld = dm->Daten().sld;
            for (int i : sld.zeilenVon(QStringLiteral("12001")))
                if (sld.zeile(i).value(QStringLiteral("Kurs")).toString() == QLatin1String("DE2"))
                    for (int s = 1; s <= 4; ++s)
                        sld.setze(i, QStringLiteral("PVFach%1").arg(s), QStringLiteral("KU"));
        };
        dm->EinSchuelerCheck(QStringLiteral("12001"), false, 0);
        ctx.zwischenLaeufen = nullptr;
        // Fails if the change was asked for but never made, because the hook was not called or was
        // removed. Without this the comparison could pass on unchanged data.
        EXPECT_TRUE(umgestellt || !umstellen);
        QStringList out;
        QSqlQuery q(ctx.db);
        q.exec(QStringLiteral("SELECT KurseEingebracht, Block1, Block2, Fehlercode, Fehlertext FROM schueler_punkte "
                              "WHERE SchuelerNr = '12001' ORDER BY KurseEingebracht"));
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toString());
        out << schueler(QStringLiteral("12001"), "Fehlertext").toString()
            << schueler(QStringLiteral("12001"), "kurse_eingebracht").toString();
        return out;
    }
};

TEST_F(KursVorlageTest, SecondSubjectSetBetweenRunsReachesTheNextRun)
{
    // German as art, not countable
    sql(QStringLiteral("INSERT INTO valenzen (KursID, Fach, Anfang, Ende, SortKey, Verwend1, Verwend2, Verwend3, "
                       "Verwend4) SELECT ID, 'KU', 1, 4, 'test', ?, ?, ?, ? FROM kurse WHERE Kuerzel = 'DE2'"),
        {int(vwNichtAnrechenbar), int(vwNichtAnrechenbar), int(vwNichtAnrechenbar), int(vwNichtAnrechenbar)});
    // The INSERT takes its row from a SELECT and adds nothing, without an error, when the course
    // is missing. The count proves that the valence exists.
    ASSERT_EQ(wert("SELECT COUNT(*) FROM valenzen WHERE SortKey = 'test'").toInt(), 1);
    ASSERT_EQ(wert("SELECT COUNT(*) FROM sld WHERE SchuelerNr = '12001' AND Kurs = 'DE2'").toInt(), 1);
    // CREATE TABLE with SELECT copies columns and rows but no keys. That is enough, as the copies
    // only serve as the source for putting the rows back.
    const QString sicher = QStringLiteral("CREATE TABLE sicher_%1 SELECT * FROM %1");
    for (const char* t : {"schueler", "schueler_punkte", "sld", "sprachen", "pkurse"})
        sql(sicher.arg(QLatin1String(t)));
    const auto zurueck = [&] {
        // With the checks off, deleting the pupils is neither refused nor passed on to dependent
        // tables, and the tables can be refilled in any order.
        sql("SET SESSION foreign_key_checks = 0");
        for (const char* t : {"schueler", "schueler_punkte", "sld", "sprachen", "pkurse"}) {
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
            sql(QStringLiteral("INSERT INTO %1 SELECT * FROM sicher_%1").arg(QLatin1String(t)));
        }
        sql("SET SESSION foreign_key_checks = 1");
    };
    // Three checks from the same starting rows: reused courses without the change, fresh courses
    // with it, reused courses with it. The rows are put back in between because each check stores
    // its results.
    const QStringList ohne = ergebnisse(true, false);
    zurueck();
    const QStringList frisch = ergebnisse(false, true);
    zurueck();
    const QStringList gemerkt = ergebnisse(true, true);
    // the second subject changes the results of the later runs
    EXPECT_NE(ohne, frisch);
    // This equality means something only together with the inequality above: if the second subject
    // had no effect, courses that missed the change would agree as well.
    EXPECT_EQ(frisch, gemerkt);
}

} // namespace

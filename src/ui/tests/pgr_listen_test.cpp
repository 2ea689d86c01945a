/*
 * Checks the reports behind the exam-group lists without a dialog. Each test prepares a report
 * with Vorbereiten, turns its rows into semicolon-separated strings with anzeige(), and compares
 * them with a golden file, with single columns or with a separate SQL count. Where special exam
 * forms matter, ersatzEinrichten() changes the data first and must run before Vorbereiten. Values
 * such as IstMuendlich are read from the report afterwards and belong to its latest preparation.
 */
#include "kurslisten_fixture.h"

#include "data/abiquery.h"
#include "data/multiquery.h"
#include "domain/abitypes.h"
#include "reports/pgranzlistereport.h"
#include "reports/pgrlistereport.h"

namespace orvik::testing {
namespace {

class PGRListen : public KurslistenTest {
protected:
    // 12012's sport becomes the fifth exam subject; both pupils get a
    // substitute exam subject in English, 12029 a P4 of the old kind.
    void ersatzEinrichten()
    {
        // IF chooses per row, so one statement sets both: the row with Kennung 6 becomes GE with
        // type 5, the one with Kennung 10 becomes SP with type 4.
        exec(QStringLiteral("UPDATE pkurse SET Fach = IF(Kennung = 6, 'GE', 'SP'), KursTyp = IF(Kennung = 6, 5, 4) WHERE SchuelerNr = '12012' AND Kennung IN (6, 10)"));
        exec(QStringLiteral("UPDATE pkurse SET Fach = 'EN', KursTyp = 5, PGR = 'EN1' WHERE Kennung = 11 AND SchuelerNr IN ('12012', '12029')"));
        exec(QStringLiteral("UPDATE pkurse SET Kennung = 3 WHERE SchuelerNr = '12029' AND Kennung = 9"));
        exec(QStringLiteral("UPDATE sld SET PVFach2 = 'PH' WHERE SchuelerNr = '12012' AND Kurs = 'DE1' AND Elfer = 0"));
    }
    // An empty group name stands for all groups.
    QStringList liste(TPGRListeReport& r, const QString& gruppe, bool ersatz, bool nurLKP3 = false)
    {
        return anzeige(r.Vorbereiten(gruppe, nurLKP3, pgrlAbiturSpalten, {}, ersatz), felder);
    }
    // The order matters, because the tests address columns by position: 2 is KennungsText, 5 is
    // HJ2, 8 KlausurText, 9 MdlPruefungsArtText and 10 MdlText.
    const QStringList felder{"SchuelerNr", "PGR", "KennungsText", "KomplettName", "HJ1", "HJ2", "HJ3", "HJ4",
                             "KlausurText", "MdlPruefungsArtText", "MdlText", "PrueferName"};
};

TEST_F(PGRListen, ExamGroupListEqualsTheGoldenFile)
{
    // Runs on the unchanged fixture data, without ersatzEinrichten().
    TPGRListeReport r(ctx.db, filterBedingung());
    golden(QStringLiteral("pgrliste_alle.txt"), liste(r, {}, true));
}

TEST_F(PGRListen, OralOnlyRowsSubstitutesAndCreditedGrades)
{
    ersatzEinrichten();
    TPGRListeReport r(ctx.db, filterBedingung());
    const QStringList alle = liste(r, {}, true);
    auto zeile = [&](const char* nr, const char* kennung) {
        // Anchors the pupil number at the start, skips the PGR column and compares the third one.
        // Exactly one row must match. If none does, value() yields empty texts, so the checks
        // below fail without reading out of range.
        const QStringList z = alle.filter(QRegularExpression(QStringLiteral("^%1;[^;]*;%2;").arg(QLatin1String(nr), QLatin1String(kennung))));
        EXPECT_EQ(z.size(), 1) << nr << kennung << "\n" << alle.join(u'\n').toStdString();
        return z.value(0).split(u';');
    };
    // a P4 of the old kind: no written result, oral
    QStringList p4 = zeile("12029", "P4");
    EXPECT_EQ(p4.value(8), QStringLiteral("-"));
    EXPECT_EQ(p4.value(9), QStringLiteral("JA"));
    // a substitute is oral-only only for a pupil whose sport is the fifth exam subject
    QStringList e1 = zeile("12012", "PE");
    EXPECT_EQ(e1.value(8), QStringLiteral("-"));
    EXPECT_EQ(e1.value(9), QStringLiteral("JA"));
    QStringList e2 = zeile("12029", "PE");
    // The counterpart to 12012: the written result is empty instead of "-", because this
    // substitute is not oral-only.
    EXPECT_EQ(e2.value(8), QString());
    EXPECT_EQ(e2.value(9), QStringLiteral("-"));
    EXPECT_EQ(e2.value(10), QStringLiteral("-"));
    // the sport exam subject: the practical grade after the written one
    QStringList sp = zeile("12012", "P5");
    EXPECT_TRUE(sp.value(8).startsWith(QStringLiteral("-/"))) << sp.join(u';').toStdString();
    // a grade credited to another subject
    QStringList de = zeile("12012", "P3");
    EXPECT_TRUE(de.value(5).endsWith(QStringLiteral("(PH)"))) << de.join(u';').toStdString();
    // "(PH)" takes four characters, which leaves two for the grade itself.
    EXPECT_EQ(de.value(5).size(), 6);
    // without substitutes
    const QStringList ohne = liste(r, {}, false);
    EXPECT_TRUE(ohne.filter(QStringLiteral(";PE;")).isEmpty());
    EXPECT_TRUE(ohne.filter(QStringLiteral(";P4E;")).isEmpty());
    // Exactly two rows fewer: one substitute each for 12012 and 12029.
    EXPECT_EQ(ohne.size(), alle.size() - 2);
    // only eNiv courses and P4
    for (const QString& z : liste(r, {}, true, true))
        EXPECT_TRUE(QStringList({"P1", "P2", "P3", "P4"}).contains(z.section(u';', 2, 2))) << z.toStdString();
}

TEST_F(PGRListen, OneGroupIsABoundValue)
{
    TPGRListeReport r(ctx.db, filterBedingung());
    const QStringList de1 = liste(r, QStringLiteral("DE1"), true);
    // The loop below would pass on an empty list, so the list must have rows.
    ASSERT_FALSE(de1.isEmpty());
    for (const QString& z : de1)
        EXPECT_EQ(z.section(u';', 1, 1), QStringLiteral("DE1"));
    // Pasted into the SQL text, the OR would match every row. As a bound value the whole string is
    // just a name that no group has. The next line tries the same with single quotes.
    EXPECT_TRUE(liste(r, QStringLiteral("DE1\" OR \"1\"=\"1"), true).isEmpty());
    EXPECT_TRUE(liste(r, QStringLiteral("DE1' OR '1'='1"), true).isEmpty());
    // the active filter
    ctx.filterGesetzt = true;
    // The report was constructed before this filter was set, so it has to take the filter into
    // account when it prepares the list.
    ctx.filter = QStringList{QStringLiteral("12012")};
    for (const QString& z : liste(r, {}, true))
        EXPECT_TRUE(z.startsWith(QStringLiteral("12012;")));
    QVariant v;
    r.Vorbereiten({}, false, pgrlKlausurSpalten, QStringLiteral("Zeile 1\nZeile 2"), true);
    ASSERT_TRUE(r.GetValue(QStringLiteral("klausurergebnisse"), v));
    EXPECT_TRUE(v.toBool());
    ASSERT_TRUE(r.GetValue(QStringLiteral("Info"), v));
    EXPECT_EQ(v.toString(), QStringLiteral("Zeile 1\nZeile 2"));
}

TEST_F(PGRListen, CommitteesOfTheOralExamCountOnlyOralCandidates)
{
    ersatzEinrichten();
    TPGRAnzListeReport r(ctx.db);
    QStringList mdl = anzeige(r.Vorbereiten(pgMdl), {"Kuerzel", "Anz", "Name", "Pruefer"});
    // Counts only Kennung 3 and 10. The substitute rows with Kennung 11, which ersatzEinrichten()
    // puts into EN1, therefore add nothing.
    const QStringList erwartet = spalte(QStringLiteral(
        "SELECT pgr, COUNT(*) FROM pkurse WHERE Kennung IN (3, 10) AND pgr IS NOT NULL GROUP BY pgr ORDER BY pgr"));
    QStringList gezaehlt;
    for (const QString& z : mdl)
        gezaehlt << z.section(u';', 0, 1);
    // Sorted to make the comparison independent of the order in which the report lists its groups.
    gezaehlt.sort();
    EXPECT_EQ(gezaehlt, erwartet);
    EXPECT_TRUE(mit(mdl, QStringLiteral("DE1")).isEmpty());
    QVariant v;
    ASSERT_TRUE(r.GetValue(QStringLiteral("IstMuendlich"), v));
    EXPECT_TRUE(v.toBool());
    // The golden file describes the data after ersatzEinrichten(), so a change there affects it
    // too. The same report object is prepared again, and IstMuendlich must switch from true to
    // false.
    golden(QStringLiteral("pgranzliste_schriftlich.txt"),
           anzeige(r.Vorbereiten(pgSchriftl), {"Kuerzel", "Anz", "Name", "Pruefer", "Protokollant", "FPL"}));
    ASSERT_TRUE(r.GetValue(QStringLiteral("IstMuendlich"), v));
    EXPECT_FALSE(v.toBool());
}

} // namespace
} // namespace orvik::testing

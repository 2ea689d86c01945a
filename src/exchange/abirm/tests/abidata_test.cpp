/*
 * Checks how TAbiDataAggregation turns the seven prepared pupils into counters, grade
 * distribution, birth years and messages, and how the plain record behaves on its own. The
 * expected numbers follow from the pupil and exam rows set up in the fixture, so a change there
 * has to be carried over here. The database tests fill the same record more than once and thereby
 * also show that Fuelle starts from zero.
 */
#include "abidatafixture.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

TEST_F(AbiDataTest, CountersDistributionAndBirthYears)
{
    aggregation.Fuelle(daten);
    // Six of the seven count, as the pupil born in 1999 lies outside the window for 2025. Pupil 4
    // is admitted and passed but has no exam result, so only the participants lack her.
    EXPECT_EQ(anzahl(daten.ZugelassenSchueler), QStringLiteral("M3/0 W2/1"));
    EXPECT_EQ(anzahl(daten.BestandenSchueler), QStringLiteral("M2/0 W1/1"));
    EXPECT_EQ(anzahl(daten.TeilgenommenSchueler), QStringLiteral("M3/0 W1/1"));
    EXPECT_EQ(daten.ZugelassenSchueler.Gesamt(), 6);
    EXPECT_EQ(daten.ZugelassenSchueler.AuslGesamt(), 1);
    // 2.25 counts under 2.3, 4.04 under 4.0; the pupil without an average in no counter
    for (int z = 10; z <= 40; ++z)
        EXPECT_EQ(daten.DNoten(z), z == 10 || z == 23 || z == 40 ? 1 : 0) << z;
    // Only passed pupils with an average add to the sum; the 3.0 of pupil 5, who did not pass, is
    // left out.
    EXPECT_NEAR(daten.SummeDNote, 2.25 + 1.0 + 4.04, 1e-5);
    QStringList jahre;
    for (const auto& e : daten.FJahrgangsAnzahlen)
        jahre << QStringLiteral("%1:%2").arg(e->Jahrgang()).arg(e->GetAnzahl());
    // Counts passed pupils by birth year. 2006 and 2008 stay at 0 because those two did not pass,
    // yet each year of the window has its entry.
    EXPECT_EQ(jahre.join(u' '), QStringLiteral("2000:0 2001:0 2002:0 2003:0 2004:1 2005:1 2006:0 2007:1 2008:0 2009:1"));
    ASSERT_EQ(daten.Hinweise.size(), 2) << daten.Hinweise.join(u'\n').toStdString();
    EXPECT_TRUE(daten.Hinweise[0].startsWith(nr[1] + QLatin1Char(' '))) << daten.Hinweise[0].toStdString();
    EXPECT_TRUE(daten.Hinweise[0].contains(QStringLiteral("1999"))) << daten.Hinweise[0].toStdString();
    EXPECT_TRUE(daten.Hinweise[1].startsWith(nr[3] + QLatin1Char(' '))) << daten.Hinweise[1].toStdString();
    ASSERT_EQ(daten.Sperren.size(), 1);
    EXPECT_TRUE(daten.Sperren[0].startsWith(nr[4] + QLatin1Char(' ')));

    // the clock decides the window
    aggregation.heute = [] { return QDate(2024, 1, 1); };
    aggregation.Fuelle(daten);
    EXPECT_EQ(daten.ZugelassenSchueler.Gesamt(), 6);   // 1999 inside, 2009 outside
    EXPECT_EQ(daten.FJahrgangsAnzahlen[0].Jahrgang(), 1999);
    EXPECT_EQ(daten.FJahrgangsAnzahlen.Count(), 10);
}

TEST_F(AbiDataTest, UnknownRegulationOfAnAdmittedPupilFails)
{
    sql(QStringLiteral("UPDATE schueler SET VOGO = '' WHERE SchuelerNr = '%1'").arg(nr[2]));
    // One admitted pupil with a blank regulation stops the whole run.
    EXPECT_THROW(aggregation.Fuelle(daten), Exception);
    // outside the window it does not matter
    sql(QStringLiteral("UPDATE schueler SET Geburtsdatum = '1990-01-01' WHERE SchuelerNr = '%1'").arg(nr[2]));
    EXPECT_NO_THROW(aggregation.Fuelle(daten));
}

TEST(AbiDataRecords, ClearAndList)
{
    TAbiData d;
    d.DNoten(40) = 3;
    d.SummeDNote = 2;
    d.BestandenSchueler.Weiblich.Ausl = 1;
    // Add starts an entry at 1 and Inc raises it to 2. The list sorts by year, so 2001, added
    // later, comes first.
    d.FJahrgangsAnzahlen.Add(2003).Inc();
    d.FJahrgangsAnzahlen.Add(2001);
    EXPECT_EQ(d.FJahrgangsAnzahlen[0].Jahrgang(), 2001);
    EXPECT_EQ(d.FJahrgangsAnzahlen.Find(2003)->GetAnzahl(), 2);
    EXPECT_EQ(d.FJahrgangsAnzahlen.Find(2002), nullptr);
    d.Clear();
    EXPECT_EQ(d.DNoten(40), 0);
    EXPECT_EQ(d.SummeDNote, 0);
    EXPECT_EQ(d.BestandenSchueler.Gesamt(), 0);
    EXPECT_EQ(d.FJahrgangsAnzahlen.Count(), 0);
}

} // namespace

/*
 * Creates, refuses, deletes, lists and anonymises year groups through the administration object
 * and checks the result on the server. The fixture supplies year group 2025, which serves as
 * source for copies and as target for deletion. Row counts taken before an action are compared
 * with those after it, to show what was copied and what stayed. The open state and current number
 * of the data module are checked as well, since these actions can switch or close the year group.
 */
#include "verwaltung_fixture.h"

#include "platform/dataset/memorytable.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

class Administration : public VerwaltungTest {
protected:
    // Names the database in the query, so it also counts in a year group that is not open. An
    // empty result gives 0.
    int count(int n, const QString& table)
    {
        return rootColumn(QStringLiteral("SELECT COUNT(*) FROM `%1`.`%2`").arg(jgDb(n), table)).value(0).toInt();
    }
};

TEST_F(Administration, NewYearGroupFromThePreviousKeepsMastersButNoPupils)
{
    // no current year group, but 2025 exists: 2026 is copied from it
    const int faecher = count(2025, QStringLiteral("faecher"));
    const int schueler = count(2025, QStringLiteral("schueler"));
    // With no pupils in the source, the zero expected in the new year group would prove nothing.
    ASSERT_GT(schueler, 0);
    EXPECT_EQ(verwaltung->NeuerJahrgang(2026, true), TJahrgangVerwaltung::Ergebnis::Ok)
        << (verwaltung->Fehler().isEmpty() ? std::string() : verwaltung->Fehler()[0].join(u'|').toStdString());
    EXPECT_EQ(dm->AktJahrgang(), 2026);
    EXPECT_TRUE(dm->isJahrgOffen());
    EXPECT_EQ(count(2026, QStringLiteral("faecher")), faecher);
    EXPECT_EQ(count(2026, QStringLiteral("schueler")), 0);
    EXPECT_EQ(count(2026, QStringLiteral("sld")), 0);
    EXPECT_EQ(rootColumn(QStringLiteral("SELECT COUNT(*) FROM `%1`.kurse WHERE Lehrer IS NOT NULL").arg(jgDb(2026))),
              QStringList{QStringLiteral("0")});
    // the source keeps everything
    EXPECT_EQ(count(2025, QStringLiteral("schueler")), schueler);
    // the year-group list holds the new one at once
    MemoryTable& liste = dm->JahrgangsInfoTable();
    EXPECT_TRUE(liste.locate(QStringLiteral("jahr"), 2026));
}

// 2026 is made beforehand while 2025 is open. The refusal has to come before anything is closed or
// dropped, so both pupil counts and the current year group must be unchanged.
TEST_F(Administration, AnExistingYearGroupIsRefusedAndNothingDeleted)
{
    createExample(2026);
    dm->changeJahrgang(2025, nullptr, true);
    const int schueler = count(2026, QStringLiteral("schueler"));
    EXPECT_EQ(verwaltung->NeuerJahrgang(2026, false), TJahrgangVerwaltung::Ergebnis::Existiert);
    EXPECT_TRUE(messages.texts.contains(QStringLiteral("Der Jahrgang exisitert bereits. Bitte löschen Sie diesen zuerst. ")));
    EXPECT_EQ(count(2026, QStringLiteral("schueler")), schueler);
    EXPECT_EQ(count(2025, QStringLiteral("schueler")), schueler);
    EXPECT_TRUE(dm->isJahrgOffen());
    EXPECT_EQ(dm->AktJahrgang(), 2025);
}

TEST_F(Administration, DeletingTheCurrentYearGroupNeedsTheSecondYes)
{
    dm->changeJahrgang(2025, nullptr, true);
    // The replies are used up in order: yes to the first question, no to the second. The year
    // group must then still be open and its database present.
    answers = {true, false};
    EXPECT_FALSE(verwaltung->JahrgangLoeschen(2025));
    EXPECT_TRUE(dm->isJahrgOffen());
    EXPECT_FALSE(rootColumn(QStringLiteral("SHOW DATABASES LIKE '%1'").arg(jgDb(2025))).isEmpty());
    answers = {true, true};
    EXPECT_TRUE(verwaltung->JahrgangLoeschen(2025));
    EXPECT_FALSE(dm->isJahrgOffen());
    EXPECT_TRUE(rootColumn(QStringLiteral("SHOW DATABASES LIKE '%1'").arg(jgDb(2025))).isEmpty());
    EXPECT_TRUE(messages.texts.contains(QStringLiteral("Jahrgang erfolgreich gelöscht")));
}

TEST_F(Administration, DeleteListShowsYearGroupsOnly)
{
    // This database name begins like that of year group 2025 but has a suffix, so a search by
    // prefix alone would list it too.
    root(QStringLiteral("CREATE DATABASE `%1_kw_stand1`").arg(jgDb(2025)));
    const auto list = verwaltung->LoeschListe();
    // Has to be fatal, because the next lines access the first element.
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].first, QStringLiteral("Eintrittsjahr 2025"));
    EXPECT_EQ(list[0].second, 2025);
}

// The limit itself is refused: 3000 is not greater than 3000, while 3025 is accepted. Afterwards
// the copy is open and current in place of 2025.
TEST_F(Administration, AnonymisedCopyAbove3000)
{
    dm->changeJahrgang(2025, nullptr, true);
    EXPECT_EQ(verwaltung->Anonymisieren(3000), TJahrgangVerwaltung::Ergebnis::Abgelehnt);
    EXPECT_TRUE(messages.texts.contains(
        QStringLiteral("Bitte verwenden Sie für anonymisierte Jahrgänge eine Zahl größer als 3000")));
    EXPECT_EQ(verwaltung->Anonymisieren(3025), TJahrgangVerwaltung::Ergebnis::Ok);
    EXPECT_EQ(dm->AktJahrgang(), 3025);
    EXPECT_TRUE(dm->isJahrgOffen());
    const QStringList names = TJahrgangVerwaltung::Nachnamen();
    // mid(0, 99) takes entries 0 to 98 of the 100 surnames, so the last one must not turn up in
    // the copy.
    for (const QString& n : rootColumn(QStringLiteral("SELECT nachname FROM `%1`.schueler").arg(jgDb(3025))))
        EXPECT_TRUE(names.mid(0, 99).contains(n)) << n.toStdString();
    EXPECT_EQ(rootColumn(QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler WHERE Strasse NOT LIKE 'Strasse%'")
                             .arg(jgDb(3025))),
              QStringList{QStringLiteral("0")});
}

TEST(AdministrationNames, AbbreviationsInSurnameOrder)
{
    // An abbreviation is the initial of the surname followed by that of the first name. Both
    // people give MK, so the second gets a number appended: MK1.
    EXPECT_EQ(TJahrgangVerwaltung::Kuerzel({{QStringLiteral("Maier"), QStringLiteral("Kim")},
                                            {QStringLiteral("Meyer"), QStringLiteral("Kai")}}),
              (QStringList{QStringLiteral("MK"), QStringLiteral("MK1")}));
    EXPECT_EQ(TJahrgangVerwaltung::Vornamen().size(), 100);
    EXPECT_EQ(TJahrgangVerwaltung::Nachnamen().size(), 100);
}

} // namespace

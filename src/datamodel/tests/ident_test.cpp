// Ident numbers of pupils and the sequences per year.
#include "kolvisfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/ident.h"
#include "datamodel/identfactory.h"
#include "datamodel/identliste.h"
#include "datamodel/modelerrors.h"
#include "datamodel/visquery.h"
#include "platform/settings/options.h"

#include <QDate>

namespace orvik::test {

namespace {

// The base SetUp has to run first, because it creates the options that receive the school number
// and the login. ConnectBenutzer then signs in with these options.
class IdentTest : public KolvisFixture {
protected:
    void SetUp() override
    {
        KolvisFixture::SetUp();
        // The school number ends the nine-digit prefix 100000123 that the expected numbers below
        // start with.
        options->SetSchulnummer(QStringLiteral("123"));
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
    }
    QVariant sequenz(int jahr) { return scalar(QStringLiteral("SELECT MAX(SEQUENZ) FROM ident WHERE JAHR = ?"), {jahr}); }
};

// The lengths 15 and 17 fail although they are next to valid ones, and one blank or letter spoils
// a number of valid length.
TEST(IdentNummer, ValidWithFourteenOrSixteenDigitsOnly)
{
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"10000012324000", true}, {"1000001232400007", true}, {"100000123240000", false}, {"10000012324000070", false},
        {"100000123 40007", false}, {"10000012324000a", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TIdentFactory::IsValidIdentNummer(QString::fromLatin1(c.text)), c.valid) << c.text;
}

TEST_F(IdentTest, NewNumberFromPrefixYearAndTheDatabaseSequence)
{
    const QString jahr = QDate::currentDate().toString(QStringLiteral("yy"));
    // With 6 stored for the year, the next number takes 7, padded to five digits: 9 digits of
    // prefix, 2 of year and 5 of sequence make 16. The second call gives 8, so the first one has
    // advanced the stored sequence.
    exec(QStringLiteral("INSERT INTO ident (JAHR, SEQUENZ) VALUES (?, 6)"), {jahr.toInt()});
    EXPECT_EQ(TIdentFactory::GetUniqueIdent(), QStringLiteral("100000123") + jahr + QStringLiteral("00007"));
    EXPECT_EQ(TIdentFactory::GetUniqueIdent(), QStringLiteral("100000123") + jahr + QStringLiteral("00008"));
}

TEST_F(IdentTest, ImportedNumberRaisesTheSequenceOfItsYear)
{
    // The number 1000001232400123 splits into 100000123, year 24 and sequence 00123. It lifts 100
    // or a missing row to 123 but does not lower 200. The last three rows change nothing: another
    // school number, a letter among the digits, and a number whose first nine digits are
    // 100000012.
    const struct {
        const char* nummer;
        QVariant vorher;
        int nachher;
    } cases[] = {
        {"1000001232400123", 200, 200},
        {"1000001232400123", 100, 123},
        {"1000001232400123", QVariant(), 123},
        {"1000001242400123", 100, 100},
        {"10000012324001x3", 100, 100},
        {"1000000123240012", 100, 100},
    };
    for (const auto& c : cases) {
        exec(QStringLiteral("DELETE FROM ident"));
        // An invalid QVariant stands for a year without a row, so the update has to create it.
        if (c.vorher.isValid())
            exec(QStringLiteral("INSERT INTO ident (JAHR, SEQUENZ) VALUES (24, ?)"), {c.vorher});
        TIdent::UpdateSequenceByIdentnummer(QString::fromLatin1(c.nummer));
        EXPECT_EQ(sequenz(24).toInt(), c.nachher) << c.nummer << " from " << c.vorher.toInt();
    }
}

TEST_F(IdentTest, ListReadsAllYearsAndSavesEachEntry)
{
    exec(QStringLiteral("INSERT INTO ident (JAHR, SEQUENZ) VALUES (25, 3), (24, 9)"));
    TIdentListe liste;
    liste.Read();
    ASSERT_EQ(liste.Count(), 2);
    // The rows were inserted as 25 and then 24, yet the entry for 24 is expected first.
    EXPECT_EQ(liste.GetItems(0)->Jahr(), 24);
    liste.GetItems(0)->SetSequenz(10);
    liste.Save();
    EXPECT_EQ(sequenz(24).toInt(), 10);

    TIdent einzeln;
    // A single entry is looked up by its year, so the year must be set before Read.
    einzeln.SetJahr(25);
    einzeln.Read();
    EXPECT_EQ(einzeln.Sequenz(), 3);

    // The row vanishes behind the loaded list, so saving the changed entry finds nothing to update
    // and must raise an error rather than pass silently.
    exec(QStringLiteral("DELETE FROM ident WHERE JAHR = 24"));
    liste.GetItems(0)->SetSequenz(11);
    EXPECT_THROW(liste.Save(), EConcurrentDataModification) << "the year row is gone";
}

TEST_F(IdentTest, UpdateAllHasNoVisitors)
{
    exec(QStringLiteral("INSERT INTO ident (JAHR, SEQUENZ) VALUES (24, 1)"));
    EXPECT_THROW(TIdentListe::UpdateAllSequences(), EVisitorRegistryError);
}

} // namespace

} // namespace orvik::test

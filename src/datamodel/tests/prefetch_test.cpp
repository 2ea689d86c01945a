// Reading many pupils: the readers that load their unread siblings at once
// against every pupil read by itself, on seeded data.
#include "kolvisfixture.h"
#include "kolvisgenerator.h"
#include "modeldump.h"

#include "datamodel/persistencemanager.h"
#include "datamodel/schuelerliste.h"
#include "datamodel/visquery.h"

namespace orvik::test {

namespace {

class PrefetchTest : public KolvisFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because seeding needs its scratch database. The seeder
        // returns an error text, so an empty string means success.
        KolvisFixture::SetUp();
        // More pupils than one IN list takes, so the batches split.
        ASSERT_EQ(SeedKolvisPopulation(scratch->db(), 520, 180, 11), QString());
    }
    void TearDown() override
    {
        // The switch sits in a singleton and outlasts the test. Turning it on again here covers a
        // test that an exception ended while it was off.
        TPersistenceManager::Instance().SetPrefetch(true);
        KolvisFixture::TearDown();
    }
};

// Every pupil read by itself, without prefetching.
qint64 einzeln(TAlleSchuelerListe& liste)
{
    TPersistenceManager::Instance().SetPrefetch(false);
    liste.ReadPK();
    // Counting starts after ReadPK, so the list query is left out and the difference holds just
    // the reads of the single pupils.
    const qint64 vor = TVisQuery::StatementCount();
    for (int i = 0; i < liste.Count(); ++i)
        liste.GetItems(i)->Read();
    TPersistenceManager::Instance().SetPrefetch(true);
    return TVisQuery::StatementCount() - vor;
}

std::string items(const TtiObjectList& l)
{
    // The items are dumped one by one, not the list itself, so lists of different classes can be
    // compared by content and order.
    QString out;
    for (int i = 0; i < l.Count(); ++i)
        out += DumpTree(*l.GetItem(i)) + QLatin1Char('\n');
    return out.toStdString();
}

} // namespace

TEST_F(PrefetchTest, OneTaskOverTheListGivesTheSameTreeWithATenthOfTheStatements)
{
    TAlleSchuelerListe naiv;
    const qint64 naivAnweisungen = einzeln(naiv);

    TAlleSchuelerListe liste;
    liste.ReadPK();
    const qint64 vor = TVisQuery::StatementCount();
    liste.Read();
    const qint64 anweisungen = TVisQuery::StatementCount() - vor;

    ASSERT_EQ(liste.Count(), 520);
    EXPECT_EQ(items(liste), items(naiv));
    EXPECT_GE(naivAnweisungen, 10 * anweisungen) << naivAnweisungen << " / " << anweisungen;
    // At least 2600 statements, five per pupil, prove that the comparison run really read pupil by
    // pupil. Without this the ratio could hold for a run that did little.
    EXPECT_GE(naivAnweisungen, 5 * 520);
}

TEST_F(PrefetchTest, BatchReadOfGivenIdsMatchesTheSingleReads)
{
    QList<TtiOID> ids;
    // The ids run 1, 4, 7 up to 520, which makes 174 pupils with gaps between them.
    for (int id = 1; id <= 520; id += 3)
        ids << TtiOID(id);
    TSchuelerListe batch;
    const qint64 vor = TVisQuery::StatementCount();
    batch.ReadByIds(ids);
    const qint64 anweisungen = TVisQuery::StatementCount() - vor;

    TSchuelerListe einzeln;
    // Prefetching must be off here, or the first Read could load its siblings in the list and the
    // comparison would no longer be against single reads.
    TPersistenceManager::Instance().SetPrefetch(false);
    for (const TtiOID& id : ids) {
        auto* s = new TSchueler;
        s->OID() = id;
        einzeln.Add(s);
        s->Read();
    }
    TPersistenceManager::Instance().SetPrefetch(true);
    ASSERT_EQ(batch.Count(), int(ids.size()));
    EXPECT_EQ(batch.GetItems(0)->ObjectState(), posClean);
    EXPECT_EQ(items(batch), items(einzeln));
    // A limit of 40 for 174 pupils rules out even one statement per pupil, while leaving room for
    // split batches and the dependent tables.
    EXPECT_LT(anweisungen, 40);
}

} // namespace orvik::test

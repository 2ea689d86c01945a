/*
 * Builds a random rights catalogue, registers the same list of entries on it in two ways and
 * compares the results as text. For each seed the start rows are restored and random rows added,
 * and this state is kept in a second table. The first run calls UpdateRechte once for each entry,
 * the second starts from the kept state and passes the whole list. Rows are written by SQL past
 * the loaded tables, so RefreshAllTables has to come before each run.
 */
#include "data/zeqrechte.h"
#include "infodm_fixture.h"
#include "platform/dataset/sqldataset.h"

#include <QRandomGenerator>
#include <QSqlError>

using namespace orvik;
using namespace orvik::testing;

namespace {

// The catalogue as registration leaves it (the modification time only as
// set or not).
QStringList katalog(QSqlDatabase db)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT id, parent_id, parent, caption, recht_id, item, type, visible, enable, "
                                      "lastmodiefied IS NULL FROM recht_item ORDER BY id")))
        << q.lastError().text().toStdString();
    QStringList rows;
    while (q.next()) {
        QStringList r;
        // The bound 10 matches the ten selected columns. NULL is written out as a word, so that it
        // differs from an empty text in the comparison.
        for (int i = 0; i < 10; ++i)
            r << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        rows << r.join(u'|');
    }
    return rows;
}

// A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
void exec(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

// Registering a list at once leaves the rows that registering its elements one
// after the other leaves, on seeded catalogues with every kind of row.
TEST_F(RechtFixture, RegistrationInOnePassLeavesTheRowsOfTheSingleSteps)
{
    prompt.attempts = {{QStringLiteral("admin"), TdmRecht::DefaultInitialPasswort}};
    ASSERT_TRUE(dm.InfoDMCreate());
    QSqlDatabase db = inst.base;
    exec(db, QStringLiteral("CREATE TABLE recht_item_start AS SELECT * FROM recht_item"));
    // Fixed seeds give the same rows on each run, so a failure can be repeated with the printed
    // seed.
    for (quint32 seed : {1u, 7u, 42u}) {
        QRandomGenerator rnd(seed);
        exec(db, QStringLiteral("DELETE FROM recht_item"));
        exec(db, QStringLiteral("INSERT INTO recht_item SELECT * FROM recht_item_start"));
        // rows without caption or time, doubled items, captions in another case
        const QStringList names = {QStringLiteral("DateiItem"), QStringLiteral("KurseItem"), QStringLiteral("Extra%1"),
                                   QStringLiteral("BearbeitenItem"), QStringLiteral("miRestoreData"),
                                   QStringLiteral("Neu%1")};
        // Four fixed names and Extra0 to Extra4 and Neu0 to Neu4 make 14 possible names, so the 40
        // rows below must contain doubled items.
        auto name = [&] {
            const QString n = names[rnd.bounded(names.size())];
            return n.contains(u'%') ? n.arg(rnd.bounded(5)) : n;
        };
        for (int i = 0; i < 40; ++i) {
            const QString item = name();
            // The quotes belong to the value, so that NULL reaches the statement as a keyword and
            // not as the text 'NULL'.
            const QString caption = rnd.bounded(4) == 0 ? QStringLiteral("NULL") : QStringLiteral("'c%1'").arg(rnd.bounded(3));
            const QString zeit = rnd.bounded(3) == 0 ? QStringLiteral("NULL") : QStringLiteral("CURRENT_TIMESTAMP");
            exec(db, QStringLiteral("INSERT INTO recht_item (parent, caption, item, type, visible, enable, parent_id, "
                                    "lastmodiefied) VALUES ('p%1', %2, '%3', %4, %5, 1, 0, %6)")
                         .arg(rnd.bounded(3))
                         .arg(caption, item)
                         .arg(rnd.bounded(2))
                         .arg(rnd.bounded(2))
                         .arg(zeit));
        }
        QList<TRechtItemEintrag> eintraege;
        for (int i = 0; i < 60; ++i) {
            const QString parent = i % 7 == 0 ? QStringLiteral("KopfForm") : name();
            const QString element = i % 13 == 5 ? QStringLiteral("-") : name();
            eintraege.append({parent, QStringLiteral("c%1").arg(rnd.bounded(3)), element, rnd.bounded(2) == 0,
                              rnd.bounded(2) == 0, rnd.bounded(2) == 0 ? riMenue : riReiter});
        }
        exec(db, QStringLiteral("DROP TABLE IF EXISTS recht_item_seed"));
        // Taken after the random rows, with their ids, so both runs start from identical rows.
        exec(db, QStringLiteral("CREATE TABLE recht_item_seed AS SELECT * FROM recht_item"));
        const QStringList seeded = katalog(db);

        recht.RefreshAllTables();
        for (const TRechtItemEintrag& e : eintraege)
            recht.UpdateRechte(e.parent, e.caption, e.element, e.visible, e.enabled, e.type, false);
        const QStringList literal = katalog(db);
        // Without this, a registration that does nothing in both ways would pass the comparison
        // below.
        EXPECT_NE(literal, seeded);

        exec(db, QStringLiteral("DELETE FROM recht_item"));
        exec(db, QStringLiteral("INSERT INTO recht_item SELECT * FROM recht_item_seed"));
        recht.RefreshAllTables();
        recht.UpdateRechte(eintraege);
        EXPECT_EQ(katalog(db), literal) << "seed " << seed;
        // The loaded table must hold as many records as the database has rows.
        EXPECT_EQ(recht.RechtItemTable()->recordCount(), literal.size());
    }
    exec(db, QStringLiteral("DROP TABLE recht_item_start"));
    exec(db, QStringLiteral("DROP TABLE recht_item_seed"));
}

} // namespace

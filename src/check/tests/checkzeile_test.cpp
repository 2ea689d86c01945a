// A check row finds a column by a literal name, by the same name built at
// run time and through the look-up cache of literals; columns outside its
// table and columns never set read as null.
#include "check/checkzeile.h"

#include <gtest/gtest.h>

#include <memory>

using namespace orvik;

namespace {

std::shared_ptr<const TSpaltenIndex> spalten()
{
    auto index = std::make_shared<TSpaltenIndex>();
    index->insert(QStringLiteral("SchuelerNr"), 0);
    index->insert(QStringLiteral("Block1"), 1);
    index->insert(QStringLiteral("Fehlertext"), 2);
    return index;
}

TEST(CheckZeile, FindsColumnsByLiteralAndBuiltNames)
{
    TCheckZeile z(spalten());
    z.setzeSlot(0, QStringLiteral("12001"));
    z.insert(QString::fromLatin1("Block") + QString::number(1), 412);
    z.insert(QStringLiteral("Extra"), true);
    const struct {
        QString name;
        QVariant wert;
        bool gesetzt;
    } faelle[] = {
        {QStringLiteral("SchuelerNr"), QStringLiteral("12001"), true},
        {QString::fromLatin1("SchuelerNr"), QStringLiteral("12001"), true},
        {QStringLiteral("Block1"), 412, true},
        {QStringLiteral("Extra"), true, true},
        {QStringLiteral("Fehlertext"), QVariant(), false},
        {QStringLiteral("Unbekannt"), QVariant(), false},
        {QString(), QVariant(), false},
    };
    for (int runde = 0; runde < 2; ++runde) // the second round reads through the cache
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.name.toStdString());
            EXPECT_EQ(z.value(f.name), f.wert);
            EXPECT_EQ(z.contains(f.name), f.gesetzt);
        }
    // two tables' rows with the same literal name keep their own slots
    auto andere = std::make_shared<TSpaltenIndex>();
    andere->insert(QStringLiteral("Block1"), 0);
    TCheckZeile y(andere);
    y.insert(QStringLiteral("Block1"), 7);
    EXPECT_EQ(y.value(QStringLiteral("Block1")), QVariant(7));
    EXPECT_EQ(z.value(QStringLiteral("Block1")), QVariant(412));
    // a row made without a table keeps every column
    TCheckZeile frei;
    frei.insert(QStringLiteral("KurseEingebracht"), 34);
    EXPECT_EQ(frei.value(QStringLiteral("KurseEingebracht")), QVariant(34));
    EXPECT_EQ(frei.alleWerte().size(), 1);
}

} // namespace

/*
 * Checks the constant registry behind AbiConsts(): its size and order, lookup from name to index
 * and code, descriptions, and the exception for an undeclared name. All tests but the last read
 * the shared instance; the last fills a registry of its own.
 */
#include "domain/abiconsts.h"
#include "domain/abitypes.h"
#include "domain/exception.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace orvik;

TEST(AbiConsts, HoldsAllRegisteredMembersOnce)
{
    const TAbiConsts& c = AbiConsts();
    ASSERT_EQ(c.getCount(), 68);
    // Names are lowered before they enter the set because lookup ignores case: two names differing
    // only in case would collapse into one entry and bring the size below 68.
    QSet<QString> names;
    for (int i = 0; i < c.getCount(); ++i)
        names.insert(c.getID(i).toLower());
    EXPECT_EQ(names.size(), 68);
    EXPECT_EQ(c.getID(0), QStringLiteral("PLK1"));
    EXPECT_EQ(c.getID(67), QStringLiteral("saKolleg"));
    EXPECT_EQ(c.getDesc(67), QStringLiteral("Kolleg"));
}

TEST(AbiConsts, NamesGiveTheOrdinals)
{
    struct Case { const char* name; int code; };
    // Each name is paired with the enumerator itself, so the registered code must equal the
    // compiled ordinal, sampled across the different enumerations.
    for (Case k : {Case{"PLK1", PLK1}, Case{"pkOhne", pkOhne}, Case{"ktGNiv2", ktGNiv2},
                   Case{"kaFachpraxis", kaFachpraxis}, Case{"wfWahlpflichtfach", wfWahlpflichtfach},
                   Case{"spPflicht", spPflicht}, Case{"lagross", lagross},
                   Case{"mpaFreiwillig", mpaFreiwillig},
                   Case{"fcVorkursBelegungNichtErfuellt", fcVorkursBelegungNichtErfuellt},
                   Case{"swpSportlich", swpSportlich}, Case{"ebZusaetzlich", ebZusaetzlich},
                   Case{"fhrNichtBestanden", fhrNichtBestanden}, Case{"saKGS_JG", saKGS_JG}}) {
        EXPECT_EQ(AbiConsts().getCodeFor(QString::fromLatin1(k.name)), k.code) << k.name;
    }
}

TEST(AbiConsts, LookupIgnoresCase)
{
    const TAbiConsts& c = AbiConsts();
    EXPECT_EQ(c.getIndexOf(QStringLiteral("PLK1")), 0);
    EXPECT_EQ(c.getIndexOf(QStringLiteral("plk1")), 0);
    EXPECT_EQ(c.getCode(0), 0);
    EXPECT_EQ(c.getIndexOf(QStringLiteral("gibtsnicht")), -1);
}

TEST(AbiConsts, Descriptions)
{
    const TAbiConsts& c = AbiConsts();
    EXPECT_EQ(c.getDesc(c.getIndexOf(QStringLiteral("pkOhne"))), QStringLiteral("keins"));
    EXPECT_EQ(c.getDesc(c.getIndexOf(QStringLiteral("ktGNiv3"))), QStringLiteral("g3/4"));
    EXPECT_EQ(c.getDesc(c.getIndexOf(QStringLiteral("lagross"))), QString::fromUtf8("Großes Latinum"));
}

TEST(AbiConsts, UnknownNameRaises)
{
    // getCodeFor throws for an undeclared name, whereas getIndexOf reports it as -1.
    try {
        AbiConsts().getCodeFor(QStringLiteral("ktXY"));
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Konstante ktXY wurde nicht deklariert."));
    }
}

TEST(AbiConsts, ShortDescriptionListLeavesEmptyText)
{
    // A separate object keeps the two added names out of the shared registry. The second name has
    // no description, yet it still gets code 1 and an empty text.
    TAbiConsts c;
    c.addEnum({QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("eins")});
    ASSERT_EQ(c.getCount(), 2);
    EXPECT_EQ(c.getCode(1), 1);
    EXPECT_TRUE(c.getDesc(1).isEmpty());
}

/*
 * Checks the metadata behind each listed enumeration against its C++ ordinals, in both directions:
 * from number to name and from name to number. One table holds a row per enumeration, and a single
 * loop runs the same checks on each row, so covering a further enumeration takes just another row.
 * A second test pins a few display texts and the date that stands for "no date".
 */
#include "domain/kolvistypes.h"

#include <gtest/gtest.h>

using namespace orvik;

namespace {
struct Case
{
    const KolvisEnumInfo& info;
    int lastMember;
    const char* lastName;
    // Name expected for info.emptyMember. It need not be the first ordinal: for TBewertungsArt it
    // is also the last member.
    const char* emptyName;
};
} // namespace

TEST(KolvisTypes, NamesFollowTheOrdinalsOfEveryEnumeration)
{
    const Case cases[] = {
        {kolvisEnumInfo<TGeschlecht>(), gDivers, "gDivers", "gUnbestimmt"},
        {kolvisEnumInfo<TEmpfehlung>(), empfIGS, "empfIGS", "empfKeine"},
        {kolvisEnumInfo<TVerantwortlichenArt>(), vaGastVater, "vaGastVater", "vaSonstige"},
        {kolvisEnumInfo<TJahrgangsdatenStatus>(), jgdsFortsetzungSprachlernklasse,
         "jgdsFortsetzungSprachlernklasse", "jgdsNormal"},
        {kolvisEnumInfo<TJGDKlassensprecher>(), jgkStellvertreter, "jgkStellvertreter", "jgkKeineFunktion"},
        {kolvisEnumInfo<TJGDSchuelersprecher>(), jssStellvertreter, "jssStellvertreter", "jssKeineFunktion"},
        {kolvisEnumInfo<TJGDKreisschuelerrat>(), jskrStellvertreter, "jskrStellvertreter", "jskrKeineFunktion"},
        {kolvisEnumInfo<TJGDStadtschuelerrat>(), jssrStellvertreter, "jssrStellvertreter", "jssrKeineFunktion"},
        {kolvisEnumInfo<TKursNiveau>(), knUnbestimmt, "knUnbestimmt", "knGrundlegend"},
        {kolvisEnumInfo<TBelegungsArt>(), baFoerder, "baFoerder", "baPflicht"},
        {kolvisEnumInfo<TFremdsprachenTyp>(), fstSonstige, "fstSonstige", "fstNichtZutreffend"},
        {kolvisEnumInfo<TBewertungsArt>(), baUnbekannt, "baUnbekannt", "baUnbekannt"},
        {kolvisEnumInfo<TKontaktArt>(), kaFax, "kaFax", "kaTelefon"},
        {kolvisEnumInfo<TImportExportArt>(), ieaExportProgress, "ieaExportProgress", "ieaImportNoProgress"},
    };
    for (const Case& c : cases) {
        // Ordinals count from 0, so the last one plus 1 must be the number of names. Together with
        // the next check this catches a missing or surplus name in the middle of the list, which
        // would shift those after it.
        EXPECT_EQ(c.info.names.size(), c.lastMember + 1) << c.info.typeName;
        EXPECT_EQ(kolvisEnumName(c.info, c.lastMember), QString::fromLatin1(c.lastName));
        EXPECT_EQ(kolvisEnumName(c.info, c.info.emptyMember), QString::fromLatin1(c.emptyName));
        EXPECT_EQ(c.info.defaultMember, c.info.emptyMember) << c.info.typeName;
        // The upper-case spelling must still be found, so the lookup may not depend on case.
        EXPECT_EQ(kolvisEnumFromName(c.info, QString::fromLatin1(c.lastName).toUpper()), c.lastMember);
        EXPECT_EQ(kolvisEnumFromName(c.info, QStringLiteral("kein Name")), -1);
        // One past the last ordinal must give an empty string, not a read beyond the list.
        EXPECT_EQ(kolvisEnumName(c.info, c.lastMember + 1), QString());
    }
}

TEST(KolvisTypes, StatusTextsAndTheEmptyDate)
{
    EXPECT_EQ(jahrgangsdatenStatusText(jgdsUeberspringen), QString::fromUtf8("Überspringen"));
    EXPECT_EQ(jahrgangsdatenStatusText(jgdsGruppenwechsel), QString::fromUtf8("Wechseln der Gruppe"));
    EXPECT_EQ(jahrgangsdatenStatusText(jgdsFortsetzungSprachlernklasse),
              QString::fromUtf8("Fortsetzung der Sprachlernklasse"));
    EXPECT_EQ(emptyDate(), QDate(1899, 12, 30));
}

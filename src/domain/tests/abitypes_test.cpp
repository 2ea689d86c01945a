/*
 * Pins down the rules and tables of the domain types: which regulation applies to a pupil, labels
 * and sort keys for semesters and courses, conversions between sets and bit masks, and the subject
 * category sets per regulation and school kind. Pupil rows are built in memory with schueler() and
 * handed over as a TFieldSource, so no dataset is needed. fehlerVon() turns an exception into its
 * text, which lets failures be compared like ordinary results.
 */
#include "domain/abitypes.h"
#include "domain/exception.h"
#include "domain/mapfieldsource.h"

#include <gtest/gtest.h>

using namespace orvik;

// The last enumerator plus one must equal the count constant. Appending a member without raising
// its count stops the build here instead of leaving loops and tables one entry short.
static_assert(fkIslam + 1 == FachKategorienCount);
static_assert(zpAbgeschlossen + 1 == ZeitPunkteCount);
static_assert(VOGO2016 + 1 == GeltendeVOGOCount);
static_assert(saKolleg + 1 == SchulArtenCount);
static_assert(pkOhne + 1 == PKennungenCount);
static_assert(KatFremdsprachen.count() == 7);

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// Without a third argument the DauerBildungsgang field is present but holds a null QVariant.
TMapFieldSource schueler(const QVariant& nr, const QVariant& vogo, const QVariant& dauer = {})
{
    return TMapFieldSource({{QStringLiteral("SchuelerNr"), nr},
                            {QStringLiteral("VOGO"), vogo},
                            {QStringLiteral("DauerBildungsgang"), dauer}});
}

// An empty result means that nothing was thrown, so comparing it with an expected message fails in
// that case too.
QString fehlerVon(const TFieldSource& row)
{
    try {
        GeltendeVOGOVonSchueler(row);
    } catch (const Exception& e) {
        return e.message();
    }
    return QString();
}

} // namespace

TEST(AbiTypes, RegulationOfPupil)
{
    // The VO-AK names map onto the same enumeration. The year usually carries over, but VO-AK2018
    // corresponds to VOGO2016.
    struct Case { const char* text; GeltendeVOGO expected; };
    for (Case c : {Case{"VOGO2002", VOGO2002}, Case{"VOGO2014", VOGO2014},
                   Case{"VOGO2016", VOGO2016}, Case{"VO-AK2005", VOGO2005},
                   Case{"VO-AK2014", VOGO2014}, Case{"VO-AK2018", VOGO2016}}) {
        EXPECT_EQ(GeltendeVOGOVonSchueler(schueler(QStringLiteral("0815"), u(c.text))), c.expected)
            << c.text;
    }
}

TEST(AbiTypes, NewRowFollowsNewestRegulation)
{
    // A null SchuelerNr marks a new row. The regulation field is then not consulted, so its null
    // value raises no error and the newest regulation applies.
    EXPECT_EQ(GeltendeVOGOVonSchueler(schueler(QVariant(), QVariant())), VOGO2016);
    EXPECT_EQ(GeltendeVOGOVonSchueler(schueler(QString(""), u("VOGO2002"))), VOGO2016);
}

TEST(AbiTypes, RegulationOfPupilFailures)
{
    // A null regulation has its own message, distinct from the one for an unknown text.
    EXPECT_EQ(fehlerVon(schueler(QStringLiteral("1"), QVariant())),
              u("Der Schüler hat keine für ihn geltende VOGO"));
    // Matching is exact: lower case fails, and so does VO-AK2016, although VOGO2016 and VO-AK2018
    // are both known.
    for (const char* text : {"vogo2002", "VOGO2018", "VO-AK2016", ""})
        EXPECT_EQ(fehlerVon(schueler(QStringLiteral("1"), u(text))),
                  u("Die für den Schüler geltende VOGO ist unbekannt"))
            << text;
}

TEST(AbiTypes, ExceptionCarriesUtf8Text)
{
    // Catching by std::runtime_error shows that generic handlers also receive the domain
    // exception, with what() giving the message as UTF-8 bytes.
    try {
        GeltendeVOGOVonSchueler(schueler(QStringLiteral("1"), u("x")));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Die für den Schüler geltende VOGO ist unbekannt");
    }
}

TEST(AbiTypes, RegulationByName)
{
    // Unlike the lookup from a pupil row, this one does not throw: an unknown or wrongly cased
    // name yields VOGO2016.
    EXPECT_EQ(GeltendeVOGOVonName(u("VOGO2008")), VOGO2008);
    EXPECT_EQ(GeltendeVOGOVonName(u("VO-AK2012")), VOGO2012);
    EXPECT_EQ(GeltendeVOGOVonName(u("VO-AK2018")), VOGO2016);
    EXPECT_EQ(GeltendeVOGOVonName(u("VOGO2014")), VOGO2014);
    EXPECT_EQ(GeltendeVOGOVonName(u("Unsinn")), VOGO2016);
    EXPECT_EQ(GeltendeVOGOVonName(u("vogo2002")), VOGO2016);
}

TEST(AbiTypes, RegulationNamePerSchoolKind)
{
    // Evening grammar school and Kolleg use the VO-AK prefix. Only the 2016 regulation changes its
    // year there, to 2018; 2008 keeps its own.
    EXPECT_EQ(VOGOBezeichnung(VOGO2016, saGymnasium), u("VOGO2016"));
    EXPECT_EQ(VOGOBezeichnung(VOGO2016, saAbendGymnasium), u("VO-AK2018"));
    EXPECT_EQ(VOGOBezeichnung(VOGO2008, saKolleg), u("VO-AK2008"));
    EXPECT_EQ(VOGOBezeichnung(VOGO2005, saKGS_JG), u("VOGO2005"));
}

TEST(AbiTypes, CourseCountGroup)
{
    // The group number serves as an index into the course count tables, so Kolleg reads entry 2
    // and gets a minimum of 28.
    EXPECT_EQ(VOAKIndex(saAbendGymnasium), 1);
    EXPECT_EQ(VOAKIndex(saKolleg), 2);
    EXPECT_EQ(VOAKIndex(saFGTechnik), 0);
    EXPECT_EQ(MinKurseBlock1[VOAKIndex(saKolleg)], 28);
    EXPECT_EQ(MaxKurseBlock1[VOAKIndex(saAbendGymnasium)], 24);
}

TEST(AbiTypes, EPhaseSchoolYear)
{
    // A duration of 13 gives year 11. A duration of 12 gives year 10 under VOGO2012 but still 11
    // under VOGO2002, so the duration alone does not decide.
    EXPECT_EQ(EPhJahrgangsstufe(schueler(QStringLiteral("1"), u("VOGO2005"), 13)), 11);
    EXPECT_EQ(EPhJahrgangsstufe(schueler(QStringLiteral("1"), u("VOGO2002"), 12)), 11);
    EXPECT_EQ(EPhJahrgangsstufe(schueler(QStringLiteral("1"), u("VOGO2016"), 13)), 11);
    EXPECT_EQ(EPhJahrgangsstufe(schueler(QStringLiteral("1"), u("VOGO2012"), 12)), 10);

    const QString fehler = u("Die Jahrgangsstufe der EPhase kann nicht bestimmt werden.");
    // This row would give 11 if it were open, so the error can come only from the closed state.
    // The second row in the loop is open but has a null duration.
    TMapFieldSource geschlossen = schueler(QStringLiteral("1"), u("VOGO2016"), 13);
    geschlossen.open = false;
    for (const TMapFieldSource& row : {geschlossen, schueler(QStringLiteral("1"), u("VOGO2016"))}) {
        try {
            EPhJahrgangsstufe(row);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), fehler);
        }
    }
}

TEST(AbiTypes, SetMasks)
{
    // Each member occupies the bit of its ordinal: 2 is the second condition alone, and 5 = 4 + 1
    // is the first and third.
    EXPECT_EQ(AbiBedingungenToInt(AbiBedAlle), 7);
    EXPECT_EQ(AbiBedingungenToInt({abPK25Punkte}), 2);
    EXPECT_EQ(IntToAbiBedingungen(5), (AbiBedingungenSet{abLK25Punkte, ab100Punkte}));
    // 0xFA is 11111010 in binary. Only the low three bits count, and 010 leaves abBlock2; the
    // higher bits are dropped.
    EXPECT_EQ(IntToAbiBloecke(0xFA), (AbiBloeckeSet{abBlock2}));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(AbiBloeckeToInt(IntToAbiBloecke(i)), i);
}

TEST(AbiTypes, NumberWords)
{
    EXPECT_EQ(ZifferAlsWort(QChar('0')), u("null"));
    EXPECT_EQ(ZifferAlsWort(QChar('5')), u("fünf"));
    // The second argument comes back unchanged when there is no word for the input; if it is
    // omitted, the result is an empty string.
    EXPECT_EQ(ZifferAlsWort(QChar('x'), u("vorher")), u("vorher"));
    EXPECT_EQ(ZahlAlsWort(9), u("neun"));
    EXPECT_EQ(ZahlAlsWort(10, u("vorher")), u("vorher"));
    EXPECT_EQ(ZahlAlsWort(-1), QString());
}

TEST(AbiTypes, TwoDigitYear)
{
    struct Case { int jahr; int expected; };
    for (Case c : {Case{2016, 16}, Case{1999, 99}, Case{2000, 0}, Case{1612, 12}, Case{7, 7}})
        EXPECT_EQ(ZweistelligesJahr(c.jahr), c.expected) << c.jahr;
}

TEST(AbiTypes, SemesterLabels)
{
    // The semester number is padded to two places, which gives "Q2" + " 3" but "Q1" + "12". The
    // Abitur stage shares the Q2 label.
    EXPECT_EQ(SemesterBezeichnung(jgsQPh2, 3), u("Q2 3"));
    EXPECT_EQ(SemesterBezeichnung(jgsEPh, 1), u("E  1"));
    EXPECT_EQ(SemesterBezeichnung(jgsQPh1, 12), u("Q112"));
    EXPECT_EQ(SemesterBezeichnung(jgsAbi, 4), u("Q2 4"));
}

TEST(AbiTypes, CourseSortKeys)
{
    // Padding the number to two places keeps keys the same length and makes text order follow
    // numeric order, since " 3" sorts before "12".
    EXPECT_EQ(SemesterKennungLang(true, 0, u("A"), true, u("DE"), 3), u("10A 3DE0"));
    EXPECT_EQ(SemesterKennungLang(false, 2, u("B"), false, u("MA"), 12), u("21B12MA1"));
    EXPECT_EQ(SemesterKennung(u("A"), 3, u("DE"), false), u("A 3DE1"));
    EXPECT_EQ(SemesterKennungKurz(u("A"), 3, u("DE")), u("A 3DE"));
}

TEST(AbiTypes, CompareKey)
{
    // "0" + key against characters 2..7 of the text
    EXPECT_EQ(VergleicheKennung(u("A 3DE"), u("X0A 3DEzz")), 0);
    // "0A 3DA" is compared with "0A 3DE"; the last letter decides, and A before E gives -1.
    EXPECT_EQ(VergleicheKennung(u("A 3DA"), u("X0A 3DE")), -1);
    EXPECT_EQ(VergleicheKennung(u("A 3DF"), u("X0A 3DE")), 1);
}

TEST(AbiTypes, ListWithCommas)
{
    // Positions count from 1 and include both ends. The placeholder fills gaps only if some entry
    // in the range has text: 2 to 3 gives "-, c", while 2 to 2 gives an empty string.
    const QStringList leer = {QString(), QString(), QString()};
    EXPECT_EQ(ListeMitKomma(1, 3, u("-"), leer), QString());
    const QStringList l = {u("a"), QString(), u("c")};
    EXPECT_EQ(ListeMitKomma(1, 3, u("-"), l), u("a, -, c"));
    EXPECT_EQ(ListeMitKomma(2, 3, u("-"), l), u("-, c"));
    EXPECT_EQ(ListeMitKomma(2, 2, u("-"), l), QString());
}

TEST(AbiTypes, SmallHelpers)
{
    EXPECT_EQ(FachKuerzelNormieren(u("PO")), u("POWI"));
    // The abbreviation is matched with case, so "po" passes through unchanged.
    EXPECT_EQ(FachKuerzelNormieren(u("po")), u("po"));
    EXPECT_TRUE(IstFesteNation(u("PO")));
    EXPECT_FALSE(IstFesteNation(u("de")));
    EXPECT_TRUE(IstFesteReligion(u("OA")));
    EXPECT_FALSE(IstFesteReligion(u("DE")));
}

TEST(AbiTypes, Texts)
{
    EXPECT_STREQ(FachKategorienText[fkIslam], "Islam");
    EXPECT_STREQ(FachKategorienText[fkErnaehrungChemie], "Ernährungslehre mit Chemie");
    EXPECT_STREQ(PKennungenKurzText[pkPErsatz], "PE");
    EXPECT_STREQ(KursTypenKurzText[ktGNiv3], "g3/4");
    EXPECT_STREQ(KursTypenKurzText2[ktGNiv3], "g4");
    EXPECT_STREQ(SchulArtenText[saGymnasium], "gymnasiale Zedozerud");
    EXPECT_STREQ(TSchwerpunktAdjText[swpNaturwissenschaftlich], "mathematisch-naturwissenschaftlichen");
    // The colour is one integer holding three bytes, with 166 in the highest and 240 in the
    // lowest.
    EXPECT_EQ(AbiStandardFarben[aclPErsatz][ackHG], (166 << 16) | (202 << 8) | 240);
}

TEST(AbiTypes, FixedCategorySets)
{
    EXPECT_TRUE(KatFremdsprachen.contains(fkEnglisch));
    EXPECT_TRUE(KatFremdsprachen.contains(fkSonstFremdsprache));
    EXPECT_FALSE(KatFremdsprachen.contains(fkDeutsch));
    EXPECT_EQ(KatKernfaecher, (KatFremdsprachen | FachKategorienSet{fkDeutsch, fkMathematik}));
    EXPECT_EQ(KatDNotenGruppen[0].count(), 4);
    EXPECT_EQ(KatDNotenGruppen[4].count(), 5);
    EXPECT_FALSE(KatDNotenGruppen[7].contains(fkPhilosophie));
}

TEST(AbiTypes, CategoryTables)
{
    // 2014 shares the tables of 2012
    EXPECT_EQ(&KategorieTabellen(VOGO2014), &KategorieTabellen(VOGO2012));

    // This set of 15 categories is the reference for the later regulations, which use it for every
    // school kind. VOGO2014 is left out of the loop because it shares the 2012 table.
    const FachKategorienSet a = KatENivErlaubt(VOGO2002, saGymnasium);
    EXPECT_EQ(a.count(), 15);
    for (GeltendeVOGO v : {VOGO2005, VOGO2007, VOGO2008, VOGO2012, VOGO2016})
        for (int sa = 0; sa < SchulArtenCount; ++sa) {
            EXPECT_EQ(KatENivErlaubt(v, SchulArten(sa)), a);
            EXPECT_EQ(KatENivNie(v, SchulArten(sa)),
                      (FachKategorienSet{fkDarstellSpiel, fkWerteNormen, fkErnaehrungChemie, fkSeminar}));
        }

    // Only Kolleg under the 2016 regulation adds computer science; the next two lines vary the
    // school kind and the regulation in turn to show that both matter.
    EXPECT_EQ(KatGNivErlaubt(VOGO2016, saKolleg), a | FachKategorienSet{fkInformatik});
    EXPECT_EQ(KatGNivErlaubt(VOGO2016, saAbendGymnasium), a);
    EXPECT_EQ(KatGNivErlaubt(VOGO2012, saKolleg), a);
    // From 2008 on the list shrinks to fkSeminar, while 2007 still has three entries.
    EXPECT_EQ(KatGNivNie(VOGO2007, saIGS), (FachKategorienSet{fkDarstellSpiel, fkWerteNormen, fkSeminar}));
    EXPECT_EQ(KatGNivNie(VOGO2008, saIGS), FachKategorienSet{fkSeminar});
    EXPECT_EQ(KatGNivNie(VOGO2016, saKolleg), FachKategorienSet{fkSeminar});
}

TEST(AbiTypes, CategoryTables2002)
{
    const FachKategorienSet nieAgrar = KatENivNie(VOGO2002, saFGAgrar);
    const FachKategorienSet nieHw = KatENivNie(VOGO2002, saFGHauswirtschaft);
    EXPECT_EQ(nieAgrar.count(), 19);
    // The two sets agree once these four categories are taken out, two from each side; the next
    // check confirms that chemistry and biology are swapped between the two schools.
    EXPECT_EQ((nieHw - FachKategorienSet{fkChemie, fkAgrartechnik}),
              (nieAgrar - FachKategorienSet{fkBiologie, fkErnaehrungslehre}));
    EXPECT_TRUE(nieHw.contains(fkChemie) && !nieHw.contains(fkBiologie));

    EXPECT_EQ(KatGNivErlaubt(VOGO2002, saGymnasium), KatENivErlaubt(VOGO2002, saGymnasium) | FachKategorienSet{fkSport});
    EXPECT_EQ(KatGNivErlaubt(VOGO2002, saFGTechnik), KatGNivErlaubt(VOGO2002, saFGAgrar) | FachKategorienSet{fkBiologie});
    EXPECT_FALSE(KatGNivErlaubt(VOGO2002, saFGHauswirtschaft).contains(fkChemie));
    EXPECT_EQ(KatGNivNie(VOGO2002, saFGTechnik), KatGNivNie(VOGO2002, saGymnasium));
    EXPECT_EQ(KatGNivNie(VOGO2002, saFGAgrar), KatGNivNie(VOGO2002, saGymnasium) | FachKategorienSet{fkBiologie});
    EXPECT_EQ(KatENivErlaubt(VOGO2002, saKolleg),
              (FachKategorienSet{fkDeutsch, fkEnglisch, fkFranzoesisch, fkSpanisch, fkMathematik, fkPhysik}));
    // The 2002 tables group school kinds, so these two share the same 15 categories.
    EXPECT_EQ(KatENivNie(VOGO2002, saKGS_JG), KatENivNie(VOGO2002, saAbendGymnasium));
    EXPECT_EQ(KatENivNie(VOGO2002, saKGS_JG).count(), 15);
}

TEST(AbiTypes, CategoriesWithoutEPhaseCourse)
{
    // The set depends on the school kind alone and takes no regulation.
    EXPECT_EQ(KatOhneEPhBelegung(saKGS_SZ), KatOhneEPhBelegung(saGymnasium));
    EXPECT_TRUE(KatOhneEPhBelegung(saGymnasium).contains(fkErdkunde));
    EXPECT_TRUE(KatOhneEPhBelegung(saFGTechnik).contains(fkPhysik));
    EXPECT_FALSE(KatOhneEPhBelegung(saFGTechnik).contains(fkAgrartechnik));
    EXPECT_TRUE(KatOhneEPhBelegung(saFGHauswirtschaft).contains(fkErnaehrungslehre));
    EXPECT_TRUE(KatOhneEPhBelegung(saFGWirtschaft).contains(fkRechnungswesen));
    EXPECT_EQ(KatOhneEPhBelegung(saKolleg).count(), 7);
}

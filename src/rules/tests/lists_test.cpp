/*
 * Exercises the list and counter classes behind the pupil, the foreign language rules, and lookups
 * on the pupil itself. Courses are added to a pupil with addKurs, grouped by subject into a
 * TFachList where needed, and then queried; the lists refer to the pupil's courses, so the pupil
 * has to outlive them. Tests that depend on the kind of school or on counting begun years change
 * the globally installed rule settings, which SettingsScope removes again at the end.
 */
#include "testschueler.h"

#include "domain/rulesettings.h"
#include "rules/echeck.h"
#include "rules/eph2005sprachbedingung.h"
#include "rules/regelhilfen.h"

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::test;

namespace {
// setRuleSettings gets the address of the member, so a test can change settings while the scope is
// alive. The destructor installs null rather than the previous settings; scopes must therefore not
// be nested.
struct SettingsScope
{
    SettingsScope() { setRuleSettings(&settings); }
    ~SettingsScope() { setRuleSettings(nullptr); }
    TFixedRuleSettings settings;
};
} // namespace

TEST(TSportartenZaehler, NamedKindsOnceUnnamedCoursesEach)
{
    TSportartenZaehler z;
    // Both spellings are one kind, while the unnamed courses count one by one: 1 + 2 = 3.
    z.Inc(QStringLiteral("Fußball"));
    z.Inc(QStringLiteral("fußball"));
    z.Inc(QString());
    z.Inc(QString());
    EXPECT_EQ(z.getAnzSportArten(), 3);
    z.Dec(QStringLiteral("Tennis"));
    EXPECT_EQ(z.getAnzSportArten(), 3);
    z.Dec(QStringLiteral("FUSSBALL")); // no such kind: ignored
    // The kind was counted twice, so it disappears after the second Dec; the two unnamed courses
    // remain.
    z.Dec(QStringLiteral("Fußball"));
    z.Dec(QStringLiteral("Fußball"));
    EXPECT_EQ(z.getAnzSportArten(), 2);
}

TEST(TFachZaehler, UnknownSubjectRaises)
{
    TSchuelerVOGO2002 s(QStringLiteral("1"));
    addKurs(s, QStringLiteral("DE"), fkDeutsch, QStringLiteral("A"), 1, 10, 3);
    TFachList fl;
    fl.AddKurs(s.AlleKurse()[0]);
    TFachZaehler z;
    // The list fixes which subjects can be counted; one outside it, like MA below, raises an
    // exception instead of being added.
    z.ResetWithFachList(fl);
    z.Inc(QStringLiteral("de"));
    EXPECT_EQ(z.getAnz(QStringLiteral("DE")), 1);
    try {
        z.Inc(QStringLiteral("MA"));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Fach MA nicht in Zähl-Liste gefunden"));
    }
}

TEST(TKursListe, ToStringMarksCountedCourses)
{
    TSchuelerVOGO2002 s(QStringLiteral("1"));
    TCheckKurs* a = addKurs(s, QStringLiteral("DE"), fkDeutsch, QStringLiteral("A"), 1, 10, 3);
    TCheckKurs* b = addKurs(s, QStringLiteral("DE"), fkDeutsch, QStringLiteral("A"), 2, 10, 3);
    // Written to the field directly: setEingebracht would also touch the pupil's counters, which
    // are not set up here.
    a->FEingebracht = {abBlock1};
    TKursListe l;
    l.Add(a);
    l.Add(b);
    EXPECT_EQ(l.ToString(), QStringLiteral("(DE1/1); DE2/2; "));
}

TEST(TListOfKursLists, GroupsInOrderAndClearKeepsTheCourses)
{
    TSchuelerVOGO2002 s(QStringLiteral("1"));
    addKurs(s, QStringLiteral("MA"), fkMathematik, QStringLiteral("C"), 1, 10, 3);
    addKurs(s, QStringLiteral("DE"), fkDeutsch, QStringLiteral("A"), 1, 10, 3);
    addKurs(s, QStringLiteral("ma"), fkMathematik, QStringLiteral("C"), 2, 10, 3);
    TFachList fl;
    // Grouping ignores case: MA, DE, ma gives two groups in order of first appearance, and the
    // first spelling stays as the key.
    for (TCheckKurs* k : s.AlleKurse())
        fl.AddKurs(k);
    ASSERT_EQ(fl.Count(), 2);
    EXPECT_EQ(fl.Key(0), QStringLiteral("MA"));
    EXPECT_EQ(fl.GetKursListe(0)->Count(), 2);
    EXPECT_EQ(fl.GetKategorie(1), fkDeutsch);
    EXPECT_EQ(fl.GetAufgabenfeld(1), QStringLiteral("A"));
    EXPECT_EQ(fl.FindFach(QStringLiteral("de")), fl.GetKursListe(1));
    EXPECT_EQ(fl.FindFach(QStringLiteral("EN")), nullptr);
    fl.Clear();
    EXPECT_EQ(fl.Count(), 0);
    EXPECT_EQ(s.AlleKurse().Count(), 3);
    EXPECT_EQ(s.AlleKurse()[0]->fach, QStringLiteral("MA"));
}

// the subject lookup and the subject comparison of the rules match exactly as
// Qt's case-insensitive comparison does, also where subjects are not ASCII
TEST(TListOfKursLists, FindsSubjectsAsQtComparesThem)
{
    // The pairs hold no expected result; Qt's own comparison supplies it below. "@A" and "[" are
    // paired with characters that differ by 0x20, as upper and lower case ASCII letters do, so a
    // shortcut that ignores that bit would be caught. The Kelvin sign, the long s and the dotless
    // i go beyond ASCII folding.
    const struct {
        const char* liste;
        const char* gesucht;
    } faelle[] = {{"MA", "ma"},   {"Ma", "mA"},    {"MA", "MB"},    {"MA", "M"},   {"M", "MA"},
                  {"MAT", "MA"},  {"DE", ""},      {"ÄK", "äk"},    {"ÄK", "AK"},  {"Kunst", "\u212Aunst"},
                  {"sp", "ſp"},   {"SS", "ß"},     {"Ü1", "ü1"},    {"@A", "`a"},  {"Z", "z"},
                  {"[", "{"},     {"MAß", "mass"}, {"Éé", "éÉ"},    {"I", "ı"},    {"A", "A\u0301"},
                  {"", ""},       {"", "MA"}};
    for (const auto& f : faelle) {
        const QString liste = QString::fromUtf8(f.liste);
        const QString gesucht = QString::fromUtf8(f.gesucht);
        SCOPED_TRACE(testing::Message() << f.liste << " / " << f.gesucht);
        TSchuelerVOGO2002 s(QStringLiteral("1"));
        // Another subject placed first gives a hit index 1, which tells it from a default of 0.
        addKurs(s, QStringLiteral("XY"), fkMathematik, QStringLiteral("C"), 1, 10, 3);
        addKurs(s, liste, fkMathematik, QStringLiteral("C"), 1, 10, 3);
        TFachList fl;
        for (TCheckKurs* k : s.AlleKurse())
            fl.AddKurs(k);
        const bool gleich = liste.compare(gesucht, Qt::CaseInsensitive) == 0;
        EXPECT_EQ(fl.IndexOf(gesucht), gleich ? 1 : -1);
        // Unlike the lookup, gleichesFach does not treat two empty subjects as equal: for the pair
        // "", "" IndexOf gives 1, but gleichesFach false.
        EXPECT_EQ(regeln::gleichesFach(liste, gesucht), gleich && !liste.isEmpty());
        EXPECT_EQ(regeln::gleichesFach(gesucht, liste), gleich && !gesucht.isEmpty());
    }
}

TEST(TFremdsprache, CertificateTextOnAncientLanguages)
{
    const QString kmk = QString::fromUtf8("gemäß „Vereinbarung über das Latinum und das Graecum“ (Beschluss der KMK vom 22.9.2005)");
    // The reference to the agreement covers Latinum and Graecum and appears once even when both
    // are named; the Hebraicum carries its own.
    EXPECT_EQ(TFremdsprache::generateFremdsprachenText(lakein, true, true),
              QStringLiteral("das Graecum ") + kmk + QString::fromUtf8(" und das Hebraicum gemäß § 27 AVO-GOBAK"));
    EXPECT_EQ(TFremdsprache::generateFremdsprachenText(lanormal, false, false), QStringLiteral("das Latinum ") + kmk);
    EXPECT_EQ(TFremdsprache::generateFremdsprachenText(lagross, true, false),
              QString::fromUtf8("das Große Latinum und das Graecum ") + kmk);
    EXPECT_EQ(TFremdsprache::generateFremdsprachenText(lakein, false, false), QString());
}

TEST(TFremdsprache, MissingMarksAreBadData)
{
    TSchuelerVOGO2002 s(QStringLiteral("1"));
    s.sprache5()->setFach(QStringLiteral("EN"));
    try {
        s.sprache5()->CheckNote111();
        FAIL();
    } catch (const EFalscheDaten& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Die Note des 1. Halbjahres der E-Phase in der Fremdsprache EN ist erforderlich."));
    }
    s.sprache5()->note10 = 3;
    EXPECT_EQ(s.sprache5()->CheckNote10(), 3);
}

TEST(TFremdsprache, CalcDauerTable)
{
    SettingsScope scope;
    const struct {
        bool hier;
        bool zaehl;
        int bis;      // before
        int semester; // consecutive half-years with a course from 1
        int erwartet;
    } faelle[] = {
        {true, false, 11, 1, 11},  {true, false, 11, 2, 12},  {true, false, 11, 3, 12},  {true, false, 11, 4, 13},
        {true, true, 11, 2, 12},   {true, true, 11, 3, 13},   {true, false, 10, 4, 10},  {false, false, 10, 1, 10},
        {false, false, 10, 3, 12}, {false, true, 10, 1, 12},  {false, false, 9, 4, 9},   {true, false, 11, 0, 11},
    };
    // In the table, half-years are halved to whole years and added to 11, so 3 gives 11 + 1 = 12;
    // with zaehl a begun year counts and 3 gives 13. Without participation in year 11 a bis of 10
    // also continues, 3 half-years giving 12, whereas a bis of 10 with participation, or 9
    // without, stays as it is.
    for (const auto& f : faelle) {
        scope.settings.ZaehlBegonneneFSBelegung = f.zaehl;
        TSchuelerVOGO2002 s(QStringLiteral("1"));
        s.FEPhJGStufe = 11;
        s.FJahrgang11Teilgenommen = f.hier;
        setzeSprache(s.sprache7(), QStringLiteral("FR"), fkFranzoesisch, 7, f.bis, spWahlpflicht);
        for (int sem = 1; sem <= f.semester; ++sem)
            addKurs(s, QStringLiteral("FR"), fkFranzoesisch, QStringLiteral("A"), sem, 10, 3);
        s.sprache7()->CalcDauer();
        EXPECT_EQ(s.sprache7()->bis, f.erwartet) << f.hier << f.zaehl << f.bis << f.semester;
    }
}

TEST(TFremdsprache, NoCourseInHalfYear1KeepsBis)
{
    TSchuelerVOGO2002 s(QStringLiteral("1"));
    s.FEPhJGStufe = 11;
    s.FJahrgang11Teilgenommen = true;
    setzeSprache(s.sprache9(), QStringLiteral("LA"), fkLatein, 9, 11, spWahl);
    for (int sem = 2; sem <= 4; ++sem)
        addKurs(s, QStringLiteral("LA"), fkLatein, QStringLiteral("A"), sem, 10, 3);
    // Three half-years would extend bis to 12 if they began with half-year 1; without that one
    // nothing is added.
    s.sprache9()->CalcDauer();
    EXPECT_EQ(s.sprache9()->bis, 11);
}

TEST(TEPh2005SprachBedingung, Conditions)
{
    SettingsScope scope;
    TSchuelerVOGO2002 s(QStringLiteral("1"));
    s.FEPhJGStufe = 11;
    TFremdsprache* fs = s.sprache7();
    setzeSprache(fs, QStringLiteral("FR"), fkFranzoesisch, 7, 11, spWahlpflicht);
    EXPECT_TRUE(TEPh2005SprachBedingung::IstFortgefuehrtePflichtWahlPflicht(fs));
    EXPECT_FALSE(TEPh2005SprachBedingung::IstBelegungErfuellt(fs));
    fs->bis = 10;
    fs->von = 6;
    EXPECT_TRUE(TEPh2005SprachBedingung::IstBelegungErfuellt(fs));
    EXPECT_TRUE(TEPh2005SprachBedingung::IstZweiteFSInSekIErfuellt(fs));
    fs->sprachtyp = spWahl;
    fs->bis = 11;
    // Lower marks are better: 5 is too weak, 4 passes further down. At a Kolleg a 3 in
    // noteVorkurs2 is enough although note10 is still 5.
    fs->note10 = 5;
    EXPECT_FALSE(TEPh2005SprachBedingung::IstFortgefuehrteWahlMitAusreichend(fs));
    scope.settings.Schulart = saKolleg;
    fs->noteVorkurs2 = 3;
    EXPECT_TRUE(TEPh2005SprachBedingung::IstFortgefuehrteWahlMitAusreichend(fs));
    scope.settings.Schulart = saAbendGymnasium;
    EXPECT_FALSE(TEPh2005SprachBedingung::IstVorKursSpracheBelegt(fs));
    const TFremdsprache* gewaehlt = nullptr;
    // gewaehlt is filled when the predicate holds and the language is not the one excluded by the
    // last argument: first the mark fails, then fs excludes itself, then it is chosen.
    TEPh2005SprachBedingung::WaehleSprache(&TEPh2005SprachBedingung::IstFortgefuehrteWahlMitAusreichend, fs, gewaehlt, nullptr);
    EXPECT_EQ(gewaehlt, nullptr);
    fs->note10 = 4;
    TEPh2005SprachBedingung::WaehleSprache(&TEPh2005SprachBedingung::IstFortgefuehrteWahlMitAusreichend, fs, gewaehlt, fs);
    EXPECT_EQ(gewaehlt, nullptr);
    TEPh2005SprachBedingung::WaehleSprache(&TEPh2005SprachBedingung::IstFortgefuehrteWahlMitAusreichend, fs, gewaehlt, nullptr);
    EXPECT_EQ(gewaehlt, fs);
}

TEST(TCheckSchueler, SharedOperations)
{
    auto s = kompletterSchueler2002();
    s->BaueKurslisten();
    EXPECT_EQ(s->Kurse.Count(), 40);
    EXPECT_EQ(s->NoteInKategorie(fkDeutsch, 3), 10);
    EXPECT_EQ(s->NoteInKategorie(fkInformatik, 3), 0);
    EXPECT_EQ(TCheckSchueler::KernfachGewicht(s->Kurse[0]), 2);                // mathematics
    EXPECT_EQ(s->FindeFremdsprache(QStringLiteral("fr")), s->sprache7());
    EXPECT_EQ(s->FindeFremdsprache(QStringLiteral("LA")), nullptr);
    EXPECT_TRUE(s->HatKurseInSem1UndSpaeter(QStringLiteral("PW")));
    EXPECT_NE(s->FindKurs(s->AlleKurse()[3]->ID, 1), nullptr);
    EXPECT_EQ(s->FindKurs(s->AlleKurse()[3]->ID, 2), nullptr);
    // The new value of verwend shows up after BaueKurslisten sorts the courses again: one of the
    // 40 moves to restKurse.
    s->AlleKurse()[10]->v->verwend = vwNichtAnrechenbar;
    s->BaueKurslisten();
    EXPECT_EQ(s->Kurse.Count(), 39);
    EXPECT_EQ(s->restKurse.Count(), 1);
}

TEST(TCheckSchueler, IstBelegungBeruecksichtigt)
{
    auto s = kompletterSchueler2002();
    s->belBerueck = belSeparat;
    EXPECT_TRUE(s->IstBelegungBeruecksichtigt(QStringLiteral("DE"), fkDeutsch, true)); // exempt category
    EXPECT_FALSE(s->IstBelegungBeruecksichtigt(QStringLiteral("BI"), fkBiologie, false));
    // The entry 2, 2 satisfies the call with false but not the one with true, which passes once 1,
    // 1 is added.
    s->AddBelFach(QStringLiteral("BI"), 2, 2);
    EXPECT_TRUE(s->IstBelegungBeruecksichtigt(QStringLiteral("BI"), fkBiologie, false));
    EXPECT_FALSE(s->IstBelegungBeruecksichtigt(QStringLiteral("BI"), fkBiologie, true));
    s->AddBelFach(QStringLiteral("BI"), 1, 1);
    EXPECT_TRUE(s->IstBelegungBeruecksichtigt(QStringLiteral("BI"), fkBiologie, true));
    EXPECT_TRUE(s->IstBelegungBeruecksichtigt(QStringLiteral("FR"), fkFranzoesisch, false)); // bis 11
    s->sprache7()->bis = 10;
    EXPECT_FALSE(s->IstBelegungBeruecksichtigt(QStringLiteral("FR"), fkFranzoesisch, false));
    // In this mode even a subject without an entry passes.
    s->belBerueck = belIgnorieren;
    EXPECT_TRUE(s->IstBelegungBeruecksichtigt(QStringLiteral("XY"), fkInformatik, true));
}

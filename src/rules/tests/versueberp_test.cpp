/*
 * Tests the E-phase check of a 2002 pupil and the proposal for promotion under the points rules
 * and the grade rules. The E-phase tests start from ephSchueler2002 and spoil one thing at a time.
 * The promotion tests fill a TVersUeberpSchueler with standardNoten, change single marks by their
 * position in nutzbar and call VersEmpfehlung again on the same object, comparing the decision and
 * the text in grund. Settings are global, so a VersSettingsScope comes first in the promotion
 * tests and lives until their end.
 */
#include "testschueler.h"
#include "testhilfen.h"

#include "domain/rulesettings.h"
#include "rules/echeck.h"
#include "rules/verskonferenzsettings.h"
#include "rules/versueberpschueler2002.h"
#include "rules/versueberpschueler2008.h"
#include "rules/versueberpschueler2016.h"

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::test;

namespace {

// the rule settings and the conference settings for one test
struct VersSettingsScope : SettingsScope
{
    // The body runs after the members are built, so vers already exists when its address is
    // registered.
    VersSettingsScope() { setVersKonferenzSettings(&vers); }
    // Runs before vers is destroyed, so the global pointer is cleared while its target still
    // lives. It is set to null, not to an earlier provider, so scopes are not meant to be nested.
    ~VersSettingsScope() { setVersKonferenzSettings(nullptr); }
    TFixedVersKonferenzSettings vers;
};

// VersFachClass supplies the factory, so the same helper makes marks of the type that the given
// pupil class works with. The list takes ownership only of a usable mark; another one is destroyed
// on return, and its pointer must then not be dereferenced.
TVersFach* mark(TVersUeberpSchueler& v, FachKategorien kat, const char* kuerzel, int punkte, int sem = 2)
{
    std::unique_ptr<TVersFach> f = v.VersFachClass()(kat, QString::fromLatin1(kuerzel), punkte, QString::fromLatin1(kuerzel), sem, false);
    TVersFach* roh = f.get();
    if (f->IsNutzbar())
        v.nutzbar.Add(f.release());
    return roh;
}

// German, mathematics, English (5), French (7) and further marks up to n
void standardNoten(TVersUeberpSchueler& v, int punkte, int n = 12)
{
    v.sp5 = QStringLiteral("EN");
    v.sp7 = QStringLiteral("FR");
    // The order fixes the positions the tests use: 0 DE, 1 MA, 2 EN, 3 FR, 4 KU, 5 PW, 6 GE, 7 EK,
    // 8 RE, and so on. Inserting a mark in between would shift them all.
    mark(v, fkDeutsch, "DE", punkte);
    mark(v, fkMathematik, "MA", punkte);
    mark(v, fkEnglisch, "EN", punkte);
    mark(v, fkFranzoesisch, "FR", punkte);
    const struct {
        FachKategorien kat;
        const char* k;
    } weitere[] = {{fkKunst, "KU"}, {fkPolitik, "PW"}, {fkGeschichte, "GE"}, {fkErdkunde, "EK"}, {fkEvReligion, "RE"},
                   {fkBiologie, "BI"}, {fkChemie, "CH"}, {fkPhysik, "PH"}, {fkInformatik, "IF"}, {fkPhilosophie, "PL"}};
    // n has to lie between 4 and 14, as the table holds ten further subjects. The default 12 takes
    // eight of them, up to physics; 13 adds computer science.
    for (int i = 0; i < n - 4; ++i)
        mark(v, weitere[i].kat, weitere[i].k, punkte);
}

} // namespace

// ---- rule engine: E-phase check --------------------------------------------------

TEST(VOGO2002EPhase, CompletePupilPasses)
{
    auto s = ephSchueler2002();
    s->EPhCheckBelegung();
    // setzeSprache had stored 10 here; the check replaces it with the course mark 9.
    EXPECT_EQ(s->sprache5()->note112, 9);
    EXPECT_EQ(s->sprache7()->bis, 11); // raised to the E-phase year
    EXPECT_TRUE(s->erg.InfoText.contains(text("Die Wochenstundenzahl im Halbjahr 1 beträgt 37")));
}

TEST(VOGO2002EPhase, ObligationFailures)
{
    // Each row removes one course from a pupil that otherwise passes, so the message can only come
    // from that gap.
    const struct {
        const char* fach;
        int sem;
        const char* meldung;
    } faelle[] = {
        {"DE", 2, "EPhase: Deutsch wurde nicht durchgehend belegt"},
        {"PW", 1, "EPhase: Politik wurde nicht durchgehend belegt"},
        {"SP", 2, "EPhase: Sport wurde in 11.2 nicht belegt"},
        {"KU", 1, "EPhase: Es wurden keine 2 Kurse in Kunst/Musik/darst. Spiel belegt"},
        {"FR", 2, "EPhase: Es wurden keine 2 Kurse einer weiteren Fremdsprache belegt"},
    };
    for (const auto& f : faelle) {
        auto s = ephSchueler2002();
        for (TCheckKurs* k : s->AlleKurse()) {
            if (k->fach == QLatin1String(f.fach) && k->sem == f.sem) {
                s->AlleKurse().Erase(k);
                // The list has just changed under the loop, so it must not be walked any further.
                break;
            }
        }
        try {
            s->EPhCheckBelegung();
            // Reached only when nothing was thrown. It does not end the test, so the remaining
            // rows still run.
            ADD_FAILURE() << f.fach;
        } catch (const E11BelegungNichtErfuellt& e) {
            EXPECT_EQ(e.message(), text(f.meldung));
            EXPECT_EQ(e.FehlerCode(), fc11BelegungNichtErfuellt);
        }
    }
}

TEST(VOGO2002EPhase, PromotionCheckFailureIsWrapped)
{
    TSchuelerVOGO2002 s(QStringLiteral("1"));
    addKurs(s, QStringLiteral("MA"), fkMathematik, QStringLiteral("C"), 2, 10, 3);
    // The promotion check is called directly here, not through EPhCheckBelegung, so the course
    // list has to be built by hand first.
    s.BaueEPhKursliste();
    try {
        s.PruefeVersetzungskonferenz();
        FAIL();
    } catch (const E11BelegungNichtErfuellt& e) {
        // Mathematics is the only course, so German is reported as missing. The prefix shows that
        // the failure comes out as an E-phase failure.
        EXPECT_EQ(e.message(), text("EPhase: Überprüfung für Versetzungskonferenz: Deutsch konnte nicht gefunden werden"));
    }
}

TEST(VOGO2002EPhase, LanguageCoursesNeedTheirRecord)
{
    auto s = ephSchueler2002();
    // The French courses stay while their language record loses its subject, which is the mismatch
    // the check has to report.
    s->sprache7()->setFach(QString());
    EXPECT_EQ(meldung([&] { s->EPhCheckBelegung(); }),
              text("Fremdsprache FR wurde in der EPhase belegt. Sie ist jedoch nicht als Fremdsprache eingetragen"));
}

// ---- promotion check, points rules of 2002 ------------------------------------

TEST(TVersUeberpSchueler2002, AllMarksAboveFive)
{
    VersSettingsScope scope;
    TVersUeberpSchueler2002 v;
    standardNoten(v, 7);
    EXPECT_TRUE(v.VersEmpfehlung());
    EXPECT_EQ(v.grund, text("Alle versetzungsrelevanten Fächer sind mit mindestens 5 Punkten bewertet."));
    EXPECT_EQ(v.versRel.size(), 12u);
    EXPECT_EQ(v.CheckLatinum(true), lakein);
}

TEST(TVersUeberpSchueler2002, ElevenUsableMarksAreTooFew)
{
    VersSettingsScope scope;
    TVersUeberpSchueler2002 v;
    // Four core marks and seven others, one short of the twelve required; physics is the one left
    // out.
    standardNoten(v, 7, 11);
    EXPECT_EQ(meldung([&] { v.VersEmpfehlung(); }), text("Es konnten keine 12 versetzungsrelevanten Fächer gefunden werden"));
}

TEST(TVersUeberpSchueler2002, UsableMarksByHalfYear)
{
    VersSettingsScope scope;
    TVersUeberpSchueler2002 v;
    EXPECT_NE(mark(v, fkGeschichte, "GE", 5, 1), nullptr);
    EXPECT_EQ(v.nutzbar.Count(), 1);
    mark(v, fkPolitik, "PW", 5, 1); // not at a grammar school
    EXPECT_EQ(v.nutzbar.Count(), 1);
    // The school kind is read when a mark is made, so changing it affects only later calls. Of the
    // next two marks one is taken, which brings the count from 1 to 2.
    scope.settings.Schulart = saFGWirtschaft;
    mark(v, fkPolitik, "PW", 5, 1);
    mark(v, fkErdkunde, "EK", 5, 1);
    EXPECT_EQ(v.nutzbar.Count(), 2);
}

TEST(TVersUeberpSchueler2002, EqualLanguagesTakeYear7First)
{
    VersSettingsScope scope;
    TVersUeberpSchueler2002 v;
    v.sp9 = QStringLiteral("LA");
    v.sp9Typ = spWahlpflicht;
    standardNoten(v, 8, 12);
    // every other mark is better than English and French
    for (TVersFach* f : v.nutzbar) {
        // English and French stay at 8 and tie as the weakest marks. Latin is added only after
        // this loop, otherwise it would be raised to 10 as well.
        if (f->kuerzel != QLatin1String("EN") && f->kuerzel != QLatin1String("FR"))
            f->punkte = 10;
    }
    TVersFach* la = mark(v, fkLatein, "LA", 9);
    EXPECT_TRUE(v.VersEmpfehlung());
    // These positions are read after the proposal was made, so the test also relies on
    // VersEmpfehlung keeping the order of nutzbar.
    TVersFach* en = v.nutzbar[2];
    TVersFach* fr = v.nutzbar[3];
    EXPECT_TRUE(v.IsVersRel(fr));
    EXPECT_TRUE(v.IsVersRel(la));
    EXPECT_FALSE(v.IsVersRel(en));
}

TEST(TVersUeberpSchueler2002, ElectiveYear9LanguageWithoutYear10Mark)
{
    VersSettingsScope scope;
    {
        // the decision does not depend on the mark: proposal given
        TVersUeberpSchueler2002 v;
        standardNoten(v, 7);
        v.sp9 = QStringLiteral("LA");
        v.sp9Typ = spWahl;
        mark(v, fkLatein, "LA", 7);
        EXPECT_TRUE(v.VersEmpfehlung());
    }
    {
        // without English the year-9 language is the second language
        TVersUeberpSchueler2002 v;
        standardNoten(v, 7, 13);
        // Has to follow standardNoten, which sets sp5 to EN. French and Latin are then the only
        // languages left.
        v.sp5.clear();
        v.sp9 = QStringLiteral("LA");
        v.sp9Typ = spWahl;
        mark(v, fkLatein, "LA", 7);
        EXPECT_EQ(meldung([&] { v.VersEmpfehlung(); }),
                  text("Für eine Versetzungsentscheidung ist die Abschlussnote im Fach LA am Ende der 10 erforderlich"));
        // Only the year 10 mark changes from here on: with 2 Latin is accepted as second language,
        // with 5 it is not.
        v.sp9Note10 = 2;
        EXPECT_TRUE(v.VersEmpfehlung());
        v.sp9Note10 = 5;
        EXPECT_EQ(meldung([&] { v.VersEmpfehlung(); }), text("keine zweite Fremdsprache gefunden"));
    }
}

TEST(TVersUeberpSchueler2002, ZeroMarkCompensation)
{
    VersSettingsScope scope;
    TVersUeberpSchueler2002 v;
    standardNoten(v, 6);
    // With all others at 6, only the marks set below can compensate. One mark of 10 is enough.
    v.nutzbar[4]->punkte = 0;  // KU
    v.nutzbar[5]->punkte = 10; // PW
    EXPECT_TRUE(v.VersEmpfehlung());
    EXPECT_EQ(v.grund, text("Die Bewertung von 0 Punkten im Fach KU könnte mit 10 Punkten im Fach PW ausgeglichen "
                            "werden. Kann eine erfolgreiche Mitarbeit in der QPhase erwartet werden?"));
    EXPECT_TRUE(v.IsNullFach(v.nutzbar[4]));
    EXPECT_TRUE(v.IsUnterFach(v.nutzbar[4]));
    EXPECT_TRUE(v.IsAusgleichFach(v.nutzbar[5]));
    // Without a 10 it takes two subjects: 9 and 8 are accepted together, 9 and 7 further down are
    // not.
    v.nutzbar[5]->punkte = 9;
    v.nutzbar[6]->punkte = 8;
    EXPECT_TRUE(v.VersEmpfehlung());
    EXPECT_EQ(v.AusgleichFaecher.size(), 2u);
    v.nutzbar[6]->punkte = 7;
    EXPECT_FALSE(v.VersEmpfehlung());
    EXPECT_EQ(v.grund, text("Die Bewertung von 0 Punkten im Fach KU kann nicht ausgeglichen werden."));
    // A second mark of 0 is refused with a message of its own, whatever could compensate it.
    v.nutzbar[7]->punkte = 0;
    EXPECT_FALSE(v.VersEmpfehlung());
    EXPECT_EQ(v.grund, text("Es wurde mehr als ein versetzungsrelevantes Fach mit 0 Punkte bewertet."));
}

TEST(TVersUeberpSchueler2002, CoreSubjectsOnlyByCoreSubjects)
{
    VersSettingsScope scope;
    TVersUeberpSchueler2002 v;
    standardNoten(v, 12);
    // The other eight marks stay at 12, high enough to compensate by points. That mathematics
    // still fails is thus due to the core subject rule alone.
    for (int i = 0; i < 4; ++i)
        v.nutzbar[i]->punkte = 5; // core subjects
    v.nutzbar[1]->punkte = 0;     // mathematics
    EXPECT_FALSE(v.VersEmpfehlung());
    EXPECT_EQ(v.grund, text("Die Bewertung von 0 Punkten im Fach MA kann nicht ausgeglichen werden."));
    // The setting is read on each call, so the same marks now pass without building a new pupil.
    scope.vers.VorschlagVersKonferenz = vvNormal;
    EXPECT_TRUE(v.VersEmpfehlung());
}

TEST(TVersUeberpSchueler2002, TwoDeficits)
{
    VersSettingsScope scope;
    TVersUeberpSchueler2002 v;
    standardNoten(v, 6);
    // The two 7s are the only marks above 6 and so the only candidates to compensate. The text
    // names PW with 4 before KU with 3, although KU comes first in the list.
    v.nutzbar[4]->punkte = 3; // KU
    v.nutzbar[5]->punkte = 4; // PW
    v.nutzbar[6]->punkte = 7; // GE
    v.nutzbar[7]->punkte = 7; // EK
    EXPECT_TRUE(v.VersEmpfehlung());
    EXPECT_EQ(v.grund, text("Die Leistungen in den Fächern PW und KU könnten durch Leistungen in den Fächern GE und EK "
                            "ausgeglichen werden. Kann eine erfolgreiche Mitarbeit in der Kurstufe erwartet werden?"));
    // Two marks of 6 are not enough for the same two deficits.
    v.nutzbar[6]->punkte = 6;
    v.nutzbar[7]->punkte = 6;
    EXPECT_FALSE(v.VersEmpfehlung());
    EXPECT_EQ(v.grund, text("Die Leistungen in den Fächern PW und KU können nicht ausgeglichen werden."));
    // Religion becomes the third deficit, and that is refused before any compensation is looked
    // at.
    v.nutzbar[8]->punkte = 2;
    EXPECT_FALSE(v.VersEmpfehlung());
    EXPECT_EQ(v.grund, text("Mehr als zwei Fächer wurde mit weniger als 5 Punkte bewertet."));
}

TEST(TVersUeberpSchueler, AlleKurseIsNotSupported)
{
    TVersUeberpSchueler2002 v;
    EXPECT_EQ(meldung([&] { v.GetAlleKurse(); }), text("Kurse werden nicht unterstützt."));
    // Languages are numbered 0 to 3, so 4 is the first index out of range.
    EXPECT_THROW(v.SetFremdsprache(4, nullptr), std::out_of_range);
}

// ---- grade rules ---------------------------------------------------------------

namespace {
// Hands over pointers to the records held by sprachen, not copies: later changes to a record show
// up in v. sprachen therefore has to outlive v, which the tests ensure by declaring it first.
void sprachenFuer2005(TVersUeberpSchueler& v, TSchuelerVOGO2002& sprachen)
{
    sprachen.FEPhJGStufe = 11;
    setzeSprache(sprachen.sprache5(), QStringLiteral("EN"), fkEnglisch, 5, 11, spPflicht);
    setzeSprache(sprachen.sprache7(), QStringLiteral("FR"), fkFranzoesisch, 7, 11, spWahlpflicht);
    v.SetEPhJGS(11);
    for (int i = 0; i < 4; ++i)
        v.SetFremdsprache(i, sprachen.Sprachen()[static_cast<std::size_t>(i)]);
}
} // namespace

TEST(TVersUeberpSchueler2005, GradeRules)
{
    VersSettingsScope scope;
    TSchuelerVOGO2002 sprachen(QStringLiteral("1"));
    TVersUeberpSchueler2005 v;
    sprachenFuer2005(v, sprachen);
    v.SetEPhJGS(11);
    // Here marks are grades and lower is better: 3 is a pass for every subject, while under the
    // points rules it would be a deficit.
    standardNoten(v, 3);
    EXPECT_TRUE(v.VersEmpfehlung());
    EXPECT_EQ(v.grund, text("Alle versetzungsrelevanten Fächer sind mit mindestens einer 4 benotet worden."));

    // a relevant mark without grade counts like a 6 and like a deficit
    v.nutzbar[4]->punkte = 0;
    // A 2 is the better mark on this scale and makes up for the missing grade in art.
    v.nutzbar[5]->punkte = 2;
    EXPECT_TRUE(v.VersEmpfehlung());
    EXPECT_TRUE(v.IsNullFach(v.nutzbar[4]));
    EXPECT_EQ(v.grund, text("Die Benotung mit einer 6 im Fach KU könnte mit einer 2 im Fach PW ausgeglichen werden. "
                            "Kann eine erfolgreiche Mitarbeit in der QPhase erwartet werden?"));
    EXPECT_TRUE(v.IsUnterFach(v.nutzbar[6]) == false);

    // twelve relevant marks with sport need thirteen
    TVersUeberpSchueler2005 w;
    // Both pupils may share the same language records, as nothing in them changes in between.
    sprachenFuer2005(w, sprachen);
    standardNoten(w, 3, 11);
    mark(w, fkSport, "SP", 2);
    EXPECT_EQ(meldung([&] { w.VersEmpfehlung(); }), text("Es konnten keine 13 versetzungsrelevanten Fächer gefunden werden"));
}

TEST(TVersUeberpSchueler2005, MissingSecondLanguage)
{
    VersSettingsScope scope;
    TSchuelerVOGO2002 sprachen(QStringLiteral("1"));
    TVersUeberpSchueler2008 v;
    sprachenFuer2005(v, sprachen);
    sprachen.sprache7()->setFach(QString());
    sprachen.sprache7()->von = 12;
    v.sp5 = QStringLiteral("EN");
    standardNoten(v, 3);
    // standardNoten has just set sp7 to FR, so it can be cleared only now. The emptied record and
    // this field both have to say that there is no second language.
    v.sp7.clear();
    EXPECT_EQ(meldung([&] { v.VersEmpfehlung(); }), text("keine zweite Pflicht- oder Wahlpflichtfremdsprache gefunden"));
    EXPECT_FALSE(v.GetEPhSprachVerpfZweiteFSErf());
    // The flag says that the obligation is already met; with unchanged marks and languages the
    // proposal then goes through.
    v.SetEPhSprachVerpfZweiteFSErf(true);
    EXPECT_TRUE(v.VersEmpfehlung());
}

TEST(TVersUeberpSchueler2005, Latinum)
{
    VersSettingsScope scope;
    TSchuelerVOGO2002 sprachen(QStringLiteral("1"));
    TVersUeberpSchueler2005 v;
    sprachenFuer2005(v, sprachen);
    TFremdsprache* la = sprachen.sprache9();
    setzeSprache(la, QStringLiteral("LA"), fkLatein, 9, 11, spWahlpflicht);
    v.SetFremdsprache(2, la);
    // setzeSprache left 10 in both fields, which is no grade, so they are replaced by grades here.
    la->note111 = 4;
    la->note112 = 4;
    EXPECT_EQ(v.CheckLatinum(true), laklein);
    EXPECT_EQ(v.CheckLatinum(false), lakein);
    // Changed in the shared record, so v sees it at once. Starting in year 7 instead of 9 lifts
    // both answers by one step: small to normal, and none to small.
    la->von = 7;
    EXPECT_EQ(v.CheckLatinum(true), lanormal);
    EXPECT_EQ(v.CheckLatinum(false), laklein);
}

TEST(TVersUeberpSchueler2016, PointsRulesFromYearGroup2019)
{
    VersSettingsScope scope;
    scope.settings.Jahrgang = 2019;
    scope.settings.Heute = QDate(2019, 9, 1);
    TSchuelerVOGO2002 sprachen(QStringLiteral("1"));
    TVersUeberpSchueler2016 v;
    sprachenFuer2005(v, sprachen);
    standardNoten(v, 6);
    // Below 5 points, 3 and 4 are two deficits, and the two 7s compensate them as in the 2002
    // rules.
    v.nutzbar[4]->punkte = 3;
    v.nutzbar[5]->punkte = 4;
    v.nutzbar[6]->punkte = 7;
    v.nutzbar[7]->punkte = 7;
    EXPECT_TRUE(v.VersEmpfehlung());
    EXPECT_TRUE(v.grund.endsWith(text("Kann eine erfolgreiche Mitarbeit in der Qualifikationsphase erwartet werden?")));
    EXPECT_TRUE(v.IsUnterFach(v.nutzbar[4]));

    // The English record is turned into Latin from year 5 on; 6 and 5 are points here and suffice
    // for the normal Latinum.
    TFremdsprache* la = sprachen.sprache5();
    la->kategorie = fkLatein;
    la->note111 = 6;
    la->note112 = 5;
    EXPECT_EQ(v.CheckLatinum(false), lanormal);

    // Switches back to grades without a new proposal: the stored 3 in art was a deficit in points
    // and is now a passing grade.
    scope.settings.Jahrgang = 2018;
    EXPECT_FALSE(v.IsUnterFach(v.nutzbar[4]));
    EXPECT_EQ(v.CheckLatinum(false), laklein); // grades 6 and 5 do not give the Latinum, year 10 gives the small one
}

TEST(VOGO2002EPhase, HoursOfTheThirdCompulsoryLanguage)
{
    VersSettingsScope scope;
    auto s = ephSchueler2002();
    // A third compulsory language next to English and French; its courses get 3 hours, one less
    // than the rule demands.
    setzeSprache(s->sprache9(), QStringLiteral("LA"), fkLatein, 9, 10, spPflicht);
    for (int sem = 1; sem <= 2; ++sem)
        addKurs(*s, QStringLiteral("LA"), fkLatein, QStringLiteral("A"), sem, 9, 3);
    EXPECT_EQ(meldung([&] { s->EPhCheckBelegung(); }),
              text("EPhase: Dritte Pflichtfremdsprache Latein muss vierstündig erteilt werden"));
    // Without the hours check the same finding no longer throws but is written to the info text,
    // and the check runs to its end.
    scope.settings.VSCheckStunden = false;
    s->EPhCheckBelegung();
    EXPECT_TRUE(s->erg.InfoText.startsWith(text("Dritte Pflichtfremdsprache Latein muss vierstündig erteilt werden")));
    EXPECT_TRUE(s->erg.InfoText.contains(text("Hierzu ist die Genehmigung des Schulleiters / der Schulleiterin erforderlich (8.5 VO-GOF)")));
}

// The proposal setting read from a store: its codes, and the default for others.
TEST(VersKonferenzSettings, ReadFromAStoreWithTheDefaultForUnknownCodes)
{
    int gespeichert = 0;
    // The function captures the variable by reference, so each query sees the code stored last.
    TFunktionVersKonferenzSettings s([&] { return gespeichert; });
    const std::pair<int, VorschlaegeVersKonferenz> faelle[] = {
        {0, vvKein}, {1, vvNormal}, {2, vvKernFachMitKernFach}, {3, vvKernFachMitKernFach}, {-1, vvKernFachMitKernFach}};
    for (const auto& [code, erwartet] : faelle) {
        gespeichert = code;
        EXPECT_EQ(s.GetVorschlagVersKonferenz(), erwartet) << code;
    }
    // the compensation rule follows the store once it is the provider
    setVersKonferenzSettings(&s);
    // Mathematics is a core subject and art is not. Art has the better grade, 1 against 2, so only
    // the setting can decide the two answers below.
    const TVersFach2005 kern(fkMathematik, QStringLiteral("MA"), 2, QStringLiteral("MA"), 2, false);
    const TVersFach2005 kunst(fkKunst, QStringLiteral("KU"), 1, QStringLiteral("KU"), 2, false);
    gespeichert = vvKernFachMitKernFach;
    EXPECT_FALSE(kunst.IsAusgleichsFachFuer(&kern));
    gespeichert = vvNormal;
    EXPECT_TRUE(kunst.IsAusgleichsFachFuer(&kern));
    // No scope object guards this test, so the provider is reset by hand before s goes out of
    // scope.
    setVersKonferenzSettings(nullptr);
}

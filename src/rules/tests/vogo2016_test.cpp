#include "testschueler2005.h"
#include "testhilfen.h"

#include "domain/rulesettings.h"
#include "rules/eabiturbed.h"
#include "rules/echeck.h"
#include "rules/schuelervogo2016.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orvik;
using namespace orvik::test;

namespace {

// Passed wherever obligations are checked or the blocks are distributed; the values lie far above
// any number of courses used here.
const TAuswahlParameter OhneLimit = {1000, 1000, 1000};

std::unique_ptr<TSchuelerVOGO2016> schueler(const Optionen& o = {})
{
    return kompletterSchueler<TSchuelerVOGO2016>(o, true);
}

// Reads the marking left on the courses, so it gives a useful number only after CalcAbi or
// VerteileBloecke has distributed them.
int anzahlBlock1(const TCheckSchueler& s)
{
    int n = 0;
    for (const TCheckKurs* k : s.Kurse)
        n += k->eingebracht().contains(abBlock1) ? 1 : 0;
    return n;
}

// block I of the given marks: the first list are increased-level courses of P1 .. P3
void block1(TSchuelerVOGO2016& s, const std::vector<int>& doppelt, const std::vector<int>& einfach)
{
    // The courses are replaced and P1 to P3 set again on every call, so a test can try several
    // sets of marks on one pupil. The chosen number of courses is not touched; the two lists
    // together have to match it, for instance 12 + 20 for 32.
    s.AlleKurse().Clear();
    setzePF(s, pkP1, QStringLiteral("EN"), fkEnglisch, QStringLiteral("A"));
    setzePF(s, pkP2, QStringLiteral("DE"), fkDeutsch, QStringLiteral("A"));
    setzePF(s, pkP3, QStringLiteral("GE"), fkGeschichte, QStringLiteral("B"));
    const char* lf[3] = {"EN", "DE", "GE"};
    for (std::size_t i = 0; i < doppelt.size(); ++i)
        addKurs(s, QString::fromLatin1(lf[i % 3]), fkEnglisch, QStringLiteral("A"), static_cast<int>(i / 3) % 4 + 1,
                doppelt[i], 5, true, ktENiv)
            ->typ = ktENiv;
    for (std::size_t i = 0; i < einfach.size(); ++i)
        addKurs(s, QStringLiteral("X%1").arg(i / 4), fkKunst, QStringLiteral("A"), static_cast<int>(i % 4) + 1,
                einfach[i], 2, false, ktGNiv2);
    zaehleAlleInBlock1(s);
}

} // namespace

TEST(VOGO2016, CompletePupilEndToEndWithVariableBlock1)
{
    SettingsScope scope;
    // roh follows from 10 points in every course: the twelve increased-level courses of P1 to P3
    // count twice, the others once. 32 courses give (24 + 20) * 10 = 440, and 22 give (24 + 10) *
    // 10 = 340. Since the conversion divides by the same weights, each row ends at 400 points.
    const struct {
        SchulArten art;
        int e;
        int roh;
    } faelle[] = {{saGymnasium, 32, 440}, {saGymnasium, 36, 480}, {saIGS, 34, 460}, {saKolleg, 32, 440}, {saAbendGymnasium, 22, 340},
                  {saAbendGymnasium, 24, 360}};
    for (const auto& f : faelle) {
        auto s = schueler();
        s->SchulArt = f.art;
        s->setKurseEinzubringen(f.e);
        // The consistency check runs before CalcAbi, so a bad combination of school kind and
        // course number would show up here and not as a wrong sum.
        EXPECT_NO_THROW(s->PruefePFachUndKurswahlenKonsistenz());
        s->CalcAbi(false, true, false);
        EXPECT_TRUE(s->AbiBedErfuellt()) << f.art << " " << f.e;
        EXPECT_EQ(anzahlBlock1(*s), f.e);
        EXPECT_EQ(s->erg.psblock1, f.roh);
        EXPECT_EQ(s->erg.block1, 400);
        EXPECT_EQ(s->erg.gesamtpunkte, 600);
    }
    // the college obligations of this pupil already count 30 courses
    auto s = schueler();
    s->SchulArt = saKolleg;
    s->setKurseEinzubringen(28);
    // With 30 courses fixed by obligations, a limit of 28 cannot be kept. CalcAbi has to refuse
    // the choice instead of dropping an obligatory course.
    EXPECT_EQ(meldung([&] { s->CalcAbi(false, true, false); }),
              text("Diese Wahl ist so nicht möglich, denn es dürfen nicht mehr als 28 Kurse in Block I eingebracht werden"));
}

TEST(VOGO2016, Block1ConversionAndCountRule)
{
    TSchuelerVOGO2016 s(QStringLiteral("1"));
    // The divisor is the number of courses plus 12, as twelve of them count twice: raw * 40 / (e +
    // 12). For 32 courses that is 220 * 40 / 44 = 200, for 22 courses 170 * 40 / 34 = 200. The
    // rows cover the pass mark of 200 and the maximum of 600.
    const struct {
        int e;
        int roh;
        int block1;
    } umrechnung[] = {{36, 240, 200}, {32, 220, 200}, {22, 170, 200}, {36, 720, 600}, {32, 660, 600}, {22, 510, 600}};
    for (const auto& u : umrechnung) {
        s.setKurseEinzubringen(u.e);
        EXPECT_EQ(s.Block1Umrechnung(u.roh), u.block1) << u.e;
    }
    // The minimum is 80 percent of the courses, rounded up: 32 gives 25.6 and so 26, 33 gives 26.4
    // and so 27. 30 and 35 come out whole at 24 and 28 and must not be raised by one.
    const std::pair<int, int> n[] = {{32, 26}, {33, 27}, {34, 28}, {35, 28}, {36, 29}, {22, 18},
                                     {23, 19}, {24, 20}, {28, 23}, {29, 24}, {30, 24}, {31, 25}};
    for (const auto& [e, soll] : n)
        EXPECT_EQ(TSchuelerVOGO2016::MindestKurse5Punkte(e), soll) << e;
}

TEST(VOGO2016, CountOfCoursesWithFivePointsAndEarlyWarning)
{
    TSchuelerVOGO2016 s(QStringLiteral("1"));
    s.setKurseEinzubringen(32);
    // 12 double and 20 single courses; 26 with at least 5 points pass
    std::vector<int> einfach(20, 12);
    // Six single courses at 3 points leave 12 + 14 = 26 passed courses, exactly the minimum for
    // 32.
    for (int i = 0; i < 6; ++i)
        einfach[static_cast<std::size_t>(i)] = 3;
    block1(s, std::vector<int>(12, 12), einfach);
    EXPECT_NO_THROW(s.BerechneBlock1());
    // A seventh course under 5 points leaves 25. The raw sum is still 288 + 178 = 466, about 424
    // points, so the number of passed courses is what fails and not the total.
    einfach[6] = 4;
    block1(s, std::vector<int>(12, 12), einfach);
    EXPECT_EQ(meldung([&] { s.BerechneBlock1(); }),
              text("In Block I wurden weniger als 26 von 32 Kursen mit mindestens 05 Punkten eingebracht"));
    EXPECT_EQ(code([&] { s.BerechneBlock1(); }), fcKeineZulassung);
    // At these points in time the same marks bring the early warning. At zpZulassung, checked
    // after the loop, the message with the actual counts comes back.
    for (ZeitPunkte zp : {zpWahlen, zpSem2, zpSem4}) {
        s.AktZeitPunkt = zp;
        EXPECT_EQ(meldung([&] { s.BerechneBlock1(); }),
                  text("Bei diesem Notenbild ist eine Zulassung zum Abitur nicht mehr möglich. Auch nach Abschluss der "
                       "fehlenden Semester können nicht mehr genügend Kurse mit mindestens 05 Punkten eingebracht "
                       "werden"));
    }
    s.AktZeitPunkt = zpZulassung;
    EXPECT_TRUE(meldung([&] { s.BerechneBlock1(); }).startsWith(text("In Block I wurden weniger als 26")));

    // eight double courses with 5 points
    std::vector<int> doppelt(12, 12);
    // Eight double and 20 single courses have 5 points or more, 28 in all and so above the 26
    // required. That leaves the separate rule of nine courses in P1 to P3 as the one that fails.
    for (int i = 0; i < 4; ++i)
        doppelt[static_cast<std::size_t>(i)] = 4;
    block1(s, doppelt, std::vector<int>(20, 15));
    EXPECT_EQ(meldung([&] { s.BerechneBlock1(); }),
              text("In Block I können keine 9 Kurse im ersten, zweiten und dritten Prüfungsfach mit mindestens 05 "
                   "Punkten eingebracht werden"));
}

TEST(VOGO2016, GivenZeroPointsCountAsZero)
{
    TSchuelerVOGO2016 s(QStringLiteral("1"));
    s.setKurseEinzubringen(32);
    std::vector<int> einfach(20, 10);
    einfach[0] = 0;
    block1(s, std::vector<int>(12, 10), einfach);
    EXPECT_NO_THROW(s.BerechneBlock1());
    // 12 * 10 * 2 = 240 and 19 * 10 = 190. The course with 0 points adds nothing but stays one of
    // the 32, and 31 passed courses are well above 26.
    EXPECT_EQ(s.erg.psblock1, 240 + 190);
    // while half-years are open a course without a mark counts with its best mark
    s.AktZeitPunkt = zpSem1;
    // block1 adds the increased-level courses first, so index 0 is one that counts twice. Null is
    // what tells a missing mark from a given 0.
    s.Kurse[0]->Null = true;
    s.Kurse[0]->setNote(0);
    EXPECT_NO_THROW(s.BerechneBlock1());
    // Eleven double courses give 220, the open one counts as 15 * 2 = 30, and the single ones
    // still give 190 with their real 0 among them.
    EXPECT_EQ(s.erg.psblock1, 220 + 30 + 190);
}

TEST(VOGO2016, ExamSubjectCombinations)
{
    SettingsScope scope;
    // The first two rows have the same focus and subjects and differ only in the school kind, the
    // next two only in the order of MA and PH. The messages are compared literally, spacing
    // included. In pf the two outer pairs of braces belong to std::array and the array inside it,
    // the inner ones to each tuple.
    const struct {
        const char* name;
        TSchwerpunkt swp;
        SchulArten art;
        std::array<std::tuple<const char*, FachKategorien, const char*>, 3> pf;
        const char* text;
    } faelle[] = {
        {"social science at an evening school", swpGesellschaftlich, saAbendGymnasium,
         {{{"GE", fkGeschichte, "B"}, {"EN", fkEnglisch, "A"}, {"MA", fkMathematik, "C"}}}, "<keine Ausnahme>"},
        {"social science at a Gymnasium", swpGesellschaftlich, saGymnasium,
         {{{"GE", fkGeschichte, "B"}, {"EN", fkEnglisch, "A"}, {"MA", fkMathematik, "C"}}},
         "Diese Kombination ist nicht zulässig. Im gesellschaftlichen Schwerpunkt ist GE als P1 mit EN als P2 und MA als "
         "P3 nicht zulässig. Laut VO-GO §11 bzw. VO-AK  13 muss im gesellschaftswissenschaftlichen Schwerpunkt das "
         "dritte Prüfungsfach das zweite Schwerpunktfach sein."},
        {"mathematics and physics", swpNaturwissenschaftlich, saGymnasium,
         {{{"MA", fkMathematik, "C"}, {"PH", fkPhysik, "C"}, {"DE", fkDeutsch, "A"}}}, "<keine Ausnahme>"},
        {"physics and mathematics", swpNaturwissenschaftlich, saGymnasium,
         {{{"PH", fkPhysik, "C"}, {"MA", fkMathematik, "C"}, {"DE", fkDeutsch, "A"}}}, "<keine Ausnahme>"},
        {"informatics first", swpNaturwissenschaftlich, saGymnasium,
         {{{"IF", fkInformatik, "C"}, {"MA", fkMathematik, "C"}, {"DE", fkDeutsch, "A"}}},
         "Diese Kombination ist nicht zulässig. Im mathematisch-naturwissenschaftlichen Schwerpunkt ist IF als P1 mit "
         "MA als P2 und DE als P3 nicht zulässig."},
        {"German before English", swpSprachlich, saGymnasium,
         {{{"DE", fkDeutsch, "A"}, {"EN", fkEnglisch, "A"}, {"GE", fkGeschichte, "B"}}},
         "Diese Kombination ist nicht zulässig. Im sprachlichen Schwerpunkt ist DE als P1 mit EN als P2 und GE als P3 "
         "nicht zulässig."},
    };
    for (const auto& f : faelle) {
        auto s = schueler();
        s->SchulArt = f.art;
        s->SetSchwerpunkt(f.swp);
        for (int i = 0; i < 3; ++i) {
            const auto& [fach, kat, feld] = f.pf[static_cast<std::size_t>(i)];
            setzeFach(s->PF(i), fach, kat, feld);
            // Set for all three subjects in every row, so that rows differ only in combination,
            // focus and school kind.
            s->PF(i)->lfWaehlbar = true;
        }
        setzeFach(s->PF(3), "PW", fkPolitik, "B");
        setzeFach(s->PF(4), "BI", fkBiologie, "C");
        EXPECT_EQ(meldung([&] { s->PruefePruefungsfaecher(); }), text(f.text)) << f.name;
    }
    auto s = schueler();
    // Without a focus there is no list of combinations to test against, so this is reported
    // although the pupil's subjects are otherwise complete.
    s->SetSchwerpunkt(swpOhne);
    EXPECT_EQ(meldung([&] { s->PruefePruefungsfaecher(); }), text("Der Schwerpunkt des Schülers ist (noch) nicht bekannt."));
}

TEST(VOGO2016, LanguageAsExamSubjectByYearGroup)
{
    SettingsScope scope;
    auto s = schueler();
    // French as an elective from year 11 as P4: allowed with a pass in half-year 2
    setzeSprache(s->sprache7(), QStringLiteral("FR"), fkFranzoesisch, 11, 13, spWahl);
    setzeFach(s->PF(3), "FR", fkFranzoesisch, "A");
    setzeFach(s->PF(4), "MA", fkMathematik, "C");
    // Without a year group in the settings this is read as a school grade from 1 to 6: 3 passes
    // and 5 does not.
    s->sprache7()->note112 = 3;
    EXPECT_EQ(meldung([&] { s->PruefePruefungsfaecher(); }), text("<keine Ausnahme>"));
    s->sprache7()->note112 = 5;
    EXPECT_EQ(meldung([&] { s->PruefePruefungsfaecher(); }), text("Die Fremdsprache FR kann nicht als P4 gewählt werden"));
    // year groups from 2019 on read points
    scope.settings.Jahrgang = 2020;
    scope.settings.Heute = QDate(2019, 9, 1);
    // 8 does not exist on the grade scale, so passing here shows that the value is now read as
    // points.
    s->sprache7()->note112 = 8;
    EXPECT_EQ(meldung([&] { s->PruefePruefungsfaecher(); }), text("<keine Ausnahme>"));
    // A missing mark is an error in the data, fcFalscheDaten, and not the same as a failed one.
    s->sprache7()->note112 = std::nullopt;
    EXPECT_TRUE(meldung([&] { s->PruefePruefungsfaecher(); }).contains(text("FR")));
    EXPECT_EQ(code([&] { s->PruefePruefungsfaecher(); }), fcFalscheDaten);
    // no record of the language
    setzeFach(s->PF(3), "ES", fkSpanisch, "A");
    EXPECT_EQ(meldung([&] { s->PruefePruefungsfaecher(); }),
              text("Es wurden keine Vorinformationen zur Fremdsprache ES angegeben"));
}

TEST(VOGO2016, ThreeHourCourseTypes)
{
    // All steps work on one pupil, and courses added earlier stay in the list for the later
    // checks.
    auto s = schueler();
    EXPECT_NO_THROW(s->PruefePFachUndKurswahlenKonsistenz());
    // an English course of two hours next to one of three
    for (int sem = 1; sem <= 4; ++sem)
        addKurs(*s, QStringLiteral("EN"), fkEnglisch, QStringLiteral("A"), sem, 9, 2, false, ktGNiv2);
    EXPECT_NO_THROW(s->PruefePFachUndKurswahlenKonsistenz());
    addKurs(*s, QStringLiteral("CH"), fkChemie, QStringLiteral("C"), 1, 9, 2, false, ktGNiv2);
    EXPECT_NO_THROW(s->PruefePFachUndKurswahlenKonsistenz()); // biology covers the sciences
    // This is the only ES course, so no longer course or related subject can make up for its two
    // hours.
    addKurs(*s, QStringLiteral("ES"), fkSpanisch, QStringLiteral("A"), 1, 9, 2, false, ktGNiv2);
    EXPECT_EQ(meldung([&] { s->PruefePFachUndKurswahlenKonsistenz(); }),
              text("Ein Kurs für das Fach ES muss einen dreistündigen Kurstypen haben"));
}

TEST(VOGO2016, QualificationPhaseObligations)
{
    SettingsScope scope;
    // from 2019 on an increased-level sport course needs 6 hours
    {
        scope.settings.Jahrgang = 2020;
        scope.settings.Heute = QDate(2019, 9, 1);
        auto s = schueler();
        kurs(*s, "SP", 1)->typ = ktENiv;
        // One hour under the six required; setting it to 6 below is the only change needed for the
        // pupil to pass.
        kurs(*s, "SP", 1)->FStunden = 5;
        s->BaueKurslisten();
        EXPECT_EQ(meldung([&] { s->PruefeBelegungsverpflichtungen(OhneLimit); }),
                  text("Ein e-Niv.-Kurs im Fach SP ist nicht 6 stündig"));
        kurs(*s, "SP", 1)->FStunden = 6;
        EXPECT_EQ(meldung([&] { s->PruefeBelegungsverpflichtungen(OhneLimit); }), text("<keine Ausnahme>"));
        // The scope covers the whole test, so the year group has to be taken back here or the
        // later blocks would run under the rules from 2019 on.
        scope.settings.Jahrgang = 0;
    }
    // the course minimum by school kind
    for (const auto& [art, mindest] : {std::pair{saKolleg, 28}, std::pair{saAbendGymnasium, 22}}) {
        auto s = schueler();
        s->SchulArt = art;
        int n = s->AlleKurse().Count();
        for (TCheckKurs* k : s->AlleKurse()) {
            // Courses are set to 0 from the front of the list until exactly the minimum is left:
            // with 42 courses and a minimum of 28, the first 14 lose their mark.
            if (n > mindest) {
                k->setNote(0);
                --n;
            }
        }
        s->BaueKurslisten();
        const QString fehler = text("Es müssen mindestens %1 Kurse belegt werden").arg(mindest);
        // With so many courses gone another obligation may fail, so this only rules out the count
        // message. One course fewer must then bring exactly that message, ahead of any other.
        EXPECT_NE(meldung([&] { s->PruefeBelegungsverpflichtungen(OhneLimit); }), fehler);
        for (TCheckKurs* k : s->AlleKurse()) {
            if (k->note() != 0) {
                k->setNote(0);
                break;
            }
        }
        EXPECT_EQ(meldung([&] { s->PruefeBelegungsverpflichtungen(OhneLimit); }), fehler);
    }
    // a 13-year pupil with seminar courses only in half-years 1 to 3
    {
        auto s = schueler();
        s->setDauerBildungsgang(13);
        // Half-year 4 loses both its mark and its category, so nothing of the seminar is left
        // there. The pupil still passes because half-years 1 to 3 are complete.
        kurs(*s, "SF", 4)->setNote(0);
        kurs(*s, "SF", 4)->v->kategorie = fkErdkunde;
        s->BaueKurslisten();
        EXPECT_EQ(meldung([&] { s->PruefeBelegungsverpflichtungen(OhneLimit); }), text("<keine Ausnahme>"));
        kurs(*s, "SF", 3)->v->fach = QStringLiteral("EK");
        kurs(*s, "SF", 3)->v->kategorie = fkErdkunde;
        EXPECT_EQ(meldung([&] { s->PruefeBelegungsverpflichtungen(OhneLimit); }),
                  text("Seminarfach wurde nicht in den ersten drei Halbjahren belegt."));
    }
}

// the fill-up of block I, open for the test
struct Offen2016 : TSchuelerVOGO2016
{
    using TSchuelerVOGO2016::TSchuelerVOGO2016;
    using TSchuelerVOGO2005::FuelleBlock1;
};

TEST(VOGO2016, FillUpToTheChosenNumber)
{
    SettingsScope scope;
    // Offen2016 changes nothing but access: its using-declaration makes the inherited FuelleBlock1
    // callable from the test. The base constructor is inherited in the same way.
    auto s = std::make_unique<Offen2016>(QStringLiteral("1"));
    fuelleKomplett2005(*s, {}, true);
    s->setKurseEinzubringen(34);
    s->BaueKurslisten();
    TFachList fl;
    for (TCheckKurs* k : s->Kurse)
        fl.AddKurs(k);
    // The counters are reset for every subject in the list before courses are marked by hand, so
    // that KannEingebrachtWerden does not start from earlier counts.
    s->SetzeZaehlerZurueck(fl);
    int n = 0;
    for (TCheckKurs* k : s->Kurse) {
        // Stops at 35 marked courses, one more than the 34 chosen. FuelleBlock1 can only add
        // courses, so it has to refuse when the limit is already passed.
        if (n < 35 && s->KannEingebrachtWerden(k, {abBlock1})) {
            k->setEingebracht({abBlock1});
            ++n;
        }
    }
    EXPECT_EQ(meldung([&] { s->FuelleBlock1(34, false, true); }),
              text("Diese Wahl ist so nicht möglich, denn es dürfen nicht mehr als 34 Kurse in Block I eingebracht werden"));
}

TEST(VOGO2016, NoPoliticsWithGeographyAsP3)
{
    SettingsScope scope;
    auto s = schueler();
    s->SetSchwerpunkt(swpGesellschaftlich);
    setzeFach(s->PF(0), "GE", fkGeschichte, "B");
    setzeFach(s->PF(1), "EN", fkEnglisch, "A");
    setzeFach(s->PF(2), "EK", fkErdkunde, "B");
    setzeFach(s->PF(3), "DE", fkDeutsch, "A");
    setzeFach(s->PF(4), "PH", fkPhysik, "C");
    for (TCheckKurs* k : s->AlleKurse()) {
        // Politics is taken away because its absence is what the test is about. Biology goes too,
        // and physics takes its place as P5 with courses of its own below.
        if (k->fach == QLatin1String("PW"))
            k->setNote(0);
        if (k->fach == QLatin1String("BI"))
            k->setNote(0);
        const bool lk = k->fach == QLatin1String("GE") || k->fach == QLatin1String("EN");
        k->lk = lk;
        k->typ = lk ? ktENiv : (k->typ == ktENiv ? ktGNiv3 : k->typ);
    }
    for (int sem = 1; sem <= 4; ++sem) {
        // These courses come after the loop on purpose: it knows only GE and EN as increased-level
        // subjects and would have moved the EK courses down to ktGNiv3.
        addKurs(*s, QStringLiteral("EK"), fkErdkunde, QStringLiteral("B"), sem, 10, 5, true, ktENiv)->typ = ktENiv;
        addKurs(*s, QStringLiteral("PH"), fkPhysik, QStringLiteral("C"), sem, 10, 4, false, ktGNiv3);
    }
    s->BaueKurslisten();
    EXPECT_EQ(meldung([&] { s->PruefeBelegungsverpflichtungen(OhneLimit); }), text("<keine Ausnahme>"));
}

TEST(VOGO2016, IntroductoryPhaseBySchoolKind)
{
    SettingsScope scope;
    using Aendern = std::function<void(TSchuelerVOGO2016&)>;
    // Builds a change that gives all courses of one subject another category, which hides the
    // subject from checks that go by category. The inner lambda copies fach and kat, so it stays
    // valid after the outer call has returned.
    const auto kategorie = [](const char* fach, FachKategorien kat) {
        return [fach, kat](TSchuelerVOGO2016& s) {
            for (TCheckKurs* k : s.AlleKurse()) {
                if (k->fach == QLatin1String(fach))
                    k->v->kategorie = kat;
            }
        };
    };
    const struct {
        const char* name;
        SchulArten art;
        Aendern aendern;
        const char* text;
    } faelle[] = {
        {"complete Gymnasium pupil", saGymnasium, [](TSchuelerVOGO2016&) {}, "<keine Ausnahme>"},
        {"music only in 1, art only in 2", saGymnasium,
         [](TSchuelerVOGO2016& s) {
             // Leaves music in half-year 1 and art in half-year 2, so the two subjects together
             // cover the year.
             kurs(s, "KU", 1)->v->kategorie = fkErdkunde;
             kurs(s, "MU", 2)->v->kategorie = fkErdkunde;
         },
         "<keine Ausnahme>"},
        {"music of one hour", saGymnasium,
         [](TSchuelerVOGO2016& s) {
             for (TCheckKurs* k : s.AlleKurse()) {
                 if (k->fach == QLatin1String("KU"))
                     k->v->kategorie = fkErdkunde;
                 if (k->fach == QLatin1String("MU"))
                     k->FStunden = 1;
             }
         },
         "EPhase: Kunst oder Musik oder Darstellendes Spiel wurden nicht ausreichend belegt"},
        {"college with physics and informatics", saKolleg,
         [&](TSchuelerVOGO2016& s) {
             // Biology is hidden and chemistry passes as informatics, which leaves physics plus
             // the substitute subject. The next row differs only in giving chemistry no scientific
             // category, and fails.
             kategorie("BI", fkErdkunde)(s);
             kategorie("CH", fkInformatik)(s);
             for (TCheckKurs* k : s.AlleKurse()) {
                 // The college and evening-school rows raise German to four hours, so that their
                 // result depends on the subjects the row is named after.
                 if (k->fach == QLatin1String("DE"))
                     k->FStunden = 4;
             }
         },
         "<keine Ausnahme>"},
        {"college with physics alone", saKolleg,
         [&](TSchuelerVOGO2016& s) {
             kategorie("BI", fkErdkunde)(s);
             kategorie("CH", fkErdkunde)(s);
             for (TCheckKurs* k : s.AlleKurse()) {
                 if (k->fach == QLatin1String("DE"))
                     k->FStunden = 4;
             }
         },
         "EPhase: zwei Naturwissenschaften oder als Ersatzfach Informatik wurden nicht durchgehend belegt."},
        {"evening school without social subject", saAbendGymnasium,
         [&](TSchuelerVOGO2016& s) {
             kategorie("GE", fkKunst)(s);
             kategorie("EK", fkKunst)(s);
             kategorie("PW", fkKunst)(s);
             for (TCheckKurs* k : s.AlleKurse()) {
                 if (k->fach == QLatin1String("DE"))
                     k->FStunden = 4;
             }
         },
         "EPhase: Politik-Wirtschaft, Geschichte oder Erdkunge  wurde nicht ausreichend belegt"},
        {"IGS: the language obligation and the promotion alone", saIGS,
         [&](TSchuelerVOGO2016& s) {
             kategorie("KU", fkErdkunde)(s);
             kategorie("MU", fkErdkunde)(s);
             kategorie("SP", fkErdkunde)(s);
         },
         "<keine Ausnahme>"},
        {"IGS without second language", saIGS,
         [&](TSchuelerVOGO2016& s) {
             // The language record and the FR courses are both taken away, so no trace of a second
             // language is left to be found.
             s.sprache7()->setFach(QString());
             kategorie("FR", fkErdkunde)(s);
         },
         "EPhase: keine zweite Pflicht- oder Wahlpflicht- oder Wahlfremdsprache gefunden"},
    };
    for (const auto& f : faelle) {
        auto s = std::make_unique<TSchuelerVOGO2016>(QStringLiteral("11"));
        ephGrunddaten(*s);
        s->SchulArt = f.art;
        // Both language records get a year-10 mark before the courses are filled in, the same for
        // every row, and the row's own change comes last because it works on existing courses.
        s->sprache5()->note10 = 3;
        s->sprache7()->note10 = 3;
        fuelleEPh2005(*s);
        f.aendern(*s);
        EXPECT_EQ(meldung([&] { s->EPhCheckBelegung(); }), text(f.text)) << f.name;
    }
}

TEST(VOGO2016, PreparatoryCourse)
{
    SettingsScope scope;
    // The two parameters are the German marks of half-years 1 and 2 as grades, and a negative
    // value stands for a missing mark. All other courses have a 2, so only German or a later
    // change can make the check fail.
    const auto vorkurs = [](int de1, int de2) {
        auto s = std::make_unique<TSchuelerVOGO2016>(QStringLiteral("VK"));
        s->SchulArt = saAbendGymnasium;
        s->FEPhJGStufe = 11;
        setzeSprache(s->sprache5(), QStringLiteral("EN"), fkEnglisch, 5, 10, spPflicht);
        setzeSprache(s->sprache7(), QStringLiteral("FR"), fkFranzoesisch, 7, 10, spWahlpflicht);
        s->sprache5()->note10 = 3;
        s->sprache7()->note10 = 3;
        for (int sem = 1; sem <= 2; ++sem) {
            TCheckKurs* de = addKurs(*s, QStringLiteral("DE"), fkDeutsch, QStringLiteral("A"), sem, sem == 1 ? de1 : de2, 2);
            de->Null = (sem == 1 ? de1 : de2) < 0;
            for (const auto& [fach, kat] : {std::pair{"MA", fkMathematik}, std::pair{"EN", fkEnglisch},
                                            std::pair{"FR", fkFranzoesisch}}) {
                TCheckKurs* k = addKurs(*s, QString::fromLatin1(fach), kat, QStringLiteral("A"), sem, 2, 2);
                k->VorKurs = true;
            }
            de->VorKurs = true;
        }
        return s;
    };
    // 2 and 4 average 3.0 and pass; 3 and 4 as well as 2 and 5 average 3.5 and miss the 3.4. 1 and
    // 5 average 3.0 again, yet the 5 in half-year 2 still fails, so a good average does not make
    // up for it. The missing mark is reported before an average is formed.
    const struct {
        int de1;
        int de2;
        const char* text;
    } faelle[] = {
        {2, 4, "<keine Ausnahme>"},
        {3, 4, "Vorkurs: Der Notendurchschnitt im Fach Deutsch muss mindestes 3,4 sein."},
        {2, 5, "Vorkurs: Der Notendurchschnitt im Fach Deutsch muss mindestes 3,4 sein."},
        {1, 5, "Vorkurs: Eine Note im Fach Deutsch muss mindestes ausreichend sein."},
        {-1, 2, "Vorkurs: Im Fach Deutsch fehlt die Note des 1. Halbjahres"},
    };
    for (const auto& f : faelle) {
        auto s = vorkurs(f.de1, f.de2);
        EXPECT_EQ(meldung([&] { s->VorKurseCheckBelegung(); }), text(f.text)) << f.de1 << " " << f.de2;
    }
    auto s = vorkurs(-1, -1);
    EXPECT_EQ(code([&] { s->VorKurseCheckBelegung(); }), fcFalscheDaten);
    // only the language steps
    s->fVorkursNurSprachverpflichtung = true;
    EXPECT_EQ(meldung([&] { s->VorKurseCheckBelegung(); }), text("<keine Ausnahme>"));
    // 3 and 4 would fail on the German average, so getting the language message shows that the
    // flag skips that step and still checks the languages.
    auto o = vorkurs(3, 4);
    for (TCheckKurs* k : o->AlleKurse()) {
        if (k->fach == QLatin1String("FR"))
            k->v->kategorie = fkErdkunde;
    }
    o->fVorkursNurSprachverpflichtung = true;
    EXPECT_EQ(meldung([&] { o->VorKurseCheckBelegung(); }),
              text("Vorkurs: eine zweite Fremdsprache wurde nicht ausreichend belegt"));
    EXPECT_EQ(code([&] { o->VorKurseCheckBelegung(); }), fcVorkursBelegungNichtErfuellt);
}

TEST(VOGO2016, ConditionTexts)
{
    // The set holds the fulfilled conditions, here all but the 100 points of block II. With the
    // empty set below, the message about P1 to P3 comes first.
    const EAbiturBed2016 a({abLK25Punkte, abPK25Punkte}, false);
    EXPECT_EQ(a.message(), text("Es wurden keine 100 Punkte in Block II erreicht."));
    const EAbiturBed2016 b({}, true);
    EXPECT_EQ(b.message(), text("Es können keine 20 Punkte mehr im P1, P2 oder P3 erreicht werden"));
    EXPECT_EQ(b.FehlerCode(), fcAbiBedNichtErfuellbar);
}

TEST(VOGO2016, PreparatoryMarksStandInForYear10)
{
    SettingsScope scope;
    scope.settings.Jahrgang = 2020;
    scope.settings.Heute = QDate(2019, 9, 1);
    auto s = schueler();
    // French as an elective from year 9 as P3, passed in the E-phase
    setzeSprache(s->sprache7(), QStringLiteral("FR"), fkFranzoesisch, 9, 11, spWahl);
    setzeFach(s->PF(2), "FR", fkFranzoesisch, "A");
    setzeFach(s->PF(3), "GE", fkGeschichte, "B");
    s->sprache7()->note112 = 8;
    s->sprache7()->note10 = std::nullopt;
    // These are grades and not points, although note112 is read as points for this year group: 3
    // and 3 pass, while a 5 in the second half fails below.
    s->sprache7()->noteVorkurs1 = 3;
    s->sprache7()->noteVorkurs2 = 3;
    EXPECT_EQ(meldung([&] { s->PruefePruefungsfaecher(); }), text("<keine Ausnahme>"));
    s->sprache7()->noteVorkurs2 = 5;
    EXPECT_EQ(meldung([&] { s->PruefePruefungsfaecher(); }), text("Die Fremdsprache FR kann nicht als P3 gewählt werden"));
    // a missing preparatory mark does not pass: the year-10 mark is asked for
    s->sprache7()->noteVorkurs2 = std::nullopt;
    EXPECT_EQ(code([&] { s->PruefePruefungsfaecher(); }), fcFalscheDaten);
    // Once the year-10 mark is there it decides alone, and the preparatory mark may stay missing.
    s->sprache7()->note10 = 4;
    EXPECT_EQ(meldung([&] { s->PruefePruefungsfaecher(); }), text("<keine Ausnahme>"));
}

TEST(VOGO2016, CollegeWithoutSeminarPairIsNotFailed)
{
    SettingsScope scope;
    auto s = schueler();
    s->SchulArt = saKolleg;
    s->setKurseEinzubringen(32);
    kurs(*s, "SF", 2)->setNote(0); // the term paper's half-year has no mark
    s->BaueKurslisten();
    // VerteileBloecke is called directly, without CalcAbi, so the course lists have to be rebuilt
    // first. The 32 places are then filled without any seminar course.
    EXPECT_EQ(meldung([&] { s->VerteileBloecke(OhneLimit, 0); }), text("<keine Ausnahme>"));
    EXPECT_EQ(s->AnzSeminarfach(), 0);
    EXPECT_EQ(anzahlBlock1(*s), 32);
    // 2012 asks for the pair
    auto alt = kompletterSchueler<TSchuelerVOGO2012>({}, true);
    alt->SchulArt = saKolleg;
    // The same gap under the older rules: losing half-year 2 alone is enough to leave no usable
    // pair, and the distribution fails.
    kurs(*alt, "SF", 2)->setNote(0);
    alt->BaueKurslisten();
    EXPECT_EQ(meldung([&] { alt->VerteileBloecke(OhneLimit, 0); }),
              text("Es konnten keine zwei aufeinanderfolgenden Kurse des Seminarfachs eingebracht werden"));
}

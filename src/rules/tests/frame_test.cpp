/*
 * Checks how a pupil object is chosen and set up, how rule failures are represented, and how the
 * Abitur calculation tries course selections. Tests typically build a pupil, run one operation and
 * compare the message or the counters. The helper meldung turns a raised exception into its text
 * and yields a fixed placeholder when nothing is raised, so a missing error shows up as a wrong
 * text. BeobachteterSchueler hooks into SpeichereVersuch to look at the selections while CalcAbi
 * is running, since afterwards just the final state is left.
 */
#include "testschueler.h"
#include "testhilfen.h"

#include "domain/mapfieldsource.h"
#include "domain/rulesettings.h"
#include "rules/eabiturbed.h"
#include "rules/echeck.h"

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::test;

namespace {

// Both fields are always present in the row; an invalid QVariant stands for an empty field, not
// for a missing one.
TMapFieldSource schuelerZeile(const QVariant& nr, const QVariant& vogo)
{
    QVariantMap m;
    m.insert(QStringLiteral("SchuelerNr"), nr);
    m.insert(QStringLiteral("VOGO"), vogo);
    return TMapFieldSource(m);
}

} // namespace

TEST(GetVOGOSchuelerClass, MapsEveryRegulationText)
{
    // Several texts share a class: VOGO2014 uses the 2012 class and VO-AK2018 the 2016 class, so
    // the mapping cannot be derived from the year in the text.
    const struct {
        const char* name;
        const char* klasse;
    } faelle[] = {
        {"VOGO2002", "TSchuelerVOGO2002"},  {"VOGO2005", "TSchuelerVOGO2005"},  {"VOGO2007", "TSchuelerVOGO2007"},
        {"VOGO2008", "TSchuelerVOGO2008"},  {"VOGO2012", "TSchuelerVOGO2012"},  {"VOGO2014", "TSchuelerVOGO2012"},
        {"VOGO2016", "TSchuelerVOGO2016"},  {"VO-AK2002", "TSchuelerVOGO2002"}, {"VO-AK2005", "TSchuelerVOGO2005"},
        {"VO-AK2007", "TSchuelerVOGO2007"}, {"VO-AK2008", "TSchuelerVOGO2008"}, {"VO-AK2012", "TSchuelerVOGO2012"},
        {"VO-AK2014", "TSchuelerVOGO2012"}, {"VO-AK2018", "TSchuelerVOGO2016"},
    };
    for (const auto& f : faelle) {
        const auto zeile = schuelerZeile(QStringLiteral("1"), QString::fromLatin1(f.name));
        EXPECT_STREQ(TCheckSchueler::GetVOGOSchuelerClass(zeile).ClassName, f.klasse) << f.name;
    }
}

TEST(GetVOGOSchuelerClass, EmptyRowTakesTheNewestAndUnknownTextsFail)
{
    // Number and regulation are both empty here. With a number present, an empty regulation is an
    // error instead, as the third case shows.
    EXPECT_STREQ(TCheckSchueler::GetVOGOSchuelerClass(schuelerZeile(QVariant(), QVariant())).ClassName,
                 "TSchuelerVOGO2016");
    // The lower-case spelling is rejected, so the texts are matched with their exact case.
    EXPECT_EQ(meldung([] { TCheckSchueler::GetVOGOSchuelerClass(schuelerZeile(QStringLiteral("1"), QStringLiteral("vogo2002"))); }),
              text("Die für den Schüler geltende VOGO ist unbekannt"));
    EXPECT_EQ(meldung([] { TCheckSchueler::GetVOGOSchuelerClass(schuelerZeile(QStringLiteral("1"), QVariant())); }),
              text("Der Schüler hat keine für ihn geltende VOGO"));
    EXPECT_EQ(meldung([] { TCheckSchueler::GetVOGOSchuelerClass(static_cast<GeltendeVOGO>(9)); }),
              text("Unbekannte VOGO 9."));
}

TEST(GetVOGOSchuelerClass, EveryRegulationChecks)
{
    // an empty pupil of every regulation is checked by its own rules
    for (GeltendeVOGO vogo : {VOGO2012, VOGO2014, VOGO2016}) {
        auto s = TCheckSchueler::GetVOGOSchuelerClass(vogo).Create(QStringLiteral("1"));
        // Any other complaint passes, and so does no exception at all, because the placeholder
        // does not contain this text; just the message about an unavailable check must not appear.
        EXPECT_FALSE(meldung([&] { s->PruefePFachUndKurswahlenKonsistenz(); }).contains(text("nicht verfügbar")));
        EXPECT_FALSE(meldung([&] { s->EPhCheckBelegung(); }).contains(text("nicht verfügbar")));
    }
}

TEST(TCheckSchueler, CreateTakesSchoolKindAndCourseCount)
{
    SettingsScope scope;
    const struct {
        SchulArten art;
        int kurse;
    } faelle[] = {{saGymnasium, 32}, {saFGTechnik, 32}, {saAbendGymnasium, 22}, {saKolleg, 28}};
    for (const auto& f : faelle) {
        // The kind of school is set before the pupil is constructed, because the constructor takes
        // it over from the rule settings.
        scope.settings.Schulart = f.art;
        TSchuelerVOGO2002 s(QStringLiteral("7"));
        EXPECT_EQ(s.SchulArt, f.art);
        EXPECT_EQ(s.KurseEinzubringen(), f.kurse);
        EXPECT_EQ(s.EPhJGStufe(), -1);
        EXPECT_EQ(s.SchuelerNr, QStringLiteral("7"));
        EXPECT_TRUE(s.sprache11()->fach().isEmpty());
        EXPECT_EQ(s.bestE, nullptr);
    }
}

TEST(ECheck, CodesPrefixesAndDuplicates)
{
    const EFalscheDaten fd(QStringLiteral("x"));
    const E11BelegungNichtErfuellt eph(QStringLiteral("x"));
    const EZulassung zu(QStringLiteral("x"));
    const VorkursBelegungNichtErfuellt vk(QStringLiteral("x"));
    EXPECT_EQ(fd.FehlerCode(), fcFalscheDaten);
    EXPECT_EQ(eph.FehlerCode(), fc11BelegungNichtErfuellt);
    EXPECT_EQ(zu.FehlerCode(), fcKeineZulassung);
    EXPECT_EQ(vk.FehlerCode(), fcVorkursBelegungNichtErfuellt);
    EXPECT_EQ(eph.message(), QStringLiteral("EPhase: x"));
    EXPECT_EQ(vk.message(), QStringLiteral("Vorkurs: x"));
    // The copy must keep the derived type and must not add the prefix again, which would give
    // "EPhase: EPhase: x".
    const auto kopie = eph.Duplicate();
    EXPECT_EQ(kopie->message(), QStringLiteral("EPhase: x"));
    EXPECT_NE(dynamic_cast<E11BelegungNichtErfuellt*>(kopie.get()), nullptr);
    EXPECT_EQ(FehlerCodeVon(Exception(QStringLiteral("y"))), fcSonstiges);
    EXPECT_EQ(FehlerCodeVon(zu), fcKeineZulassung);
    try {
        vk.Duplicate()->Raise();
    } catch (const VorkursBelegungNichtErfuellt& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Vorkurs: x"));
    }
}

TEST(EAbiturBed, FirstMissingConditionNamesTheText)
{
    // The set holds the conditions that are met, and the text names the first one missing. Here
    // abLK25Punkte is absent, which gives the P1 or P2 text. The flag true chooses "can no longer
    // be reached" and fcAbiBedNichtErfuellbar, false "was not reached" and fcAbiBedNichtErfuellt.
    const EAbiturBed2005 a({abPK25Punkte, ab100Punkte}, true);
    EXPECT_EQ(a.message(), text("Es können keine 20 Punkte mehr im P1 oder P2 erreicht werden"));
    EXPECT_EQ(a.FehlerCode(), fcAbiBedNichtErfuellbar);
    const EAbiturBed2007 b({abLK25Punkte, abPK25Punkte}, false);
    EXPECT_EQ(b.message(), text("Es wurden keine 100 Punkte in Block II erreicht"));
    EXPECT_EQ(b.FehlerCode(), fcAbiBedNichtErfuellt);
    const EAbiturBed2012 c({abLK25Punkte}, false);
    EXPECT_EQ(c.message(), text("Es wurden keine 20 Punkte in drei Prüfungsfächern erreicht"));
    const EAbiturBed2016 d({abLK25Punkte, abPK25Punkte}, true);
    EXPECT_EQ(d.message(), text("Es können keine 100 Punkte mehr in Block II erreicht werden."));
    const EAbiturBed2016 e({}, false);
    EXPECT_EQ(e.message(), text("Es wurden keine 20 Punkte im P1, P2 oder P3 erreicht."));
    EXPECT_EQ(EAbiturBed2005({abLK25Punkte, abPK25Punkte}, false).message(),
              text("Es wurden keine 100 Punkte in Block III erreicht"));
    EXPECT_EQ(e.Duplicate()->message(), e.message());
}

TEST(HuckePack, MergesIntoTheAdvancedCourseOfItsHalfYear)
{
    // Three courses go in: 5 hours in half-year 2, 5 in half-year 1 and a one-hour extra course in
    // half-year 2. The extra hour goes to the course of the same half-year, 5 + 1 = 6, and the
    // extra course leaves the list, so 3 becomes 2.
    TSchuelerVOGO2002 s(QStringLiteral("1"));
    TCheckKurs* lk = addKurs(s, QStringLiteral("BI"), fkBiologie, QStringLiteral("C"), 2, 10, 5, true);
    addKurs(s, QStringLiteral("BI"), fkBiologie, QStringLiteral("C"), 1, 10, 5, true);
    TCheckKurs* hp = addKurs(s, QStringLiteral("BI"), fkBiologie, QStringLiteral("C"), 2, 10, 1);
    hp->funktion = wfHuckePack;
    s.DatenAufbereitungNachZusammenstellung();
    EXPECT_EQ(lk->Stunden(), 6);
    EXPECT_EQ(s.AlleKurse().Count(), 2);
}

TEST(HuckePack, MissingOrAmbiguousAdvancedCourseIsBadData)
{
    {
        TSchuelerVOGO2002 s(QStringLiteral("1"));
        addKurs(s, QStringLiteral("BI"), fkBiologie, QStringLiteral("C"), 1, 10, 5, true);
        addKurs(s, QStringLiteral("BI"), fkBiologie, QStringLiteral("C"), 2, 10, 1)->funktion = wfHuckePack;
        try {
            s.DatenAufbereitungNachZusammenstellung();
            FAIL();
        } catch (const EFalscheDaten& e) {
            EXPECT_EQ(e.FehlerCode(), 1);
            EXPECT_EQ(e.message(), text("Es wurde kein korrespondierender LK zum Hucke-Pack-Kurs BI gefunden"));
        }
    }
    {
        TSchuelerVOGO2002 s(QStringLiteral("1"));
        addKurs(s, QStringLiteral("BI"), fkBiologie, QStringLiteral("C"), 2, 10, 5, true);
        addKurs(s, QStringLiteral("BI"), fkBiologie, QStringLiteral("C"), 2, 10, 5, true);
        addKurs(s, QStringLiteral("BI"), fkBiologie, QStringLiteral("C"), 2, 10, 1)->funktion = wfHuckePack;
        EXPECT_EQ(meldung([&] { s.DatenAufbereitungNachZusammenstellung(); }),
                  text("Es wurden zwei Kurse gefunden, die zum Hucke-Pack-Kurs BI korrespondieren"));
    }
}

TEST(Eingebracht, SameSetTwiceLeavesCountersUnchanged)
{
    auto s = kompletterSchueler2002();
    s->BaueKurslisten();
    TFachList fl;
    for (TCheckKurs* k : s->Kurse)
        fl.AddKurs(k);
    // The counters are set up from the subjects of this list, so it has to be built and handed
    // over before a course is counted.
    s->SetzeZaehlerZurueck(fl);
    // Index 8 relies on the order in which the complete pupil's courses are created; the category
    // check below stops the test if another subject turns up there.
    TCheckKurs* sport = s->FindKurs(s->AlleKurse()[8]->ID, 1);
    ASSERT_NE(sport, nullptr);
    ASSERT_EQ(sport->v->kategorie, fkSport);
    // A sport course counts in block I, sport, its subject and its kind of sport at once. The
    // repeated call must leave these at 1, not 2, and the empty set below takes the course out
    // again.
    sport->setEingebracht({abBlock1});
    sport->setEingebracht({abBlock1});
    EXPECT_EQ(s->AnzBlock1(), 1);
    EXPECT_EQ(s->AnzSport(), 1);
    EXPECT_EQ(s->KurseInFachZaehler().getAnz(QStringLiteral("sp")), 1);
    EXPECT_EQ(s->SportArtenZaehler().getAnzSportArten(), 1);
    sport->setEingebracht({});
    EXPECT_EQ(s->AnzBlock1(), 0);
    EXPECT_EQ(s->AnzSport(), 0);
}

namespace {
// Records what every attempt counted.
class BeobachteterSchueler : public TSchuelerVOGO2002
{
public:
    using TSchuelerVOGO2002::TSchuelerVOGO2002;
    // A null E means the attempt succeeded. The selection is inspected before the base class gets
    // the call, and the base call has to stay, as it records the best attempt.
    void SpeichereVersuch(const Exception* E) override
    {
        if (!E) {
            int themen = 0;
            for (const TCheckKurs* k : FAlleKurse) {
                if (!k->v->thema.isEmpty() && !k->eingebracht().isEmpty())
                    ++themen;
            }
            // The flag can only fall: attempts with 1, 2 and 1 theme courses leave it false.
            hoechstensEinThemenkurs = hoechstensEinThemenkurs && themen <= 1;
            ++erfolgreicheVersuche;
        } else {
            fehler.append(E->message());
        }
        TSchuelerVOGO2002::SpeichereVersuch(E);
    }
    bool hoechstensEinThemenkurs = true;
    int erfolgreicheVersuche = 0;
    QStringList fehler;
};

std::unique_ptr<BeobachteterSchueler> beobachteterSchueler(const Optionen& o)
{
    auto s = std::make_unique<BeobachteterSchueler>(QStringLiteral("4711"));
    fuelleKomplett2002(*s, o);
    return s;
}
} // namespace

TEST(CalcAbi, TwoCoursesOfOneThemeAreNeverCountedTogether)
{
    Optionen o;
    o.themen = true;
    auto s = beobachteterSchueler(o);
    s->CalcAbi(true, true, false);
    EXPECT_TRUE(s->hoechstensEinThemenkurs);
    EXPECT_GE(s->erfolgreicheVersuche, 3); // every theme course was tried
    int themen = 0;
    for (const TCheckKurs* k : s->AlleKurse()) {
        if (!k->v->thema.isEmpty() && !k->eingebracht().isEmpty())
            ++themen;
    }
    EXPECT_LE(themen, 1);
}

TEST(CalcAbi, FailingPrecheckRaisesItAndKeepsItsNote)
{
    auto s = kompletterSchueler2002();
    // without the advanced course of half-year 4 the precheck fails there,
    // after the note on the hours of half-year 1
    for (TCheckKurs* k : s->AlleKurse()) {
        if (k->lk && k->sem == 4 && k->fach == QLatin1String("EN")) {
            // Erase changes the list being iterated, so the loop must end right after it.
            s->AlleKurse().Erase(k);
            break;
        }
    }
    try {
        s->CalcAbi(false, true, false);
        FAIL();
    } catch (const EZulassung& e) {
        EXPECT_EQ(e.message(), text("Im Halbjahr 4 müssen mindestens 2 Leistungskurse belegt sein"));
    }
    EXPECT_TRUE(s->erg.InfoText.startsWith(text("Die Wochenstundenzahl im Halbjahr 1 beträgt 36")));
}

TEST(SpeichereVersuch, KeepsTheFailureTheComparisonPrefers)
{
    auto s = kompletterSchueler2002();
    s->LoescheBestes();
    const EZulassung zulassung(QStringLiteral("zulassung"));
    const EFalscheDaten daten(QStringLiteral("daten"));
    const EAbiturBed bed(QStringLiteral("bed"), fcAbiBedNichtErfuellt);
    s->SpeichereVersuch(&zulassung);
    // Bad data does not displace the missing admission, but bed does, and a later admission error
    // no longer gets through. The preference thus goes by the kind of error, not by arrival.
    s->SpeichereVersuch(&daten);
    EXPECT_EQ(s->bestE->message(), QStringLiteral("zulassung"));
    s->SpeichereVersuch(&bed);
    EXPECT_EQ(s->bestE->message(), QStringLiteral("bed"));
    s->SpeichereVersuch(&zulassung);
    EXPECT_EQ(s->bestE->message(), QStringLiteral("bed"));
}

/*
 * Checks the 2008 rules where they part from those of 2007: weekly hours, allowed exam subjects,
 * the new foreign language, Latin and the course obligations of the music and arts focus. Each
 * test starts from a complete pupil or a bare rule object and changes it step by step, so later
 * expectations often rest on earlier settings. Two tests give a 2007 pupil the same exam subjects
 * and expect it to be rejected where the 2008 pupil passes.
 */
#include "testschueler2005.h"
#include "testhilfen.h"

#include "domain/rulesettings.h"
#include "rules/echeck.h"
#include "rules/schuelervogo2008.h"

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::test;

namespace {

std::unique_ptr<TSchuelerVOGO2008> schueler(const Optionen& o = {})
{
    return kompletterSchueler<TSchuelerVOGO2008>(o, true);
}

} // namespace

TEST(VOGO2008, CompletePupilEndToEnd)
{
    auto s = schueler();
    // These two values are the state before anything is set: -1 for the origin key and false for
    // the language flag.
    EXPECT_EQ(s->SchulHerkunftSchluessel(), -1);
    EXPECT_FALSE(s->GetEPhSprachVerpfZweiteFSErf());
    s->SetEPhSprachVerpfZweiteFSErf(true);
    EXPECT_TRUE(s->GetEPhSprachVerpfZweiteFSErf());
    s->CalcAbi(false, true, false);
    EXPECT_TRUE(s->AbiBedErfuellt());
    EXPECT_EQ(s->erg.block1, 400);
    EXPECT_EQ(s->erg.gesamtpunkte, 600);
}

TEST(VOGO2008, WeeklyHoursByLengthOfSchooling)
{
    TSchuelerVOGO2008 s(QStringLiteral("1"));
    s.setDauerBildungsgang(12);
    EXPECT_EQ(s.MindestWochenstunden(), 34);
    s.setDauerBildungsgang(13);
    EXPECT_EQ(s.MindestWochenstunden(), 32);
    // the complete pupil has 136 hours: just enough for 12 years
    auto p = schueler();
    p->setDauerBildungsgang(12);
    // Clearing the seminar hours brings the pupil down to the limit of 4 * 34 = 136. Any further
    // loss then fails the average.
    kurs(*p, "SF", 1)->FStunden = 0;
    kurs(*p, "SF", 2)->FStunden = 0;
    kurs(*p, "SF", 3)->FStunden = 0;
    kurs(*p, "SF", 4)->FStunden = 0;
    EXPECT_NO_THROW(p->VorUeberpruefung());
    EXPECT_TRUE(p->VorUeberpruefung());
    kurs(*p, "KU", 1)->FStunden = 1;
    // A missed requirement shows as a false return, not as an exception; the reason is read from
    // bestE afterwards.
    EXPECT_FALSE(p->VorUeberpruefung());
    EXPECT_EQ(p->bestE->message(), text("Es wurden nicht durchschnittlich 34 Wochenstunden belegt"));
}

TEST(VOGO2008, WeightedResultWithOral)
{
    // Written and oral weigh 2:1 on a scale of four, rounded to the nearest whole: 116/3 = 38.67
    // goes up to 39, 112/3 = 37.33 down to 37.
    EXPECT_EQ(TSchuelerVOGO2008::GewichtetesErgebnisMitMuendlich(11, 7), 39);
    EXPECT_EQ(TSchuelerVOGO2008::GewichtetesErgebnisMitMuendlich(10, 8), 37); // 112/3 = 37.33
}

TEST(VOGO2008, DramaNextToArtOrMusic)
{
    auto s = schueler();
    s->SetSchwerpunkt(swpMusischKuenstlerisch);
    setzeFach(s->PF(0), "MU", fkMusik, "A");
    setzeFach(s->PF(1), "MA", fkMathematik, "C");
    setzeFach(s->PF(2), "EN", fkEnglisch, "A");
    setzeFach(s->PF(3), "GE", fkGeschichte, "B");
    setzeFach(s->PF(4), "BI", fkBiologie, "C");
    // music and mathematics pass the focus in 2008, not in 2007
    EXPECT_NO_THROW(s->PruefePruefungsfaecher());
    auto alt = kompletterSchueler<TSchuelerVOGO2007>({}, true);
    alt->SetSchwerpunkt(swpMusischKuenstlerisch);
    // Copies the combination so that both rule classes judge the same five subjects. It has to
    // happen before the fifth subject is switched to drama below.
    for (int i = 0; i < 5; ++i) {
        alt->PF(i)->fach = s->PF(i)->fach;
        alt->PF(i)->kategorie = s->PF(i)->kategorie;
        alt->PF(i)->aufgabenfeld = s->PF(i)->aufgabenfeld;
    }
    EXPECT_EQ(meldung([&] { alt->PruefePruefungsfaecher(); }),
              text("Die Fächer MU, MA und EN sind beim gewählten Schwerpunkt in dieser Kombination nicht als P1, P2 und P3 zulässig"));
    // Music is still the first exam subject, so drama as the fifth now breaks the rule.
    setzeFach(s->PF(4), "DS", fkDarstellSpiel, "A");
    EXPECT_EQ(meldung([&] { s->PruefePruefungsfaecher(); }),
              text("Die Fächer Kunst oder Musik sind als Prüfungsfach gewählt. Darstellendes Spiel kann deshalb nicht "
                   "als Prüfungsfach gewählt werden."));
}

TEST(VOGO2008, NewLanguageByOrigin)
{
    // English from 5 and French (elective, weak) from 7, both beyond year 10,
    // no language begun in the E-phase
    auto s = schueler();
    s->setDauerBildungsgang(13);
    s->sprache7()->sprachtyp = spWahl;
    s->sprache7()->note10 = 5;
    s->setSchulHerkunftSchluessel(15);
    // A null result means that no new language is required; a required but missing one throws
    // instead.
    EXPECT_EQ(s->NeueFremdsprache(), nullptr);
    s->setSchulHerkunftSchluessel(5);
    EXPECT_EQ(s->NeueFremdsprache(), nullptr);
    // any other origin needs the new language, which is missing
    s->setSchulHerkunftSchluessel(4);
    EXPECT_EQ(meldung([&] { s->NeueFremdsprache(); }), text("Die neu begonnene Fremdsprache konnte nicht gefunden werden."));
    // so do 12 years of schooling
    s->setSchulHerkunftSchluessel(15);
    s->setDauerBildungsgang(12);
    EXPECT_EQ(meldung([&] { s->NeueFremdsprache(); }), text("Die neu begonnene Fremdsprache konnte nicht gefunden werden."));
    // the stored flag makes the missing language no failure
    s->SetEPhSprachVerpfZweiteFSErf(true);
    EXPECT_EQ(s->NeueFremdsprache(), nullptr);
}

TEST(VOGO2008, LatinumWithTwelveYears)
{
    auto s = schueler();
    s->setDauerBildungsgang(12);
    // The language entry keeps the subject code "FR" but gets the Latin category. The pupil's
    // existing FR courses thereby count as Latin, which is why the loop below looks for "FR".
    setzeSprache(s->sprache7(), QStringLiteral("FR"), fkLatein, 6, 10, spWahlpflicht);
    s->CalcAbi(false, true, false);
    EXPECT_EQ(s->erg.latinum, lagross); // four courses pass
    // Latin from year 6 with only a half-year-4 course of 6 points
    for (TCheckKurs* k : s->Kurse) {
        if (k->v->fach == QLatin1String("FR"))
            k->setNote(k->sem == 4 ? 6 : 0);
    }
    // Only the ancient-language result is worked out again, after the marks have changed. The
    // comparison accepts lanormal or a higher constant.
    s->BestimmeAltsprachen();
    EXPECT_GE(s->erg.latinum, lanormal);
}

TEST(VOGO2008, MusicFocusWithMathematicsNeedsGermanOnlyThrough)
{
    auto s = schueler();
    s->SetSchwerpunkt(swpMusischKuenstlerisch);
    setzeFach(s->PF(0), "KU", fkKunst, "A");
    setzeFach(s->PF(1), "MA", fkMathematik, "C");
    setzeFach(s->PF(2), "EN", fkEnglisch, "A");
    setzeFach(s->PF(3), "GE", fkGeschichte, "B");
    // Moves the advanced level to KU, MA and EN. Other courses that were on ktENiv drop to
    // ktGNiv3, so German is no longer on that level, which the 2008 check must accept.
    for (TCheckKurs* k : s->AlleKurse()) {
        const bool lk = k->fach == QLatin1String("KU") || k->fach == QLatin1String("MA") || k->fach == QLatin1String("EN");
        k->lk = lk;
        k->typ = lk ? ktENiv : (k->typ == ktENiv ? ktGNiv3 : k->typ);
        if (lk)
            k->FStunden = 5;
    }
    for (int sem = 1; sem <= 2; ++sem)
        addKurs(*s, QStringLiteral("MU"), fkMusik, QStringLiteral("A"), sem, 9, 2, false, ktGNiv2);
    // Must come after the music courses are added and the levels changed, so that the lists
    // include them.
    s->BaueKurslisten();
    EXPECT_EQ(meldung([&] { s->PruefeBelegungsverpflichtungen({}); }), text("<keine Ausnahme>"));
    auto alt = kompletterSchueler<TSchuelerVOGO2007>({}, true);
    alt->SetSchwerpunkt(swpMusischKuenstlerisch);
    for (int i = 0; i < 5; ++i) {
        alt->PF(i)->fach = s->PF(i)->fach;
        alt->PF(i)->kategorie = s->PF(i)->kategorie;
    }
    // Here only the lk mark is changed; typ and hours stay as they were built. The 2007 check
    // still insists on German at eNiv throughout.
    for (TCheckKurs* k : alt->AlleKurse()) {
        const bool lk = k->fach == QLatin1String("KU") || k->fach == QLatin1String("MA") || k->fach == QLatin1String("EN");
        k->lk = lk;
    }
    alt->BaueKurslisten();
    EXPECT_EQ(meldung([&] { alt->PruefeBelegungsverpflichtungen({}); }), text("Deutsch wurde nicht durchgehend auf eNiv belegt"));
}

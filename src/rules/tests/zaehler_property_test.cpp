// The counters kept by the eingebracht setter equal a recount from the
// courses under random sequences of block changes.
#include "testschueler.h"

#include <gtest/gtest.h>

#include <random>

using namespace orvik;
using namespace orvik::test;

namespace {

// Expected counter values of one recount, all starting at zero. The maps are keyed by the
// upper-case subject, so a missing key means that no counted course has that subject.
struct Nachzaehlung
{
    int block1 = 0, sport = 0, indiv = 0, seminar = 0, sp11 = 0, sp11s3 = 0, sp11s4 = 0, sportarten = 0;
    bool facharbeit = false;
    std::map<QString, int> fach, komp;
};

// Recounts from the courses alone and reads none of the counters under test, so an error in the
// setter cannot hide here. A course with an empty block set is skipped. Any other adds one to its
// subject, however many blocks its set holds.
Nachzaehlung nachzaehlen(TCheckSchueler& s)
{
    Nachzaehlung n;
    std::map<QString, int> arten;
    int ohneArt = 0;
    for (const TCheckKurs* k : s.AlleKurse()) {
        const AbiBloeckeSet b = k->eingebracht();
        if (b.isEmpty())
            continue;
        // Only the valence in use counts, so a switch of valence moves the course to another
        // subject, category or sport.
        const TValenz* v = k->v;
        n.block1 += b.contains(abBlock1) ? 1 : 0;
        n.fach[v->fach.toUpper()]++;
        if (v->verwend == vwKompetenz)
            n.komp[v->fach.toUpper()]++;
        if (v->kategorie == fkSport) {
            ++n.sport;
            n.indiv += v->indivsp ? 1 : 0;
            // Each course without a named sport counts as a sport of its own, while named ones are
            // merged regardless of case. Two courses "Judo" and "judo" plus two blank ones give 1
            // + 2 = 3.
            if (v->sportart.isEmpty())
                ++ohneArt;
            else
                arten[v->sportart.toLower()]++;
        }
        if (v->kategorie == fkSeminar) {
            ++n.seminar;
            n.facharbeit = n.facharbeit || k->sem == s.FacharbeitSem();
        }
        if (v->fach.compare(s.sprache11()->fach(), Qt::CaseInsensitive) == 0) {
            ++n.sp11;
            n.sp11s3 += k->sem == 3 ? 1 : 0;
            n.sp11s4 += k->sem == 4 ? 1 : 0;
        }
    }
    n.sportarten = static_cast<int>(arten.size()) + ohneArt;
    return n;
}

} // namespace

TEST(EingebrachtSetter, CountersEqualRecountUnderRandomBlockChanges)
{
    // The fixed seed repeats the same pupils and steps on each run, so a failure can be
    // reproduced.
    std::mt19937 rng(20261216);
    for (int runde = 0; runde < 20; ++runde) {
        auto s = zufallsSchueler2002(rng);
        // a seminar course of the term-paper half-year, a year-11 language and
        // competence valences, so that every counter is exercised
        s->setFacharbeitSem(2);
        addKurs(*s, QStringLiteral("SE"), fkSeminar, QStringLiteral("B"), 2, 9, 2);
        addKurs(*s, QStringLiteral("SE"), fkSeminar, QStringLiteral("B"), 3, 9, 2);
        setzeSprache(s->sprache11(), QStringLiteral("SN"), fkSpanisch, 11, 13, spWahlpflicht);
        for (int sem = 1; sem <= 4; ++sem)
            addKurs(*s, QStringLiteral("SN"), fkSpanisch, QStringLiteral("A"), sem, 8, 4);
        // The blank sport reaches the branch of the recount for courses without a named sport.
        addKurs(*s, QStringLiteral("SP"), fkSport, QString(), 4, 8, 2)->v->sportart.clear();
        for (TCheckKurs* k : s->AlleKurse()) {
            if (k->fach == QLatin1String("DE") && k->sem >= 3)
                k->v->verwend = vwKompetenz;
        }
        s->BaueKurslisten();
        TFachList alle;
        for (TCheckKurs* k : s->AlleKurse())
            for (TValenz* v : k->valenzen) {
                // every subject any valence may count as
                TCheckKurs* alt = k;
                // AddKurs takes a course, not a valence, so each valence is put in use for the
                // call and the former one is restored. Without that, the course would enter the
                // test with its last valence.
                TValenz* inUse = alt->v;
                alt->v = v;
                alle.AddKurs(alt);
                alt->v = inUse;
            }
        s->SetzeZaehlerZurueck(alle);

        std::uniform_int_distribution<int> kurs(0, s->AlleKurse().Count() - 1);
        // Masks 0 to 7 give each combination of the three lowest bits; 0 takes the course out
        // again.
        std::uniform_int_distribution<int> maske(0, 7);
        std::uniform_int_distribution<int> aktion(0, 9);
        for (int schritt = 0; schritt < 400; ++schritt) {
            TCheckKurs* k = s->AlleKurse()[kurs(rng)];
            // About one step in ten tries a valence switch, also on courses already counted. A
            // course with a single valence gets a block change instead.
            if (aktion(rng) == 0 && k->valenzen.Count() > 1)
                k->setValenz(k->valenzen[static_cast<int>(rng() % static_cast<unsigned>(k->valenzen.Count()))]);
            else
                k->setEingebracht(AbiBloeckeSet::fromMask(static_cast<std::uint64_t>(maske(rng))));

            const Nachzaehlung n = nachzaehlen(*s);
            ASSERT_EQ(s->AnzBlock1(), n.block1);
            ASSERT_EQ(s->AnzSport(), n.sport);
            ASSERT_EQ(s->AnzIndivSP(), n.indiv);
            ASSERT_EQ(s->AnzSeminarfach(), n.seminar);
            ASSERT_EQ(s->FacharbeitEingebracht(), n.facharbeit);
            ASSERT_EQ(s->AnzKurseSprache11Ges(), n.sp11);
            ASSERT_EQ(s->AnzKurseSprache11Sem3(), n.sp11s3);
            ASSERT_EQ(s->AnzKurseSprache11Sem4(), n.sp11s4);
            ASSERT_EQ(s->SportArtenZaehler().getAnzSportArten(), n.sportarten);
            // Walks all subjects collected at the start, not just those in the recount, so a
            // counter that should have dropped back to 0 is compared too.
            for (int i = 0; i < alle.Count(); ++i) {
                const QString f = alle.Key(i).toUpper();
                ASSERT_EQ(s->KurseInFachZaehler().getAnz(f), n.fach.count(f) ? n.fach.at(f) : 0) << qPrintable(f);
                ASSERT_EQ(s->KompKurseInFachZaehler().getAnz(f), n.komp.count(f) ? n.komp.at(f) : 0);
            }
        }
    }
}

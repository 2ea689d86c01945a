// The valence search leaves out combinations that cannot beat the kept
// attempt; on seeded pupils it must keep what the full enumeration keeps:
// the same valence of every course, the same blocks and results, or the
// same failure.
#include "valenzschueler.h"

#include "rules/echeck.h"
#include "rules/schuelervogo2016.h"

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::test;

namespace {

// what a check leaves behind, as text
template <typename T>
QString ergebnis(T& s)
{
    QString out;
    try {
        s.CalcAbi(true, true, true);
    } catch (const Exception& e) {
        const auto* c = dynamic_cast<const ECheck*>(&e);
        out = QStringLiteral("failure %1: %2\n").arg(c ? int(c->FehlerCode()) : -1).arg(e.message());
    }
    const TSchuelerOptErg& e = s.erg;
    out += QStringLiteral("I %1 II %2 III %3 PS %4 total %5 conditions %6 average %7\n%8\n")
               .arg(e.block1)
               .arg(e.block2)
               .arg(e.block3)
               .arg(e.psblock1)
               .arg(e.gesamtpunkte)
               .arg(AbiBedingungenToInt(e.ErfuellteBedingungen))
               .arg(e.durchschnitt)
               .arg(e.InfoText);
    for (const TCheckKurs* k : s.AlleKurse())
        out += QStringLiteral("%1:%2:%3 ").arg(k->kuerzel, k->v ? k->v->fach : QString()).arg(AbiBloeckeToInt(k->eingebracht()));
    return out;
}

// the pruned and the full search on two copies of one seeded pupil made by
// machen; gives the combinations each checked
template <typename Machen>
std::pair<int, int> vergleicheMit(const Machen& machen, unsigned seed, int kurse = 0)
{
    std::mt19937 a(seed), b(seed);
    auto voll = machen(a);
    auto beschnitten = machen(b);
    if (kurse > 0) {
        voll->setKurseEinzubringen(kurse);
        beschnitten->setKurseEinzubringen(kurse);
    }
    voll->ValenzenAlleKombinationen = true;
    EXPECT_EQ(ergebnis(*beschnitten).toStdString(), ergebnis(*voll).toStdString());
    EXPECT_LE(beschnitten->ValenzVersuche, voll->ValenzVersuche);
    return {beschnitten->ValenzVersuche, voll->ValenzVersuche};
}

template <typename T>
void vergleiche(unsigned seed, int anzahl, int kurse = 0)
{
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << anzahl << " courses with a second valence");
    const int erste = int(seed % 8);
    vergleicheMit([&](std::mt19937& rng) { return valenzSchueler<T>(rng, anzahl, erste); }, seed, kurse);
}

TEST(ValenzSuche, KeepsWhatTheFullEnumerationKeeps)
{
    const int anzahl[] = {1, 4, 8, 12};
    for (unsigned seed = 1; seed <= 16; ++seed) {
        const int n = anzahl[seed % 4];
        vergleiche<TSchuelerVOGO2007>(seed, n);
        vergleiche<TSchuelerVOGO2008>(seed, n);
        vergleiche<TSchuelerVOGO2012>(seed, n);
        vergleiche<TSchuelerVOGO2016>(seed, n, seed % 2 ? 32 : 36);
    }
}

// all marks 15: combinations reach the same total, the one with the fewest
// foreign valences wins, the first of them on a tie; religion as philosophy
// and art as music come before the own subject
TEST(ValenzSuche, TiesKeepTheFirstWithFewestForeignValences)
{
    for (int erste : {0, 1, 3}) {
        for (int n : {3, 10}) {
            SCOPED_TRACE(testing::Message() << n << " from kind " << erste);
            std::mt19937 a(7), b(7);
            auto s = valenzSchueler<TSchuelerVOGO2016>(a, n, erste);
            auto voll = valenzSchueler<TSchuelerVOGO2016>(b, n, erste);
            for (auto* p : {s.get(), voll.get()}) {
                for (TCheckKurs* k : p->AlleKurse())
                    k->vnote = 15;
            }
            voll->ValenzenAlleKombinationen = true;
            EXPECT_EQ(ergebnis(*s).toStdString(), ergebnis(*voll).toStdString());
            EXPECT_EQ(voll->ValenzVersuche, 1 << n);
            // three history courses, own subject first: the first combination is the best, nothing else is tried
            if (erste == 0 && n == 3)
                EXPECT_EQ(s->ValenzVersuche, 1);
            else
                EXPECT_LE(s->ValenzVersuche, voll->ValenzVersuche);
        }
    }
}

template <typename T>
std::pair<int, int> vergleicheAussen(unsigned seed, int anzahl, int erste, int kurse = 0, bool spitze = false)
{
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << anzahl << " courses outside the exam subjects from kind "
                                    << erste << (spitze ? ", all marks 15" : ""));
    return vergleicheMit(
        [&](std::mt19937& rng) {
            auto s = aussenValenzSchueler<T>(rng, anzahl, erste);
            if (spitze)
                for (TCheckKurs* k : s->AlleKurse())
                    k->vnote = 15;
            return s;
        },
        seed, kurse);
}

// Second valences outside the exam subjects do not move the bound on the
// total; most of their combinations fail the obligations, and those
// branches are left out.
TEST(ValenzSuche, OutsideTheExamSubjectsKeepsWhatTheFullEnumerationKeeps)
{
    const int anzahl[] = {4, 8, 10, 12};
    long long beschnitten = 0, voll = 0;
    for (unsigned seed = 1; seed <= 16; ++seed) {
        const int n = anzahl[seed % 4];
        const int erste = int(seed % 6);
        for (const auto& [b, v] : {vergleicheAussen<TSchuelerVOGO2005>(seed, n, erste),
                                   vergleicheAussen<TSchuelerVOGO2007>(seed, n, erste),
                                   vergleicheAussen<TSchuelerVOGO2008>(seed, n, erste),
                                   vergleicheAussen<TSchuelerVOGO2012>(seed, n, erste),
                                   vergleicheAussen<TSchuelerVOGO2016>(seed, n, erste, seed % 2 ? 32 : 36)}) {
            beschnitten += b;
            voll += v;
        }
    }
    EXPECT_LT(beschnitten * 10, voll);
}

// French as Latin and sport as art (listed first): 2 of 256 combinations
// pass the obligations, the first passing one comes late
TEST(ValenzSuche, ObligationsFailingForMostCombinations)
{
    for (unsigned seed : {3u, 11u}) {
        const auto [b2012, v2012] = vergleicheAussen<TSchuelerVOGO2012>(seed, 8, 0);
        const auto [b2016, v2016] = vergleicheAussen<TSchuelerVOGO2016>(seed, 8, 0, 34);
        EXPECT_EQ(v2012, 256);
        EXPECT_EQ(v2016, 256);
        EXPECT_LE(b2012, 32);
        EXPECT_LE(b2016, 32);
    }
}

// all marks 15 with valences outside the exam subjects: the combinations
// that pass tie on the total; the one with the fewest foreign valences
// wins, the first of them on a tie
TEST(ValenzSuche, OutsideTheExamSubjectsTiesKeepTheFirst)
{
    for (int erste : {0, 2, 4}) {
        for (int n : {6, 12}) {
            vergleicheAussen<TSchuelerVOGO2016>(7, n, erste, 36, true);
            vergleicheAussen<TSchuelerVOGO2008>(7, n, erste, 0, true);
        }
    }
}

// thirteen school years (sport in two half-years, the seminar subject in the
// first three), colleges and evening grammar schools (obligations of their
// own), with valences outside and inside the exam subjects
TEST(ValenzSuche, SchoolKindsAndLengthsKeepWhatTheFullEnumerationKeeps)
{
    const struct {
        SchulArten art;
        int dauer;
    } arten[] = {{saGymnasium, 13}, {saKolleg, 12}, {saAbendGymnasium, 12}};
    for (const auto& a : arten) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message() << "school kind " << int(a.art) << ", " << a.dauer << " years, seed " << seed);
            const auto machen = [&](auto* art, bool aussen) {
                return [&a, aussen, seed](std::mt19937& rng) {
                    using T = std::remove_pointer_t<decltype(art)>;
                    auto s = aussen ? aussenValenzSchueler<T>(rng, 8, int(seed % 6))
                                    : valenzSchueler<T>(rng, 8, int(seed % 8));
                    s->SchulArt = a.art;
                    s->setDauerBildungsgang(a.dauer);
                    return s;
                };
            };
            for (bool aussen : {true, false}) {
                vergleicheMit(machen(static_cast<TSchuelerVOGO2016*>(nullptr), aussen), seed, 34);
                vergleicheMit(machen(static_cast<TSchuelerVOGO2012*>(nullptr), aussen), seed);
            }
        }
    }
}

// sport as the fourth exam subject fails the precheck in every combination:
// the first failure is kept, the leftovers are those of the last combination
TEST(ValenzSuche, PrecheckFailingEverywhereTriesLittle)
{
    for (unsigned seed : {1u, 4u}) {
        const auto [b, v] = vergleicheMit(
            [](std::mt19937& rng) {
                auto s = aussenValenzSchueler<TSchuelerVOGO2016>(rng, 12, 2);
                setzePF(*s, pkP4, QStringLiteral("SP"), fkSport, QString());
                return s;
            },
            seed, 36);
        EXPECT_EQ(v, 4096);
        EXPECT_LE(b, 32);
    }
}

// one valence spelt in lower case: the subject's valences no longer agree,
// nothing is left out by the obligations, the result stays the same
TEST(ValenzSuche, SubjectSpeltTwoWaysIsSearchedInFull)
{
    for (unsigned seed : {2u, 5u}) {
        vergleicheMit(
            [](std::mt19937& rng) {
                auto s = aussenValenzSchueler<TSchuelerVOGO2016>(rng, 8, 0);
                for (TCheckKurs* k : s->AlleKurse())
                    if (k->fach == QLatin1String("FR") && k->sem == 2)
                        k->valenzen[1]->fach = QStringLiteral("la");
                return s;
            },
            seed, 36);
    }
}

} // namespace


namespace {
// the failure of one obligation check, raised or handed over
QString belegungsFehler(TCheckSchueler& s, const TAuswahlParameter& P, bool aufnehmen, bool& uebergeben)
{
    s.BelegungsFehler.reset();
    s.BelegungsFehlerAufnehmen = aufnehmen;
    QString out;
    try {
        s.PruefeBelegungsverpflichtungen(P);
    } catch (const ECheck& e) {
        out = QStringLiteral("%1: %2").arg(int(e.FehlerCode())).arg(e.message());
    }
    s.BelegungsFehlerAufnehmen = false;
    if (s.BelegungsFehler) {
        uebergeben = true;
        out = QStringLiteral("%1: %2").arg(int(s.BelegungsFehler->FehlerCode())).arg(s.BelegungsFehler->message());
    }
    return out;
}
} // namespace

// a failure of the focus obligations handed to the selector is the one raised otherwise
TEST(ValenzSuche, FocusFailureHandedOverAsRaised)
{
    int uebergebenGesamt = 0;
    for (TSchwerpunkt swp : {swpSprachlich, swpMusischKuenstlerisch, swpGesellschaftlich, swpNaturwissenschaftlich,
                             swpSportlich, swpOhne}) {
        for (const TAuswahlParameter& P : {TAuswahlParameter{0, 0, 0}, TAuswahlParameter{2, 2, 4}}) {
            SCOPED_TRACE(testing::Message() << "focus " << int(swp) << ", parameter " << P[0]);
            std::mt19937 rng(5);
            auto s = valenzSchueler<TSchuelerVOGO2016>(rng, 4);
            s->SetSchwerpunkt(swp);
            s->BaueKurslisten();
            bool uebergeben = false, geworfen = false;
            const QString a = belegungsFehler(*s, P, false, geworfen);
            const QString b = belegungsFehler(*s, P, true, uebergeben);
            EXPECT_FALSE(geworfen);
            EXPECT_EQ(b.toStdString(), a.toStdString());
            uebergebenGesamt += uebergeben ? 1 : 0;
        }
    }
    EXPECT_GT(uebergebenGesamt, 0);
}

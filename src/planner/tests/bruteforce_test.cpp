// The exhaustive course distribution against a literal enumeration: on tiny
// seeded instances every bar distribution is valued on its own, and the
// search must reach the best one (fewest unsatisfied pupils, then the
// highest score).
#include "kwbau.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <utility>
#include <vector>

using namespace orvik;
using namespace orvik::test;

namespace {

struct Winzig {
    KWBau b;
    std::vector<TKWLeiste*> leisten;
    std::vector<TKWKurs*> kurse;

    // bars, courses (every third shares a teacher), pupils with two or
    // three choices. Courses are large enough for everyone: with full
    // courses the greedy pupil assignment depends on the order the previous
    // distribution left, so a distribution valued alone could differ from
    // the same one valued inside the search.
    Winzig(unsigned seed, int anzLeisten, int anzKurse, int anzSchueler)
    {
        std::mt19937 rnd(seed);
        const auto wuerfel = [&rnd](int n) { return int(rnd() % unsigned(n)); };
        for (int i = 0; i < anzLeisten; ++i) {
            leisten.push_back(b.leiste(QStringLiteral("L%1").arg(i + 1), jgsQPh1, i + 1));
            b.optLeiste(leisten.back());
        }
        std::vector<TKWLehrer*> lehrer;
        for (int i = 0; i < 3; ++i)
            lehrer.push_back(b.lehrer(QStringLiteral("T%1").arg(i)));
        const QStringList faecher = {QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("M"), QStringLiteral("B")};
        for (int i = 0; i < anzKurse; ++i) {
            const QString fach = faecher[i % faecher.size()];
            kurse.push_back(b.kurs(fach + QString::number(i / faecher.size() + 1), fach, 1, 2, lehrer[size_t(i % 3)]));
            b.optKurs(kurse.back());
        }
        const int anzFaecher = std::min<int>(anzKurse, int(faecher.size()));
        for (int s = 0; s < anzSchueler; ++s) {
            TKWSchueler* p = b.schueler(QString::number(s), QStringLiteral("N%1").arg(s));
            const int anzWahlen = 2 + wuerfel(2);
            const int erstes = wuerfel(anzFaecher);
            for (int w = 0; w < anzWahlen && w < anzFaecher; ++w)
                b.wahl(p, faecher[(erstes + w) % anzFaecher]);
        }
    }

    // Two courses of one teacher never share a bar.
    bool zulaessig(const std::vector<int>& verteilung) const
    {
        for (size_t i = 0; i < kurse.size(); ++i)
            for (size_t j = i + 1; j < kurse.size(); ++j)
                if (verteilung[i] == verteilung[j] && kurse[i]->Lehrer == kurse[j]->Lehrer)
                    return false;
        return true;
    }
};

struct Wert {
    int unerfuellt = 0;
    int wertung = 0;
    bool besserAls(const Wert& o) const
    {
        return unerfuellt < o.unerfuellt || (unerfuellt == o.unerfuellt && wertung > o.wertung);
    }
};

// The value of one fixed distribution: every course set on its bar, then a
// run without free courses values exactly that distribution.
Wert bewerte(unsigned seed, int l, int k, int s, const std::vector<int>& verteilung)
{
    Winzig w(seed, l, k, s);
    for (size_t i = 0; i < w.kurse.size(); ++i)
        w.kurse[i]->SetLeiste(1, w.leisten[size_t(verteilung[i])]);
    TKWSimpleMonitor mon;
    const TKWOptErgebnis erg = w.b.kw.Opt(omErsteLeiste, mon);
    EXPECT_FALSE(erg.fehler) << erg.fehlertext.toStdString();
    EXPECT_DOUBLE_EQ(mon.anzMoegl, 1.0);
    return {w.b.kw.OptBestFreieSchueler, erg.wertung};
}

TEST(KWBruteForce, ExhaustiveDistributionReachesTheBestOfEveryDistribution)
{
    struct Fall {
        unsigned seed;
        int leisten, kurse, schueler;
    } faelle[] = {{1, 2, 4, 6}, {2, 3, 4, 7}, {3, 3, 5, 8}, {4, 2, 5, 9}, {5, 3, 3, 5}, {6, 3, 5, 10}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "seed " << f.seed);
        // literal: every distribution of the courses over the bars
        std::vector<int> verteilung(size_t(f.kurse), 0);
        Wert best{INT_MAX, INT_MIN};
        int zulaessige = 0;
        std::set<std::pair<int, int>> werte;
        const Winzig probe(f.seed, f.leisten, f.kurse, f.schueler);
        for (;;) {
            if (probe.zulaessig(verteilung)) {
                ++zulaessige;
                const Wert w = bewerte(f.seed, f.leisten, f.kurse, f.schueler, verteilung);
                werte.insert({w.unerfuellt, w.wertung});
                if (w.besserAls(best))
                    best = w;
            }
            size_t i = 0;
            while (i < verteilung.size() && ++verteilung[i] == f.leisten)
                verteilung[i++] = 0;
            if (i == verteilung.size())
                break;
        }
        ASSERT_GT(zulaessige, 0);
        EXPECT_GT(werte.size(), 1u) << "the distributions must differ for the search to matter";

        Winzig w(f.seed, f.leisten, f.kurse, f.schueler);
        TKWSimpleMonitor mon;
        const TKWOptErgebnis erg = w.b.kw.Opt(omErsteLeiste, mon);
        ASSERT_FALSE(erg.fehler) << erg.fehlertext.toStdString();
        EXPECT_TRUE(w.b.kw.OptGefunden);
        EXPECT_EQ(w.b.kw.OptBestFreieSchueler, best.unerfuellt);
        EXPECT_EQ(erg.wertung, best.wertung);

        // the distribution it leaves behind is worth what it reported
        std::vector<int> ergebnis;
        for (TKWKurs* k : w.kurse) {
            ASSERT_NE(k->GetLeiste(1), nullptr);
            ergebnis.push_back(k->GetLeiste(1)->Nummer() - 1);
        }
        EXPECT_TRUE(probe.zulaessig(ergebnis));
        const Wert nach = bewerte(f.seed, f.leisten, f.kurse, f.schueler, ergebnis);
        EXPECT_EQ(nach.unerfuellt, best.unerfuellt);
        EXPECT_EQ(nach.wertung, best.wertung);
    }
}

} // namespace

// The greedy assignment on bit sets against the step-by-step reference on
// small random models that have what the bit sets leave to the step-by-step
// way: choices that already have a course, sport wishes, one subject chosen
// twice, sub-bars, both qualification-phase bars, the introductory phase,
// full courses and bounds.

#include "kwbau.h"

#include "planner/bench/kwinstanz.h"
#include "planner/kwrandom.h"
#include "planner/testing/kwreferenz.h"

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::test;

namespace {

// A random model that depends on nothing but its seed. Two objects with the same seed are twins
// with separate courses and pupils, which lets two methods work on equal data. For this the draws
// must come in the same order in both, so a new draw in the constructor changes the models of the
// existing seeds.
struct Zufallsmodell {
    KWBau b;
    std::vector<TKWLeiste*> leisten1, leisten2, leistenE;
    std::vector<TKWKurs*> kurse;
    std::vector<TKWKursWahl*> nichtOpt;

    explicit Zufallsmodell(quint64 seed)
    {
        TKWRandom r(seed);
        // Two to five bars plus the sub-bar use the numbers 1 to 6 at most. The other two groups
        // start at 11 and 21, so no number is used twice.
        const int n1 = 2 + r.Random(4);
        for (int i = 1; i <= n1; ++i)
            leisten1.push_back(b.leiste(QStringLiteral("A%1").arg(i), jgsQPh1, i));
        // A sub-bar of the first bar.
        leisten1.push_back(b.leiste(QStringLiteral("U1"), jgsQPh1, n1 + 1, 3, QStringLiteral("A1")));
        for (int i = 1; i <= 3; ++i)
            leisten2.push_back(b.leiste(QStringLiteral("B%1").arg(i), jgsQPh2, i + 10));
        for (int i = 1; i <= 2; ++i)
            leistenE.push_back(b.leiste(QStringLiteral("E%1").arg(i), jgsEPh, i + 20));
        // The bars of the other two groups stay out of the optimisation. Courses can still lie on
        // them through mische.
        for (TKWLeiste* l : leisten1)
            b.optLeiste(l);
        const char* faecher[] = {"D", "M", "E", "F", "BI"};
        const int spannen[][2] = {{1, 2}, {1, 4}, {3, 4}, {1, 1}};
        const int nk = 4 + r.Random(6);
        for (int i = 0; i < nk; ++i) {
            const char* f = faecher[r.Random(5)];
            const auto& sp = spannen[r.Random(4)];
            // Some courses of the introductory phase.
            const bool elfer = r.Random(6) == 0;
            // A course of the introductory phase spans semesters 1 to 2 whatever span was drawn.
            // The span is drawn in either case.
            TKWKurs* k = b.kurs(QStringLiteral("%1%2").arg(QString::fromLatin1(f)).arg(i), QString::fromLatin1(f),
                                elfer ? 1 : sp[0], elfer ? 2 : sp[1], nullptr, 1 + r.Random(4),
                                {ktGK, ktLK, ktP3, ktP4}, elfer);
            for (int h = 1; h <= 4; ++h)
                k->gew[h] = 1 + r.Random(3);
            kurse.push_back(k);
            // About one course in five stays outside the set to be optimised.
            if (r.Random(5) > 0)
                b.optKurs(k);
        }
        const int ns = 4 + r.Random(8);
        for (int p = 0; p < ns; ++p) {
            TKWSchueler* s = b.schueler(QString::number(p), QStringLiteral("N%1").arg(p));
            const int nw = 1 + r.Random(4);
            // Subjects are drawn independently, so a pupil can choose the same one twice, with
            // spans that may overlap.
            for (int j = 0; j < nw; ++j) {
                const auto& sp = spannen[r.Random(4)];
                const bool opt = r.Random(5) > 0;
                const bool elfer = r.Random(6) == 0;
                TKWKursWahl* w = b.wahl(s, QString::fromLatin1(faecher[r.Random(5)]), elfer ? 1 : sp[0],
                                        elfer ? 2 : sp[1], ktGK, false, r.Random(8) == 0);
                if (elfer) {
                    // The flag is changed while the choice is out of the pupil's list, because the
                    // grid slot depends on it.
                    s->RemoveKurswahl(w, true);
                    w->elfer = true;
                    s->AddKurswahl(w);
                }
                if (opt)
                    s->AddOptWahl(w);
                // These choices are not the assignment's to fill. mische gives them courses
                // beforehand, so that pupils enter the assignment with slots already taken.
                if (!opt)
                    nichtOpt.push_back(w);
            }
        }
    }

    // Random bars for the courses, random courses for the other choices.
    void mische(TKWRandom& r)
    {
        for (TKWKurs* k : kurse) {
            // About one course in three keeps its bars from the round before, so a round changes
            // part of the plan and counts from earlier rounds can still apply.
            if (r.Random(3) == 0)
                continue;
            k->SetFree();
            if (k->elfer) {
                if (r.Random(4) > 0)
                    k->SetLeiste(1, leistenE[static_cast<std::size_t>(r.Random(2))]);
                continue;
            }
            // Each bar is set with a chance of three in four, and only where the span reaches it:
            // a course from 1 to 1 can get just the first, one from 3 to 4 just the second. Some
            // courses therefore end up with no bar.
            if (k->anfang < 3 && r.Random(4) > 0)
                k->SetLeiste(1, leisten1[static_cast<std::size_t>(r.Random(static_cast<int>(leisten1.size())))]);
            if (k->ende >= 3 && r.Random(4) > 0)
                k->SetLeiste(2, leisten2[static_cast<std::size_t>(r.Random(3))]);
        }
        for (TKWKursWahl* w : nichtOpt) {
            // Released first, so that the old course does not influence which courses fit now.
            w->SetKurs(nullptr);
            if (r.Random(2) == 0)
                continue;
            std::vector<TKWKurs*> passend;
            w->fillKurseFuerWahl(passend);
            if (!passend.empty())
                w->SetKurs(passend[static_cast<std::size_t>(r.Random(static_cast<int>(passend.size())))]);
        }
    }

    // Writes the state as text so that twins can be compared: ratings and courses per pupil,
    // counts and participants per course. Codes and ids stand in for pointers, which differ
    // between twins. Participants are not sorted, so both methods must also enter them in the same
    // order.
    QStringList stand() const
    {
        QStringList z;
        for (const TKWSchueler* s : b.kw.optschueler) {
            QString zeile = QStringLiteral("%1 %2 %3:").arg(s->schuelernr).arg(s->anzMoegl).arg(s->alleMoeglWertung);
            for (const TKWKursWahl* w : s->optwahlen)
                zeile += QLatin1Char(' ') + (w->Kurs() ? w->Kurs()->kuerzel : QStringLiteral("-"));
            z << zeile;
        }
        for (const TKWKurs* k : kurse) {
            QString zeile = k->kuerzel + QStringLiteral(" %1 %2 %3 %4:").arg(k->anzSchueler[1]).arg(k->anzSchueler[2])
                                                 .arg(k->anzSchueler[3]).arg(k->anzSchueler[4]);
            for (const TKWKursWahl* w : k->teilnehmer)
                zeile += QStringLiteral(" %1").arg(w->id);
            z << zeile;
        }
        return z;
    }
};

} // namespace

// Twin a keeps the built-in method, twin b gets the reference. Both then see the same six rounds,
// and after each call the results and the complete states must agree, not just the number of
// unsatisfiable pupils.
TEST(KWVerteiler, GleichDerReferenzAufZufallsmodellen)
{
    quint64 gezaehlt = 0, uebernommen = 0;
    for (quint64 seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        Zufallsmodell a(seed), b(seed);
        referenz::TKWReferenzBewertung ref;
        b.b.kw.bewertungsVerfahren = &ref;
        for (Zufallsmodell* m : {&a, &b}) {
            m->b.kw.optModus = omErsteLeiste;
            m->b.kw.Wertung_MinSchueler = 2;
        }
        // Two generators with the same seed, one for each twin. They have to stay in step:
        // whatever is drawn from one must be drawn from the other.
        TKWRandom ra(seed * 7), rb(seed * 7);
        for (int runde = 0; runde < 6; ++runde) {
            SCOPED_TRACE(runde);
            a.mische(ra);
            b.mische(rb);
            const int grenze = ra.Random(4) - 1;
            // The value is thrown away. Without this draw the next mische would place the courses
            // of b differently. The same goes for the second draw below.
            rb.Random(4);
            // Now and then the choices keep the courses of the last round.
            const bool freisetzen = ra.Random(3) > 0;
            rb.Random(3);
            for (Zufallsmodell* m : {&a, &b}) {
                if (freisetzen)
                    m->b.kw.OptWahlenFreisetzen();
                for (TKWSchueler* s : m->b.kw.optschueler)
                    m->b.kw.FillPMKurse(s);
            }
            ASSERT_EQ(a.stand(), b.stand());
            EXPECT_EQ(a.b.kw.ZaehleUnerfuellbare(), b.b.kw.ZaehleUnerfuellbare());
            // Counting alone must leave both twins in the same state too, before the assignment
            // starts from it.
            ASSERT_EQ(a.stand(), b.stand());
            EXPECT_EQ(a.b.kw.VerteileSchueler(grenze), b.b.kw.VerteileSchueler(grenze));
            ASSERT_EQ(a.stand(), b.stand());
            // The same state again: the counts are taken over.
            EXPECT_EQ(a.b.kw.VerteileSchueler(grenze), b.b.kw.VerteileSchueler(grenze));
            ASSERT_EQ(a.stand(), b.stand());
        }
        // Shows that the reference was really called. Otherwise the comparison could be the
        // built-in method against itself.
        EXPECT_GT(ref.aufrufe, 0);
        gezaehlt += a.b.kw.anzGezaehlt();
        uebernommen += a.b.kw.anzUebernommen();
    }
    // Most pupils went the bit-set way.
    EXPECT_GT(gezaehlt, 2000u);
    EXPECT_GT(uebernommen, 3000u);
}

// Checks the counters behind the reuse of counts: pupils with equal choices share one count, and a
// count stays valid until something it depends on moves.
TEST(KWVerteiler, GleicheSchuelerTeilenIhreZaehlungUndUnveraenderteBehaltenSie)
{
    KWBau b;
    TKWLeiste* l1 = b.leiste(QStringLiteral("A1"), jgsQPh1, 1);
    TKWLeiste* l2 = b.leiste(QStringLiteral("A2"), jgsQPh1, 2);
    b.optLeiste(l1);
    b.optLeiste(l2);
    TKWKurs* d1 = b.kurs(QStringLiteral("D1"), QStringLiteral("D"));
    TKWKurs* d2 = b.kurs(QStringLiteral("D2"), QStringLiteral("D"));
    TKWKurs* m1 = b.kurs(QStringLiteral("M1"), QStringLiteral("M"));
    for (TKWKurs* k : {d1, d2, m1})
        b.optKurs(k);
    d1->SetLeiste(1, l1);
    d2->SetLeiste(1, l2);
    m1->SetLeiste(1, l1);
    for (int i = 0; i < 5; ++i) {
        TKWSchueler* s = b.schueler(QString::number(i), QStringLiteral("N%1").arg(i));
        b.wahl(s, QStringLiteral("D"));
        b.wahl(s, QStringLiteral("M"));
    }
    for (TKWSchueler* s : b.kw.optschueler)
        b.kw.FillPMKurse(s);
    // D1 and M1 share bar A1, so D2 with M1 is the one combination without a clash and anzMoegl is
    // 1. The first of the five equal pupils is counted, the other four take the result over: 1 and
    // 4.
    EXPECT_EQ(b.kw.VerteileSchueler(-1).first, 0);
    EXPECT_EQ(b.kw.anzGezaehlt(), 1u);
    EXPECT_EQ(b.kw.anzUebernommen(), 4u);
    for (TKWSchueler* s : b.kw.optschueler)
        EXPECT_EQ(s->anzMoegl, 1);
    b.kw.OptWahlenFreisetzen();
    EXPECT_EQ(b.kw.ZaehleUnerfuellbare(), 0);
    // The counter runs on and is not reset by the calls. It stays at 1 because releasing the
    // choices leads back to the state already counted.
    EXPECT_EQ(b.kw.anzGezaehlt(), 1u);
    // M1 moves: every pupil has it as candidate, one count for all again.
    m1->SetLeiste(1, l2);
    b.kw.VerteileSchueler(-1);
    EXPECT_EQ(b.kw.anzGezaehlt(), 2u);
    // With M1 on A2 the free combination is now D1 with M1, so the number is 1 again although the
    // courses differ.
    for (TKWSchueler* s : b.kw.optschueler)
        EXPECT_EQ(s->anzMoegl, 1);
}

namespace {

// Cancels at once after a number of polls inside the searches.
class SofortMonitor : public TKWSimpleMonitor {
public:
    explicit SofortMonitor(int n) : m_n(n) {}
    bool abgebrochen() const override { return flag; }
    // Each call is one poll. With n = 0 the first poll cancels, with n = 3 the fourth. Once set,
    // the flag stays set, and abgebrochen reports it without counting. The poll counter is mutable
    // because this method is const.
    bool sofortAbbrechen() const override
    {
        if (++m_polls > m_n)
            flag = true;
        return flag;
    }

private:
    int m_n;
    mutable int m_polls = 0;
};

} // namespace

// Stops the search after different numbers of polls and then checks that nothing half-finished
// stays behind in the stored counts: the built-in method and the reference must agree on the state
// that is left.
TEST(KWVerteiler, NachAbbruchMittenInDerSucheGleichDerReferenz)
{
    for (int n : {0, 1, 2, 3, 5, 8, 13, 21}) {
        SCOPED_TRACE(n);
        TKW kw;
        bench::KWInstanz inst = bench::erzeugeInstanz(kw, 150, 2176);
        bench::setzeArbeitsmenge(kw, inst.gkLeisten, inst.gkKurse, inst.gkWahlen);
        kw.optModus = omErsteLeiste;
        bench::reihumVerteilen(kw);
        kw.festerStartwert = 5;
        SofortMonitor mon(n);
        const TKWOptErgebnis erg = kw.HillClimbingOpt(omErsteLeiste, mon);
        // A cancelled search is a normal end: no error, and the monitor is told that it has
        // finished.
        EXPECT_FALSE(erg.fehler);
        EXPECT_TRUE(mon.fertig);
        // The same state counted again and by the reference.
        kw.OptWahlenFreisetzen();
        const int u = kw.ZaehleUnerfuellbare();
        const auto r = kw.VerteileSchueler(-1);
        QStringList a;
        for (const TKWSchueler* s : kw.optschueler)
            for (const TKWKursWahl* w : s->optwahlen)
                a << (w->Kurs() ? w->Kurs()->kuerzel : QStringLiteral("-"));
        // The reference must start from the same free choices as the run before it, or it would
        // find them already filled.
        kw.OptWahlenFreisetzen();
        referenz::TKWReferenzBewertung ref;
        kw.bewertungsVerfahren = &ref;
        EXPECT_EQ(kw.ZaehleUnerfuellbare(), u);
        EXPECT_EQ(kw.VerteileSchueler(-1), r);
        QStringList b;
        for (const TKWSchueler* s : kw.optschueler)
            for (const TKWKursWahl* w : s->optwahlen)
                b << (w->Kurs() ? w->Kurs()->kuerzel : QStringLiteral("-"));
        EXPECT_EQ(a, b);
    }
}

/*
 * Runs the planner's optimisers on small hand-built models and on generated instances and checks
 * the placement, the assigned choices and what the monitor recorded. A test may first preset bars
 * and courses, then passes a TKWSimpleMonitor, which collects log lines, messages and errors and
 * can also cancel through flag or abbrechenNachPolls. In the result, schueler is the number of
 * pupils left out, except for SOpt(), where it is the number served. Runs that are compared with
 * each other need the same start value and a fresh planner.
 */
#include "kwbau.h"

#include "planner/bench/kwinstanz.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

using namespace orvik;
using namespace orvik::test;

namespace {

// Two bars, three courses: D1 and E1 share a teacher, so they cannot share
// a bar; every pupil wants D and E.
struct Klein {
    KWBau b;
    TKWLeiste* l1;
    TKWLeiste* l2;
    TKWKurs* d1;
    TKWKurs* e1;
    // Two entries per pupil: pupil i has D at index 2i and E at 2i + 1.
    std::vector<TKWKursWahl*> wahlen;

    explicit Klein(int schueler = 4)
    {
        l1 = b.leiste(QStringLiteral("A1"), jgsQPh1, 1);
        l2 = b.leiste(QStringLiteral("A2"), jgsQPh1, 2);
        b.optLeiste(l1);
        b.optLeiste(l2);
        TKWLehrer* t = b.lehrer(QStringLiteral("T"));
        d1 = b.kurs(QStringLiteral("D1"), QStringLiteral("D"), 1, 2, t);
        e1 = b.kurs(QStringLiteral("E1"), QStringLiteral("E"), 1, 2, t);
        b.optKurs(d1);
        b.optKurs(e1);
        // With 0 pupils the bars and courses still exist, which the tests use for the empty case.
        for (int i = 0; i < schueler; ++i) {
            TKWSchueler* s = b.schueler(QString::number(i), QStringLiteral("N%1").arg(i));
            wahlen.push_back(b.wahl(s, QStringLiteral("D")));
            wahlen.push_back(b.wahl(s, QStringLiteral("E")));
        }
    }
};

// A generated instance with its advanced courses as the working set. inst refers to objects of kw,
// so both have to stay together.
struct Erzeugt {
    TKW kw;
    bench::KWInstanz inst;
    explicit Erzeugt(int schueler, quint64 seed = 7)
    {
        inst = bench::erzeugeInstanz(kw, schueler, seed);
        bench::setzeArbeitsmenge(kw, inst.lkLeisten, inst.lkKurse, inst.lkWahlen);
        kw.optModus = omErsteLeiste;
    }
    std::vector<int> leisten() const
    {
        std::vector<int> r;
        // Bar numbers can be compared between two planners where pointers cannot; 0 stands for a
        // course without a bar.
        for (const TKWKurs* k : kw.optkurse)
            r.push_back(k->GetLeiste(1) ? k->GetLeiste(1)->Nummer() : 0);
        return r;
    }
    std::vector<QString> kurseDerWahlen() const
    {
        std::vector<QString> r;
        for (const TKWKursWahl* w : inst.lkWahlen)
            r.push_back(w->Kurs() ? w->Kurs()->kuerzel : QString());
        return r;
    }
};

} // namespace

TEST(KWOptimierung, AusfuehrlichFindetVerteilung)
{
    Klein k;
    TKWSimpleMonitor mon;
    const TKWOptErgebnis erg = k.b.kw.Opt(omErsteLeiste, mon);
    EXPECT_FALSE(erg.fehler);
    EXPECT_TRUE(k.b.kw.OptGefunden);
    EXPECT_EQ(k.b.kw.OptBestFreieSchueler, 0);
    // Two free courses with two bars each give 2 * 2 = 4 combinations; those where the shared
    // teacher clashes are counted as well.
    EXPECT_DOUBLE_EQ(mon.anzMoegl, 4.0);
    EXPECT_TRUE(mon.fertig);
    // The shared teacher rules out one bar for both, so the found placement must separate them.
    EXPECT_NE(k.d1->GetLeiste(1), k.e1->GetLeiste(1));
    for (TKWKursWahl* w : k.wahlen)
        EXPECT_NE(w->Kurs(), nullptr);
}

// The round-robin start of the basic courses of 250 pupils clashes with
// teacher blocks and shared teachers; the first distribution evaluated is
// complete all the same and is reported at once.
TEST(KWOptimierung, AusfuehrlichMeldetDieErsteVerteilungSofort)
{
    struct ErsteMonitor : TKWSimpleMonitor {
        void ZeigeBeste(int s, int w) override
        {
            // The base class has to record the best state first, since anzBeste is checked later;
            // the flag then ends the run at once.
            TKWSimpleMonitor::ZeigeBeste(s, w);
            flag = true;
        }
    };
    for (const bench::KWArt art : {bench::KWArt::Erfuellbar, bench::KWArt::ZuWenigLeisten}) {
        TKW kw;
        const bench::KWInstanz inst = bench::erzeugeInstanz(kw, 250, 2276, art);
        bench::setzeArbeitsmenge(kw, inst.gkLeisten, inst.gkKurse, inst.gkWahlen);
        ErsteMonitor mon;
        const TKWOptErgebnis erg = kw.Opt(omErsteLeiste, mon);
        EXPECT_FALSE(erg.fehler);
        EXPECT_TRUE(kw.OptGefunden);
        EXPECT_EQ(mon.verteilungen, 1);
        EXPECT_EQ(mon.anzBeste, 1);
        // Fewer than 250 left out means that at least one pupil was served.
        EXPECT_LT(kw.OptBestFreieSchueler, 250);
        // the reported state is the planner's state afterwards
        int gesetzt = 0;
        for (const TKWKurs* k : kw.optkurse)
            gesetzt += k->OptGesetzt() ? 1 : 0;
        EXPECT_EQ(gesetzt, kw.optkurse.Count());
    }
}

TEST(KWOptimierung, AusfuehrlichOhneFreieKurseUndOhneSchueler)
{
    {
        Klein k;
        k.d1->SetLeiste(1, k.l1);
        k.e1->SetLeiste(1, k.l2);
        TKWSimpleMonitor mon;
        k.b.kw.Opt(omErsteLeiste, mon);
        // With both courses already placed there is exactly one combination, the present one, and
        // it is still evaluated.
        EXPECT_DOUBLE_EQ(mon.anzMoegl, 1.0);
        EXPECT_EQ(mon.verteilungen, 1);
        EXPECT_EQ(k.d1->GetLeiste(1), k.l1);
    }
    {
        Klein k(0);
        TKWSimpleMonitor mon;
        k.b.kw.Opt(omErsteLeiste, mon);
        EXPECT_TRUE(k.b.kw.OptGefunden);
        // The test does not set the flag; the search ends itself, as nothing can be better than no
        // pupil left out.
        EXPECT_TRUE(mon.flag);
        EXPECT_NE(k.d1->GetLeiste(1), nullptr);
    }
    {
        Klein k(0);
        // Four hours fit neither of the 3-hour bars, so no complete placement exists. E1 would fit
        // but must come back unplaced too.
        k.d1->stunden12 = 4;
        TKWSimpleMonitor mon;
        k.b.kw.Opt(omErsteLeiste, mon);
        EXPECT_FALSE(k.b.kw.OptGefunden);
        EXPECT_EQ(k.d1->GetLeiste(1), nullptr);
        EXPECT_EQ(k.e1->GetLeiste(1), nullptr);
    }
}

TEST(KWOptimierung, FehlerStelltAusgangszustandWiederHer)
{
    Klein k;
    // This preset state, with D1 on bar 2 and one pupil in it, is what both failed runs have to
    // restore.
    k.d1->SetLeiste(1, k.l2);
    k.wahlen[0]->SetKurs(k.d1);
    // The largest int as a weight makes the scoring overflow, and the planner turns the exception
    // into an error result instead of letting it escape.
    k.b.kw.Wertung_KursGewichte = INT_MAX;
    TKWSimpleMonitor mon;
    const TKWOptErgebnis erg = k.b.kw.Opt(omErsteLeiste, mon);
    EXPECT_TRUE(erg.fehler);
    EXPECT_EQ(erg.fehlertext, QStringLiteral("Integer-Überlauf"));
    ASSERT_EQ(mon.fehler.size(), 1);
    EXPECT_TRUE(mon.fertig);
    EXPECT_EQ(k.d1->GetLeiste(1), k.l2);
    EXPECT_EQ(k.e1->GetLeiste(1), nullptr);
    EXPECT_EQ(k.wahlen[0]->Kurs(), k.d1);
    // The pupil's grid is derived from bar and course, so it is checked separately: restoring the
    // choice alone would leave it empty.
    EXPECT_EQ(k.wahlen[0]->Schueler()->gesKurse.at(2, 1), k.d1);
    for (std::size_t i = 1; i < k.wahlen.size(); ++i)
        EXPECT_EQ(k.wahlen[i]->Kurs(), nullptr);

    // The weight is still too large, so a second optimiser fails as well, now on a planner that
    // has already been restored once.
    TKWSimpleMonitor mon2;
    const TKWOptErgebnis erg2 = k.b.kw.HillClimbingOpt(omErsteLeiste, mon2);
    EXPECT_TRUE(erg2.fehler);
    EXPECT_EQ(k.d1->GetLeiste(1), k.l2);
    EXPECT_EQ(k.wahlen[0]->Kurs(), k.d1);
}

TEST(KWOptimierung, SchnellBedientAlleUndIstWiederholbar)
{
    std::vector<int> ersteLeisten;
    std::vector<QString> ersteKurse;
    // Both rounds use a new planner with the same seeds, so bars and courses must match
    // completely.
    for (int lauf = 0; lauf < 2; ++lauf) {
        Erzeugt e(40);
        e.kw.festerStartwert = 11;
        TKWSimpleMonitor mon;
        const TKWOptErgebnis erg = e.kw.SOpt(omErsteLeiste, mon);
        EXPECT_FALSE(erg.fehler);
        EXPECT_TRUE(mon.fertig);
        // schueler counts served pupils here: more than 30 of the 40 must have their courses.
        EXPECT_GT(erg.schueler, 30);
        if (lauf == 0) {
            ersteLeisten = e.leisten();
            ersteKurse = e.kurseDerWahlen();
        } else {
            EXPECT_EQ(e.leisten(), ersteLeisten);
            EXPECT_EQ(e.kurseDerWahlen(), ersteKurse);
        }
    }
}

TEST(KWOptimierung, SchnellLaesstSchuelerOhneKandidatenAus)
{
    Klein k;
    TKWSchueler* s = k.b.schueler(QStringLiteral("99"), QStringLiteral("Zeh"));
    // No course offers this subject, so the pupil is left out before the search and reported as
    // incompatible. The figures below follow from it: 5 pupils in total, 1 left out, 4 served.
    k.b.wahl(s, QStringLiteral("PH"));
    k.b.kw.festerStartwert = 1;
    TKWSimpleMonitor mon;
    const TKWOptErgebnis erg = k.b.kw.SOpt(omErsteLeiste, mon);
    EXPECT_EQ(mon.nichtKompatibel, 1);
    EXPECT_EQ(erg.schueler, 4);
    int akts, anzs, gess, wert, auslass;
    QString name;
    k.b.kw.SOGetInfo(akts, anzs, gess, wert, auslass, name);
    EXPECT_EQ(anzs, 5);
    EXPECT_EQ(auslass, 1);
    EXPECT_EQ(gess, 4);
    // No pupil is being worked on after the run, so the name is empty.
    EXPECT_TRUE(name.isEmpty());
    EXPECT_NE(k.d1->GetLeiste(1), k.e1->GetLeiste(1));
}

TEST(KWOptimierung, UmfeldSucheWiederholbarUndNurVerbesserungen)
{
    std::vector<int> erste;
    for (int lauf = 0; lauf < 2; ++lauf) {
        Erzeugt e(40);
        bench::reihumVerteilen(e.kw);
        e.kw.zufall.Seed(5);
        // The starting value is measured first: candidate courses are filled for the pupils, then
        // they are distributed. The choices are freed again before the search so that it begins
        // with the bars alone.
        for (TKWSchueler* s : e.kw.optschueler)
            e.kw.FillPMKurse(s);
        const auto start = e.kw.VerteileSchueler(-1);
        e.kw.OptWahlenFreisetzen();
        TKWSimpleMonitor mon;
        // The run ends after a fixed number of polls instead of a time, which keeps both rounds
        // comparable.
        mon.abbrechenNachPolls = 60;
        const TKWOptErgebnis erg = e.kw.HillClimbingOpt(omErsteLeiste, mon);
        EXPECT_FALSE(erg.fehler);
        // Better means fewer pupils left out, or the same number with a score that is not lower.
        // first holds the pupils and second the score.
        EXPECT_TRUE(erg.schueler < start.first || (erg.schueler == start.first && erg.wertung >= start.second));
        EXPECT_TRUE(e.kw.lastHillClimbOp.contains(QStringLiteral(": ")));
        if (lauf == 0)
            erste = e.leisten();
        else
            EXPECT_EQ(e.leisten(), erste);
    }
}

TEST(KWOptimierung, UmfeldSucheAbbruchSofortBehaeltStart)
{
    Klein k;
    k.d1->SetLeiste(1, k.l1);
    k.e1->SetLeiste(1, k.l2);
    TKWSimpleMonitor mon;
    // The run is cancelled at the first poll. The start is evaluated all the same, so the pupils
    // have courses, but no search step is recorded in lastHillClimbOp.
    mon.abbrechenNachPolls = 0;
    const TKWOptErgebnis erg = k.b.kw.HillClimbingOpt(omErsteLeiste, mon);
    EXPECT_EQ(erg.schueler, 0);
    EXPECT_EQ(k.d1->GetLeiste(1), k.l1);
    for (TKWKursWahl* w : k.wahlen)
        EXPECT_NE(w->Kurs(), nullptr);
    EXPECT_TRUE(k.b.kw.lastHillClimbOp.isEmpty());
}

TEST(KWOptimierung, AnfangsverteilungProtokoll)
{
    Klein k;
    TKWKurs* zuGross = k.b.kurs(QStringLiteral("M1"), QStringLiteral("M"));
    // Six hours fit neither bar, so this course must be logged as unplaced and marked, while D1
    // and E1 are still placed.
    zuGross->stunden12 = 6;
    k.b.optKurs(zuGross);
    TKWSchueler* s = k.b.schueler(QStringLiteral("50"), QStringLiteral("Zeh"));
    k.b.wahl(s, QStringLiteral("M"));
    TKWSimpleMonitor mon;
    k.b.kw.KursGreedy(omErsteLeiste, mon);
    EXPECT_TRUE(mon.fertig);
    ASSERT_GE(mon.log.size(), 7);
    EXPECT_TRUE(mon.log[0].startsWith(QStringLiteral("Beginn der Optimierung um: ")));
    EXPECT_TRUE(mon.log.contains(QStringLiteral("     keine passende Leiste gefunden. Kurs bleibt ungesetzt")));
    EXPECT_TRUE(mon.log.contains(QStringLiteral("     Leisten: 1  2  ")));
    EXPECT_TRUE(zuGross->MostImportantFreiLassen);
    EXPECT_NE(k.d1->GetLeiste(1), nullptr);
    EXPECT_NE(k.e1->GetLeiste(1), nullptr);
    EXPECT_NE(k.d1->GetLeiste(1), k.e1->GetLeiste(1));
    bool gesetztZeile = false;
    // At least one course must have been placed without forcing a pupil to choose again; the bar
    // named in the middle of the line is left open.
    for (const QString& z : mon.log)
        if (z.startsWith(QStringLiteral("     gesetzt auf: ")) && z.endsWith(QStringLiteral("   Anzahl Schüler, die umwählen müssen: 0")))
            gesetztZeile = true;
    EXPECT_TRUE(gesetztZeile);
    // Either course may be taken first; the test fixes just the wording and the total of 3.
    EXPECT_TRUE(mon.log.contains(QStringLiteral("Optimierung von Kurs M1 (1 von 3)"))
                || mon.log.contains(QStringLiteral("Optimierung von Kurs D1 (1 von 3)")));
}

TEST(KWOptimierung, DetaillierteZuteilung)
{
    Klein k;
    k.d1->SetLeiste(1, k.l1);
    k.e1->SetLeiste(1, k.l2);
    // The two added pupils want subjects without a course, so 2 of the 6 remain unserved. Aal is
    // taken first although added after the others, and the second count therefore reads 5 to go
    // and 1 failed.
    TKWSchueler* a = k.b.schueler(QStringLiteral("60"), QStringLiteral("Aal"), QStringLiteral("Ada"));
    k.b.wahl(a, QStringLiteral("PH"));
    TKWSchueler* c = k.b.schueler(QStringLiteral("61"), QStringLiteral("Bob"), QStringLiteral("Bea"));
    k.b.wahl(c, QStringLiteral("CH"));
    TKWSimpleMonitor mon;
    const TKWOptErgebnis erg = k.b.kw.DetailedKursZuteilung(mon);
    EXPECT_EQ(erg.schueler, 2);
    EXPECT_TRUE(mon.fertig);
    ASSERT_GE(mon.log.size(), 2);
    EXPECT_EQ(mon.log[0], QStringLiteral("noch zu verteilende Schüler: 6    bis jetzt unverteilbare Schüler: 0"));
    EXPECT_EQ(mon.log[1], QStringLiteral("       bearbeite Schüler: Ada Aal"));
    EXPECT_EQ(mon.log[2], QStringLiteral("noch zu verteilende Schüler: 5    bis jetzt unverteilbare Schüler: 1"));
    for (TKWKursWahl* w : k.wahlen)
        EXPECT_NE(w->Kurs(), nullptr);
}

TEST(KWOptimierung, DynamischeZuteilungRundenUndFuehrungsenge)
{
    Klein k(1);
    k.d1->SetLeiste(1, k.l1);
    k.e1->SetLeiste(1, k.l2);
    TKWSimpleMonitor mon;
    // Five polls allow five rounds, and the fixed start value keeps the run repeatable, so the
    // tightness can be compared with one number.
    mon.abbrechenNachPolls = 5;
    k.b.kw.festerStartwert = 3;
    const TKWOptErgebnis erg = k.b.kw.DynamischeKurszuteilung(mon);
    EXPECT_EQ(k.b.kw.dynamKZIteration, 5);
    EXPECT_NEAR(k.b.kw.dynamKZFuehrEnge, 0.81, 1e-12);
    EXPECT_EQ(erg.schueler, 0);
    EXPECT_TRUE(mon.fertig);
    EXPECT_NE(k.wahlen[0]->Kurs(), nullptr);
}

// Both messages have to appear even when there is nobody to distribute, with 0 as the number.
TEST(KWOptimierung, EinfacheVerteilungMeldungen)
{
    Klein k(0);
    TKWSimpleMonitor mon;
    k.b.kw.EinfacheSchuelerVerteilung(mon);
    ASSERT_EQ(mon.meldungen.size(), 2);
    EXPECT_EQ(mon.meldungen[0], QStringLiteral("Die Wahlen von 0 SchülerInnen sind nicht verträglich mit der Kursverteilung"));
    EXPECT_EQ(mon.meldungen[1], QStringLiteral("0 Schüler insgesamt konnten nicht in die Kurse verteilt werden"));
}

TEST(KWOptimierung, FehlerStelltBestenZustandWiederHer)
{
    struct Werfend : TKWSimpleMonitor {
        int n = 0;
        void NextKursVerteilung() override
        {
            // Throws once, at the third placement. By then a best state has been reported, so the
            // run has to return to that one and not to the unplaced start.
            if (++n == 3)
                throw Exception(QStringLiteral("Testfehler"));
        }
    } mon;
    Klein k;
    const TKWOptErgebnis erg = k.b.kw.Opt(omErsteLeiste, mon);
    EXPECT_TRUE(erg.fehler);
    EXPECT_EQ(erg.fehlertext, QStringLiteral("Testfehler"));
    EXPECT_EQ(k.d1->GetLeiste(1), k.l1);
    EXPECT_EQ(k.e1->GetLeiste(1), k.l2);
    for (TKWKursWahl* w : k.wahlen) {
        // ASSERT ends the test here, because the next line reads through the course pointer.
        ASSERT_NE(w->Kurs(), nullptr);
        const int nr = w->Kurs()->GetLeiste(1)->Nummer();
        EXPECT_EQ(w->Schueler()->gesKurse.at(nr, 1), w->Kurs());
    }
}

TEST(KWOptimierung, AbbruchMittenInDerSucheBehaeltBestes)
{
    // The flag is already set when the run starts: the first search step ends
    // the run and the state before it stays.
    Erzeugt e(60);
    bench::reihumVerteilen(e.kw);
    // The round-robin start gives bars to courses but no courses to pupils, so both the bars and
    // the empty choices have to be unchanged afterwards.
    const std::vector<int> vorher = e.leisten();
    TKWSimpleMonitor mon;
    mon.flag = true;
    const TKWOptErgebnis erg = e.kw.DynamischeKurszuteilung(mon);
    EXPECT_FALSE(erg.fehler);
    EXPECT_TRUE(mon.fertig);
    EXPECT_EQ(e.leisten(), vorher);
    for (const TKWKursWahl* w : e.inst.lkWahlen)
        EXPECT_EQ(w->Kurs(), nullptr);
}

namespace {

// One bar, one course for three: the fourth pupil always fails at position 3.
struct Voll {
    KWBau b;
    TKWKurs* d1;
    TKWSchueler* letzter = nullptr;
    Voll()
    {
        b.optLeiste(b.leiste(QStringLiteral("A1"), jgsQPh1, 1));
        d1 = b.kurs(QStringLiteral("D1"), QStringLiteral("D"), 1, 2, nullptr, 3);
        b.optKurs(d1);
        // Zeh is added last, so letzter points to that pupil after the loop: the one for whom no
        // place remains.
        for (const char* name : {"Adam", "Berg", "Cem", "Zeh"}) {
            letzter = b.schueler(QString::fromLatin1(name), QString::fromLatin1(name));
            b.wahl(letzter, QStringLiteral("D"));
        }
        b.kw.festerStartwert = 1;
    }
};

} // namespace

TEST(KWOptimierung, SchnellZurueckUndAufgeben)
{
    {
        // Each failure meets other pupils before it until the first one
        // comes back with the same three: 20 steps, then it is given up.
        Voll v;
        TKWSimpleMonitor mon;
        const TKWOptErgebnis erg = v.b.kw.SOpt(omErsteLeiste, mon);
        EXPECT_EQ(v.b.kw.anzBewertungen, 20u);
        EXPECT_EQ(erg.schueler, 3);
        // soschueler holds the pupils served at the end; the one given up must be missing from it,
        // while the course is full with 3.
        ASSERT_EQ(v.b.kw.soschueler.size(), 3u);
        EXPECT_EQ(std::count(v.b.kw.soschueler.begin(), v.b.kw.soschueler.end(), v.letzter), 0);
        EXPECT_NE(v.d1->GetLeiste(1), nullptr);
        EXPECT_EQ(v.d1->teilnehmer.size(), 3u);
    }
    {
        // Without a back window every failure counts as unchanged.
        Voll v;
        v.b.kw.SO_RueckFensterGroesse = 0;
        TKWSimpleMonitor mon;
        const TKWOptErgebnis erg = v.b.kw.SOpt(omErsteLeiste, mon);
        // One step for each of the four pupils: the fourth fails and is given up at once, without
        // going back.
        EXPECT_EQ(v.b.kw.anzBewertungen, 4u);
        EXPECT_EQ(erg.schueler, 3);
        EXPECT_EQ(v.letzter->optwahlen[0]->Kurs(), nullptr);
    }
}

// The initial distribution takes every choice's course off while it
// measures; the courses the pupils had before come back where they fit.
TEST(KWOptimierung, AnfangsverteilungGibtBisherigeKurseZurueck)
{
    Klein k;
    k.d1->SetLeiste(1, k.l1);
    // Just the D choices have a course beforehand; the E choices stay open and show that the run
    // places courses but does not fill them.
    for (TKWKursWahl* w : k.wahlen)
        if (w->fach == QStringLiteral("D"))
            w->SetKurs(k.d1);
    TKWSimpleMonitor mon;
    const TKWOptErgebnis erg = k.b.kw.KursGreedy(omErsteLeiste, mon);
    EXPECT_FALSE(erg.unvollstaendig);
    // D1 occupies bar 1 with the shared teacher, so E1 can go to bar 2 alone.
    EXPECT_EQ(k.e1->GetLeiste(1), k.l2);
    for (TKWKursWahl* w : k.wahlen)
        EXPECT_EQ(w->Kurs(), w->fach == QStringLiteral("D") ? k.d1 : nullptr) << w->fach.toStdString();
}

// Cancelled before their end, the initial distribution and the detailed
// assignment have no complete state; the runs that keep a best state do.
TEST(KWOptimierung, AbbruchOhneVollstaendigenStand)
{
    using Lauf = std::function<TKWOptErgebnis(TKW&, TKWOptMonitor&)>;
    const std::pair<const char*, Lauf> faelle[] = {
        {"KursGreedy", [](TKW& kw, TKWOptMonitor& m) { return kw.KursGreedy(omErsteLeiste, m); }},
        {"Detailed", [](TKW& kw, TKWOptMonitor& m) { return kw.DetailedKursZuteilung(m); }},
        {"Hill", [](TKW& kw, TKWOptMonitor& m) { return kw.HillClimbingOpt(omErsteLeiste, m); }},
        {"Dynamisch", [](TKW& kw, TKWOptMonitor& m) { return kw.DynamischeKurszuteilung(m); }},
        {"Opt", [](TKW& kw, TKWOptMonitor& m) { return kw.Opt(omErsteLeiste, m); }},
    };
    for (const auto& [name, lauf] : faelle) {
        SCOPED_TRACE(name);
        Klein k;
        // E1 is left without a bar, so the placing runs have work to do when the flag stops them.
        k.d1->SetLeiste(1, k.l1);
        TKWSimpleMonitor mon;
        mon.flag = true;
        const TKWOptErgebnis erg = lauf(k.b.kw, mon);
        // The expectation depends on the names in the table, so a renamed entry has to be changed
        // here as well.
        const bool halb = std::string(name) == "KursGreedy" || std::string(name) == "Detailed";
        EXPECT_EQ(erg.unvollstaendig, halb);
    }
}

// A pupil whose open choice cannot be met keeps the course its other choice
// already has, through the count, the check and the assignment.
TEST(KWOptimierung, UnerfuellbarerSchuelerBehaeltSeinenKurs)
{
    Klein k(1);
    k.d1->SetLeiste(1, k.l1);
    // Both courses share one bar, so the pupil can attend just one of them and cannot be served in
    // full.
    k.e1->SetLeiste(1, k.l1);
    TKWKursWahl* d = k.wahlen[0];
    TKWKursWahl* e = k.wahlen[1];
    d->SetKurs(k.d1);
    TKWSimpleMonitor mon;
    const TKWOptErgebnis erg = k.b.kw.EinfacheSchuelerVerteilung(mon);
    EXPECT_EQ(erg.schueler, 1);
    EXPECT_EQ(d->Kurs(), k.d1);
    EXPECT_EQ(e->Kurs(), nullptr);
    // The count, the check and the assignment take courses off and on again; the counter must end
    // at 1, with the booking neither lost nor doubled.
    EXPECT_EQ(k.d1->anzSchueler[1], 1);
}

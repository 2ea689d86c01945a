/*
 * Builds random exam plans from a seed and offers four ready parameter sets, from small to
 * overfull. One generator feeds the whole build: teachers and groups come first, then bundles with
 * their exams and pupils, then pauses, blocked cells and preferences, and last a few bundles
 * placed beforehand. Later stages pick from what earlier ones created, so their order matters. An
 * extra draw anywhere shifts all draws after it.
 */
#include "exams/testing/plangenerator.h"

#include "exams/ppdreiverbund.h"
#include "exams/ppeinsverbund.h"
#include "exams/pplan.h"
#include "exams/pplanfehler.h"
#include "exams/ppzweiverbund.h"
#include "exams/testing/zufall.h"

#include <vector>

namespace orvik {

namespace {

// Gives -200 to 200 in steps of 5.
qint32 ZufallsBeguenstigung(TZufall& z)
{
    // multiples of 5 so that halves occur after scaling
    return qint32(z.Zahl(-40, 40) * 5);
}

} // namespace

// Expects p.lehrer and p.gruppen of at least 1: indexes are drawn from 0 to count - 1, and a count
// of 0 would make TZufall divide by zero.
void ErzeugePlan(TPPlan& plan, const TPlanParameter& p)
{
    TZufall z(p.seed);
    plan.NeueGrenzen(p.tage, p.zeiten, p.raeume);
    plan.BackTrackTiefe = quint8(p.tiefe);

    for (int i = 1; i <= p.lehrer; ++i)
        plan.lehrerliste.Add(new TPPLehrer(&plan, QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0')),
                                           QStringLiteral("Vor%1").arg(i), QStringLiteral("Nach%1").arg(i)));
    for (int i = 1; i <= p.gruppen; ++i) {
        // The three draws are independent, so one teacher can hold several places in a group.
        TPPLehrer* a = plan.lehrerliste[z.Zahl(0, p.lehrer - 1)];
        TPPLehrer* b = plan.lehrerliste[z.Zahl(0, p.lehrer - 1)];
        TPPLehrer* c = plan.lehrerliste[z.Zahl(0, p.lehrer - 1)];
        plan.pgrliste.Add(new TPPPGR(&plan, QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0')), a, b, c));
    }

    std::vector<TPPSchueler*> mitPlatz;  // pupils with a free exam kind
    auto neuerSchueler = [&]() {
        const int nr = plan.schuelerliste.Count() + 1;
        const GeltendeVOGO vogo = z.Prozent(20) ? VOGO2002 : VOGO2016;
        auto* s = new TPPSchueler(&plan, QStringLiteral("%1").arg(nr, 5, 10, QLatin1Char('0')),
                                  nr % 7 == 0 ? QString() : QStringLiteral("Vn%1").arg(nr),
                                  QStringLiteral("Nn%1").arg(nr), vogo);
        plan.schuelerliste.Add(s);
        mitPlatz.push_back(s);
        return s;
    };
    // Makes one exam for the group. A drawn pupil who already sits in this bundle is replaced by a
    // new one, so the pupils of a bundle are all different.
    auto pruefungFuer = [&](TPPPGR* g, const std::vector<TPPSchueler*>& schonImVerbund) {
        TPPSchueler* s = nullptr;
        if (!mitPlatz.empty() && z.Prozent(p.wiederholerProzent)) {
            TPPSchueler* kandidat = mitPlatz[std::size_t(z.Zahl(0, int(mitPlatz.size()) - 1))];
            if (std::find(schonImVerbund.begin(), schonImVerbund.end(), kandidat) == schonImVerbund.end())
                s = kandidat;
        }
        if (!s)
            s = neuerSchueler();
        // Kinds are filled upwards, and a pupil leaves mitPlatz with the last one, so whoever is
        // still in the list has a free kind for the loop to stop at.
        int art = s->ErsteZaehlArt();
        while (s->pruefungen[art])
            ++art;
        auto* e = new TPPPruefung(&plan, s, PKennungen(art), 20, QString(), false);
        e->pgr = g;
        s->pruefungen[art] = e;
        if (art == s->LetzteZaehlArt())
            mitPlatz.erase(std::find(mitPlatz.begin(), mitPlatz.end(), s));
        plan.pruefungenliste.Add(e);
        return e;
    };

    for (int i = 0; i < p.verbindungen; ++i) {
        TPPPGR* g = plan.pgrliste[z.Zahl(0, p.gruppen - 1)];
        const int wurf = z.Zahl(0, 99);
        // With the default 5 and 15 per cent, 0 to 4 gives a triple, 5 to 19 a pair and 20 to 99 a
        // single.
        const int n = wurf < p.dreierProzent ? 3 : wurf < p.dreierProzent + p.zweierProzent ? 2 : 1;
        std::vector<TPPSchueler*> schueler;
        std::vector<TPPPruefung*> e;
        for (int k = 0; k < n; ++k) {
            e.push_back(pruefungFuer(g, schueler));
            schueler.push_back(e.back()->schueler);
        }
        TPPVerbund* v = n == 1   ? static_cast<TPPVerbund*>(new TPPEinsVerbund(&plan, e[0]))
                        : n == 2 ? static_cast<TPPVerbund*>(new TPPZweiVerbund(&plan, e[0], e[1]))
                                 : static_cast<TPPVerbund*>(new TPPDreiVerbund(&plan, e[0], e[1], e[2]));
        plan.NeuerVerbund(v);
    }

    // Times are drawn from 2 on, so p.zeiten must be at least 2 if there are pauses. Two draws may
    // hit the same time.
    for (int t = 1; t <= p.tage; ++t)
        for (int k = 0; k < p.pausen; ++k)
            plan.AddPause(t, z.Zahl(2, p.zeiten));

    auto fuelle = [&](auto setze) {
        for (int t = 1; t <= p.tage; ++t)
            for (int zz = 1; zz <= p.zeiten; ++zz)
                for (int r = 1; r <= p.raeume; ++r) {
                    // A preference is only drawn for cells that are not blocked: with 4 and 20 per
                    // cent, about 19 of 100 cells get one.
                    if (z.Prozent(p.sperrProzent))
                        setze(t, zz, r, Gesperrt);
                    else if (z.Prozent(p.beguenstigungProzent))
                        setze(t, zz, r, ZufallsBeguenstigung(z));
                }
    };
    fuelle([&](int t, int zz, int r, qint32 w) { plan.SetBeguenstigung(t, zz, r, w); });
    for (TPPLehrer* l : plan.lehrerliste) {
        if (!z.Prozent(30))
            continue;
        fuelle([&](int t, int zz, int r, qint32 w) { l->SetBeguenstigung(t, zz, r, w); });
    }
    for (TPPSchueler* s : plan.schuelerliste) {
        if (!z.Prozent(10))
            continue;
        fuelle([&](int t, int zz, int r, qint32 w) { s->SetBeguenstigung(t, zz, r, w); });
    }

    // a few bundles placed beforehand, some of them locked
    for (TPPVerbund* v : plan.verbindungenliste) {
        if (!z.Prozent(p.vorgesetztProzent))
            continue;
        const auto perms = v->Permutationen();
        const TSetzungsPos pos = TSetzungsPos::Von(
            z.Zahl(1, p.tage), z.Zahl(1, p.zeiten), z.Zahl(1, p.raeume),
            perms[std::size_t(z.Zahl(0, int(perms.size()) - 1))]);
        // A random position may be refused. The bundle is then skipped without a lock, so fewer
        // than vorgesetztProzent may end up placed.
        try {
            v->Setze(pos);
            v->arretiert = z.Prozent(50);
        } catch (const EPPlanFehler&) {
        }
    }
}

// The list is a separate one holding the plan's own pointers, so sorting it leaves the plan's
// order alone.
QList<TPPVerbund*> AlleVerbindungen(const TPPlan& plan)
{
    QList<TPPVerbund*> liste;
    for (TPPVerbund* v : plan.verbindungenliste)
        liste.append(v);
    return liste;
}

TPlanParameter KleinerPlan(std::uint64_t seed)
{
    TPlanParameter p;
    p.seed = seed;
    p.tage = 3;
    p.zeiten = 6;
    p.raeume = 3;
    p.verbindungen = 20;
    p.lehrer = 8;
    p.gruppen = 8;
    p.pausen = 1;
    return p;
}

TPlanParameter TypischerPlan(std::uint64_t seed)
{
    TPlanParameter p;
    p.seed = seed;
    return p;
}

TPlanParameter GroessterPlan(std::uint64_t seed)
{
    TPlanParameter p;
    p.seed = seed;
    p.tage = 11;
    p.zeiten = 30;
    p.raeume = 30;
    p.verbindungen = 300;
    p.lehrer = 60;
    p.gruppen = 80;
    p.pausen = 4;
    p.sperrProzent = 2;
    p.beguenstigungProzent = 5;
    p.vorgesetztProzent = 3;
    return p;
}

// At least 80 cells would be needed, but 2 x 10 x 3 gives 60, so some bundles stay unplaced
// whatever the depth. ErzeugePlan narrows tiefe to quint8, so it must lie in 0 to 255.
TPlanParameter VollerPlan(std::uint64_t seed, int tiefe)
{
    TPlanParameter p;
    p.seed = seed;
    p.tage = 2;
    p.zeiten = 10;
    p.raeume = 3;
    p.verbindungen = 80;
    p.lehrer = 10;
    p.gruppen = 12;
    p.pausen = 1;
    p.sperrProzent = 2;
    p.vorgesetztProzent = 10;
    p.tiefe = tiefe;
    return p;
}

} // namespace orvik

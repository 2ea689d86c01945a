/*
 * Places exam bundles one after another by trying out positions in the plan and valuing each as it
 * stands there. The search runs over orders, days, times and rooms; where a time has no free room,
 * it may displace the bundles in the way and recursively look for new places for them. Trials are
 * undone before a search returns, and only its best result, a tree of moves, is then carried out.
 * Collision tests see whatever is in the plan, so a bundle has to be out of it before it is
 * tested.
 */
#include "exams/testing/referenzsetzen.h"

#include "exams/fehlerliste.h"
#include "exams/pplan.h"
#include "exams/pplanfehler.h"

#include <algorithm>

namespace orvik {

// One node of a tree of moves: verbund goes to position, and the bundles it displaces follow in
// vorher, in the order in which they are placed. A bundle covers at most three times, so it meets
// at most three others in a room. SetzeFolge fills in positionvorher for the displaced ones, which
// undoing needs.
struct TReferenzSetzen::Folge {
    TPPVerbund* verbund = nullptr;
    TSetzungsPos position;
    TSetzungsPos positionvorher;
    int anzvorher = 0;
    std::unique_ptr<Folge> vorher[3];

    int Tiefe() const
    {
        int t = 1;
        for (int k = 0; k < anzvorher; ++k)
            t = std::max(t, 1 + vorher[k]->Tiefe());
        return t;
    }
};

namespace {

// R(a / b), halves away from zero, written out by cases.
qint64 Runde(qint64 a, qint64 b)
{
    const qint64 q = a / b;   // truncated
    const qint64 rest = a % b; // same sign as a
    // b must be positive. The sign is taken from a, since q may be 0: -50 / 100 has q = 0 and rest
    // = -50, and 2 * 50 >= 100 gives -1.
    if (2 * (rest < 0 ? -rest : rest) >= b)
        return a < 0 ? q - 1 : q + 1;
    return q;
}

// The weight is in per cent: 25 at weight 50 gives 12.5, rounded to 13. The marker for a blocked
// cell is no amount and counts as 0.
qint64 Skaliert(qint32 p, qint32 gewicht)
{
    if (p == Gesperrt)
        return 0;
    return Runde(qint64(p) * qint64(gewicht), 100);
}

bool HatRolle(const TPPPGR* g, const TPPLehrer* l)
{
    return g && (g->pruefer == l || g->proto == l || g->fpl == l);
}

} // namespace

bool TReferenzSetzen::SchuelerBeschaeftigt(const TPPSchueler* schueler, int t, int z) const
{
    if (abfrage == Abfrage::Gitter)
        return schueler->IstBeschaeftigt(t, z);
    for (int r = 1; r <= 30; ++r) {
        const TPPPruefung* e = plan.PruefungAnPos(t, z, r);
        if (e && e->schueler == schueler)
            return true;
    }
    return false;
}

int TReferenzSetzen::RaumAnZeit(const TPPLehrer* lehrer, int t, int z) const
{
    if (abfrage == Abfrage::Gitter)
        return lehrer->RaumAnZeit(t, z);
    for (int r = 1; r <= 30; ++r) {
        const TPPPruefung* e = plan.PruefungAnPos(t, z, r);
        if (e && HatRolle(e->pgr, lehrer))
            return r;
    }
    return 0;
}

qint64 TReferenzSetzen::LehrerWertung(const TPPLehrer* l, int t, int z, int r) const
{
    auto busy = [&](int zz) { return RaumAnZeit(l, t, zz) != 0; };
    qint64 v = Skaliert(l->GetBeguenstigung(t, z, r), plan.Wertung_LehrerBeguenstigung);
    if (z - 1 >= 1 && busy(z - 1) && RaumAnZeit(l, t, z - 1) != r)
        v += plan.Wertung_LehrerRaumWechsel;
    if (z + 1 <= 30 && busy(z + 1) && RaumAnZeit(l, t, z + 1) != r)
        v += plan.Wertung_LehrerRaumWechsel;
    int j = 0;
    int zz = z - 1;
    while (j < plan.Wertung_LehrerAnzPruefungenHintereinander && zz >= 1 && busy(zz)) {
        j += 1;
        zz -= 1;
    }
    zz = z + 1;
    while (j < plan.Wertung_LehrerAnzPruefungenHintereinander && zz <= 30 && busy(zz)) {
        j += 1;
        zz += 1;
    }
    // j counts the exams directly before and after z, without z itself, and stops at the limit.
    // With a limit of 3, two neighbours add twice the single amount, while three or more add the
    // flat one instead.
    if (j == plan.Wertung_LehrerAnzPruefungenHintereinander)
        v += plan.Wertung_LehrerMehrPruefungenHintereinander;
    else
        v += qint64(j) * plan.Wertung_LehrerPruefungenHintereinander;
    int k = 0;
    for (int x = 1; x <= 30; ++x)
        if (x != z && busy(x))
            ++k;
    if (k > plan.Wertung_LehrerAnzPruefungenAmTag)
        v += plan.Wertung_LehrerMehrPruefungenAmTag;
    return v;
}

qint64 TReferenzSetzen::PruefungsWertung(const TPPVerbund* v, int nr, int t, int z, int r) const
{
    const TPPPruefung* e = v->PruefungUnterPerm(nr, v->aktpos.perm);
    qint64 w = Skaliert(plan.GetBeguenstigung(t, z, r), plan.Wertung_PlanPositionBeguenstigung);
    const TPPSchueler* s = e->schueler;
    w += Skaliert(s->GetBeguenstigung(t, z, r), plan.Wertung_SchuelerBeguenstigung);
    w += qint64(s->AnzPruefungenAmTag[t] - 1) * plan.Wertung_SchuelerPruefungAmGleichenTag;
    const bool alt = s->FVOGO == VOGO2002;
    for (int k = alt ? PLK1 : pkP1; k <= (alt ? PP4 : pkP5); ++k) {
        // The exam itself needs no exception, as its distance is 0. Valued on day 3 with others on
        // days 1 and 4, the factors add up to 2 + 0 + 1 = 3.
        const TPPPruefung* andere = s->pruefungen[k];
        if (andere && andere->IstGesetzt())
            w += qint64(std::abs(t - int(andere->aktpos.t))) * plan.Wertung_SchuelerPruefungsEntfernung;
    }
    // A teacher with two roles in the group is counted once for each role.
    if (e->pgr) {
        if (e->pgr->pruefer)
            w += LehrerWertung(e->pgr->pruefer, t, z, r);
        if (e->pgr->proto)
            w += LehrerWertung(e->pgr->proto, t, z, r);
        if (e->pgr->fpl)
            w += LehrerWertung(e->pgr->fpl, t, z, r);
    }
    return w;
}

// v must be in the plan. A bundle is worth the rounded mean of its exams: -5 and -6 give -11 / 2,
// which becomes -6.
qint64 TReferenzSetzen::WertungAnAktPos(const TPPVerbund* v)
{
    ++wertungen;
    qint64 summe = 0;
    for (int i = 1; i <= v->Mehrfach(); ++i)
        summe += PruefungsWertung(v, i, v->aktpos.t, v->aktpos.z + i - 1, v->aktpos.r);
    return Runde(summe, v->Mehrfach());
}

bool TReferenzSetzen::PositionPrinzipiellMoeglich(const TPPVerbund* v, int t, int z) const
{
    if (t > plan.genutztetage || z + v->Mehrfach() - 1 > plan.genutztezeiten)
        return false;
    // Starts at z + 1, because a pause before the first exam does not split the bundle.
    for (int zz = z + 1; zz <= z + v->Mehrfach() - 1; ++zz)
        if (plan.PauseDavor(t, zz))
            return false;
    return true;
}

// Size limits and pauses are not looked at here; callers test PositionPrinzipiellMoeglich first.
bool TReferenzSetzen::KollisionAnPos(const TPPVerbund* v, TSetzungsPos pos) const
{
    const int n = v->Mehrfach();
    for (int i = 1; i <= n; ++i)
        if (plan.VerbundAnPos(pos.t, pos.z + i - 1, pos.r))
            return true;
    for (int i = 1; i <= n; ++i) {
        const TPPPruefung* e = v->PruefungUnterPerm(i, pos.perm);
        const int t = pos.t, z = pos.z + i - 1, r = pos.r;
        if (plan.IstGesperrt(t, z, r))
            return true;
        if (e->schueler->GetBeguenstigung(t, z, r) == Gesperrt || SchuelerBeschaeftigt(e->schueler, t, z))
            return true;
        if (e->pgr)
            for (const TPPLehrer* l : {e->pgr->pruefer, e->pgr->proto, e->pgr->fpl})
                if (l && (l->GetBeguenstigung(t, z, r) == Gesperrt || RaumAnZeit(l, t, z) != 0))
                    return true;
    }
    return false;
}

void TReferenzSetzen::Entferne(TPPVerbund* v)
{
    if (!v->IstGesetzt())
        return;
    if (v->arretiert)
        throw EPPlanFehler(QStringLiteral("Prüfung(en) lässt/lassen sich nicht wegsetzen"));
    v->RaeumePosition();
}

void TReferenzSetzen::Setze(TPPVerbund* v, TSetzungsPos pos)
{
    // The old position is left first, so that a pair moving from times 3-4 to 4-5 in one room is
    // not blocked by itself. If the new position fails, the old one is restored before the
    // exception leaves.
    const TSetzungsPos alt = v->aktpos;
    if (v->IstGesetzt())
        Entferne(v);
    if (!PositionPrinzipiellMoeglich(v, pos.t, pos.z) || KollisionAnPos(v, pos)) {
        if (alt.IstGesetzt())
            v->BelegePosition(alt);
        throw EPPlanFehler(QStringLiteral("Diese Prüfung(en) kann/können hier nicht gesetzt werden"));
    }
    v->BelegePosition(pos);
}

// Repeats the steps under which the search found the positions: displaced bundles out, the
// displacing one in, then the others in turn, each with its own chain completed before the next.
void TReferenzSetzen::SetzeFolge(Folge& f)
{
    for (int k = 0; k < f.anzvorher; ++k) {
        f.vorher[k]->positionvorher = f.vorher[k]->verbund->aktpos;
        Entferne(f.vorher[k]->verbund);
    }
    Setze(f.verbund, f.position);
    for (int k = 0; k < f.anzvorher; ++k)
        SetzeFolge(*f.vorher[k]);
}

void TReferenzSetzen::EntferneAlle(Folge& f)
{
    for (int k = 0; k < f.anzvorher; ++k)
        EntferneAlle(*f.vorher[k]);
    Entferne(f.verbund);
}

void TReferenzSetzen::StelleWiederHer(Folge& f)
{
    for (int k = 0; k < f.anzvorher; ++k) {
        StelleWiederHer(*f.vorher[k]);
        if (f.vorher[k]->positionvorher.IstGesetzt())
            Setze(f.vorher[k]->verbund, f.vorher[k]->positionvorher);
    }
}

// Everything is taken out before anything returns, since an old cell may still be held by the
// bundle that took it. The bundle of f itself stays out, as it was before its search.
void TReferenzSetzen::SetzeAnPositionVorher(Folge& f)
{
    EntferneAlle(f);
    StelleWiederHer(f);
}

void TReferenzSetzen::Suche(TPPVerbund* v, int akttiefe, bool& gefunden, qint64& beste,
                            std::unique_ptr<Folge>& folge)
{
    if (v->IstGesetzt())
        throw EPPlanFehler(QStringLiteral(
            "interner Fehler: Versuch, einen Prüfungsplatz für einen schon gesetzte Verbund zu finden"));
    folge.reset();
    gefunden = false;
    const int n = v->Mehrfach();
    std::vector<TPermutation> perms;
    if (n == 1)
        perms = {Perm1};
    else if (n == 2)
        perms = {Perm12, Perm21};
    else
        perms = {Perm123, Perm132, Perm213, Perm231, Perm312, Perm321};
    for (TPermutation perm : perms) {
        for (int t = 1; t <= plan.genutztetage; ++t)
            for (int z = 1; z <= plan.genutztezeiten; ++z) {
                if (!PositionPrinzipiellMoeglich(v, t, z))
                    continue;
                bool frei = false;
                for (int r = 1; r <= plan.genutzteraeume; ++r) {
                    const TSetzungsPos pos = TSetzungsPos::Von(t, z, r, perm);
                    if (KollisionAnPos(v, pos))
                        continue;
                    frei = true;
                    Setze(v, pos);
                    const qint64 w = WertungAnAktPos(v);
                    // Only a strictly better value replaces the best, so on a tie the first
                    // position found stays.
                    if (!gefunden || w > beste) {
                        folge = std::make_unique<Folge>();
                        folge->verbund = v;
                        folge->position = pos;
                        gefunden = true;
                        beste = w;
                    }
                    Entferne(v);
                }
                // The depth starts at 1, so a BackTrackTiefe of 2 lets a bundle displace others,
                // but these cannot displace any further; 1 switches displacing off.
                if (!frei && akttiefe < plan.BackTrackTiefe) {
                    for (int r = 1; r <= plan.genutzteraeume; ++r) {
                        // For a single exam, the room to clear and the room to use vary
                        // separately, because removing an exam in another room can free a teacher
                        // or the pupil. With 3 rooms that makes 9 attempts per time.
                        if (n == 1) {
                            for (int raum = 1; raum <= plan.genutzteraeume; ++raum)
                                VersucheUmsetzung(v, TSetzungsPos::Von(t, z, r, perm), raum, akttiefe,
                                                  gefunden, beste, folge);
                        } else {
                            VersucheUmsetzung(v, TSetzungsPos::Von(t, z, r, perm), r, akttiefe, gefunden,
                                              beste, folge);
                        }
                    }
                }
            }
    }
}

// Tries pos for v after clearing room raum at its times, and puts the plan back afterwards. Gains
// count against losses: v worth 50, an occupant going from 40 to 30 and an amount of -10 for depth
// 1 give 50 + 30 - 10 - 40 = 30.
void TReferenzSetzen::VersucheUmsetzung(TPPVerbund* v, TSetzungsPos pos, int raum, int akttiefe,
                                        bool& gefunden, qint64& beste, std::unique_ptr<Folge>& folge)
{
    const int n = v->Mehrfach();
    // 1. occupants
    QList<TPPVerbund*> belegt;
    for (int i = 1; i <= n; ++i) {
        TPPVerbund* b = plan.VerbundAnPos(pos.t, pos.z + i - 1, raum);
        if (b && !belegt.contains(b))
            belegt.append(b);
    }
    if (belegt.isEmpty())
        return;
    // 2.
    for (TPPVerbund* b : belegt)
        if (b->arretiert)
            return;
    // 3.
    qint64 summe = 0;
    QList<TSetzungsPos> a;
    for (TPPVerbund* b : belegt) {
        a.append(b->aktpos);
        summe -= WertungAnAktPos(b);
        Entferne(b);
    }
    // 4.
    bool gesetzt = false;
    if (!KollisionAnPos(v, pos)) {
        // 5.
        Setze(v, pos);
        gesetzt = true;
        summe += WertungAnAktPos(v);
        // 6.
        const int m = int(belegt.size());
        bool ok[3] = {false, false, false};
        qint64 wert[3] = {0, 0, 0};
        std::unique_ptr<Folge> f[3];
        bool angewandt[3] = {false, false, false};
        for (int k = 0; k < m; ++k) {
            if (k > 0 && !ok[k - 1])
                break;
            // The next occupant has to see the places taken by the ones before it. Step 7 undoes
            // these moves in reverse, since each was found on top of the earlier ones.
            if (k > 0) {
                SetzeFolge(*f[k - 1]);
                angewandt[k - 1] = true;
            }
            Suche(belegt[k], akttiefe + 1, ok[k], wert[k], f[k]);
        }
        // 7.
        for (int j = m - 1; j >= 0; --j)
            if (angewandt[j] && ok[j])
                SetzeAnPositionVorher(*f[j]);
        // 8.
        bool alle = true;
        for (int k = 0; k < m; ++k)
            alle = alle && ok[k];
        if (alle) {
            for (int k = 0; k < m; ++k)
                summe += wert[k] + qint64(f[k]->Tiefe()) * plan.Wertung_UmsetzungsTiefe;
            if (!gefunden || summe > beste) {
                auto neu = std::make_unique<Folge>();
                neu->verbund = v;
                neu->position = pos;
                neu->anzvorher = m;
                for (int k = 0; k < m; ++k)
                    neu->vorher[k] = std::move(f[k]);
                folge = std::move(neu);
                gefunden = true;
                beste = summe;
            }
        }
    }
    // 9.
    if (gesetzt)
        Entferne(v);
    // Has to wait until v is out, because v may hold an occupant's old cell.
    for (int k = 0; k < int(belegt.size()); ++k)
        Setze(belegt[k], a[k]);
}

void TReferenzSetzen::SetzeVerbund(TPPVerbund* v)
{
    const TSetzungsPos vorher = v->aktpos;
    if (v->IstGesetzt())
        Entferne(v);
    bool gefunden = false;
    qint64 wert = 0;
    std::unique_ptr<Folge> beste;
    Suche(v, 1, gefunden, wert, beste);
    if (!gefunden) {
        if (vorher.IstGesetzt())
            v->BelegePosition(vorher);
        throw EPPlanFehler(QStringLiteral("keinen Prüfungsplatz gefunden"));
    }
    SetzeFolge(*beste);
}

void TReferenzSetzen::AutomatischesSetzen(QList<TPPVerbund*>& verbindungen, TFehlerListe* fehler)
{
    // Size dominates: a pair whose pupils have 3 and 2 exams gets 205, a triple with 1 each gets
    // 303. The caller's own list is reordered by this.
    auto schwierigkeit = [](const TPPVerbund* v) {
        int s = 100 * v->Mehrfach();
        for (int i = 1; i <= v->Mehrfach(); ++i)
            s += v->pruefung(i)->schueler->AnzPruefungen();
        return s;
    };
    // insertion sort: stable, hardest first
    for (int i = 1; i < verbindungen.size(); ++i)
        for (int j = i; j > 0 && schwierigkeit(verbindungen[j - 1]) < schwierigkeit(verbindungen[j]); --j)
            std::swap(verbindungen[j - 1], verbindungen[j]);
    if (fehler)
        fehler->NewBericht(QStringLiteral("Automatisches Setzen"),
                           {QStringLiteral("Schüler-Nr."), QStringLiteral("Name"), QStringLiteral("Bemerkung")});
    for (TPPVerbund* v : verbindungen) {
        QString nr, name, pgr, termin, raum, bewertung, pruefer, proto, fpl;
        v->GetInfoStr(nr, name, pgr, termin, raum, bewertung, pruefer, proto, fpl);
        // A bundle that finds no place is reported if there is a list, and the next one still gets
        // its turn.
        try {
            SetzeVerbund(v);
        } catch (const Exception& e) {
            if (fehler)
                fehler->AddFehler({nr, name, pgr + QStringLiteral(": ") + e.message()});
        }
    }
}

} // namespace orvik

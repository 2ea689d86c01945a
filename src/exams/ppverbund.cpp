/*
 * Places bundles of up to three exams at consecutive times in one room and searches for the best
 * place, moving other bundles away if need be. Changes of the plan made here run through belege
 * and raeume, which keep the bundle's position, the plan's grids and the counts of pupils and
 * teachers in step. Lasting changes are recorded; the search's trial changes pass liste = false
 * and are undone before it returns. AutomatischesSetzen starts SucheBesteSetzungsFolge at depth 1.
 * Where a start has no free room, VersucheUmsetzung takes out the occupants and searches places
 * for them one level deeper. The resulting TSetzungsFolge is carried out once the search is over.
 */
#include "exams/ppverbund.h"

#include "exams/fehlerliste.h"
#include "exams/freieplatzsuche.h"
#include "exams/kandidatwertung.h"
#include "exams/pplan.h"
#include "exams/pplanfehler.h"
#include "exams/raumverdraengung.h"
#include "exams/setzungsfolge.h"
#include "exams/suchkontext.h"
#include "exams/verdraengtspeicher.h"
#include "exams/verdraengtsuche.h"

#include <bit>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace orvik {

namespace {

QString NichtSetzbar() { return QStringLiteral("Diese Prüfung(en) kann/können hier nicht gesetzt werden"); }
QString NichtWegsetzbar() { return QStringLiteral("Prüfung(en) lässt/lassen sich nicht wegsetzen"); }

// f(l) for each teacher of e's group
template <typename F>
inline void FuerLehrer(const TPPPruefung* e, F f)
{
    // A teacher who fills two roles is visited once per role. belege and raeume both go through
    // here, so their calls still pair up; an exam without a group visits nobody.
    if (const TPPPGR* g = e->pgr) {
        if (g->pruefer)
            f(g->pruefer);
        if (g->proto)
            f(g->proto);
        if (g->fpl)
            f(g->fpl);
    }
}

} // namespace

// The order of the list fixes the exam numbers: the first entry is exam 1, which the digits of a
// permutation refer to. Each exam gets a pointer back to this bundle.
TPPVerbund::TPPVerbund(TPPlan* aplan, std::initializer_list<TPPPruefung*> apruefungen)
    : plan(aplan)
{
    std::size_t i = 0;
    for (TPPPruefung* e : apruefungen) {
        FPruefungen[i++] = e;
        e->verbund = this;
    }
    anzahl = int(i);
}

// The exam that perm puts at the nr-th time: Perm231 gives exam 2 for nr = 1. A permutation whose
// length differs from the number of exams raises, because its digits would leave out exams or name
// ones that do not exist.
TPPPruefung* TPPVerbund::PruefungUnterPerm(int nr, TPermutation perm) const
{
    if (PermutationsLaenge(perm) != Mehrfach())
        throw EPPlanFehler(QStringLiteral("interner Fehler: ungütige Permutation angegeben"));
    return pruefung(PermutationsZiffer(perm, nr));
}

// Each exam counts 100 and adds the number of its pupil's exams, so the bundle size weighs most.
// Two exams whose pupils have 4 and 5 exams give 200 + 9 = 209.
int TPPVerbund::SetzungsSchwierigkeit() const
{
    int s = 100 * Mehrfach();
    for (int i = 1; i <= Mehrfach(); ++i)
        s += pruefung(i)->schueler->AnzPruefungen();
    return s;
}

bool TPPVerbund::EnthaeltPruefung(const TPPPruefung* apruefung) const
{
    for (int i = 0; i < Mehrfach(); ++i)
        if (FPruefungen[i] == apruefung)
            return true;
    return false;
}

// Compares the number text, not the pupil object as teiltSchuelerEinzeln does.
bool TPPVerbund::EnthaeltSchuelerNr(const QString& schuelernr) const
{
    for (int i = 0; i < Mehrfach(); ++i)
        if (FPruefungen[i]->schueler->schuelernr == schuelernr)
            return true;
    return false;
}

// The group of the first exam stands for the whole bundle. It may be null, which GetInfoStr allows
// for.
TPPPGR* TPPVerbund::pgr() const
{
    return FPruefungen[0]->pgr;
}

// Tests day, times and pauses alone; occupancy and blocked cells are left to KollisionAnPos. A
// pause may lie before z itself but not inside the bundle: three exams from z = 4 give the mask 3
// << 4, the bits of times 5 and 6. A single exam has an empty mask and passes every pause.
bool TPPVerbund::PositionPrinzipiellMoeglich(int t, int z) const
{
    const int n = anzahl;
    if (t < 1 || z < 1 || t > plan->genutztetage || z + n - 1 > plan->genutztezeiten)
        return false;
    // pauses before z+1 .. z+n-1 (bit x-1 stands for time x)
    const quint32 innen = ((1u << (n - 1)) - 1u) << z;
    return (plan->PausenMaske(t) & innen) == 0;
}

// The rule of PositionPrinzipiellMoeglich for all starts of a day at once, bit z-1 standing for
// start z. With 10 used times and three exams the last start is 8. A pause before time 5 is bit 4;
// shifted by 1 and by 2 it removes starts 4 and 3, whose exams would lie on both sides of it.
quint32 TPPVerbund::moeglicheAnfaenge(int t) const
{
    const int n = anzahl;
    const int letzte = int(plan->genutztezeiten) - n + 1;
    if (t < 1 || t > plan->genutztetage || letzte < 1)
        return 0;
    // pause bit z (before time z+1) and bit z+1 end a start at z
    const quint32 p = plan->PausenMaske(t);
    // Shifting a 32-bit value by 32 is undefined, hence the separate case.
    quint32 m = letzte >= 32 ? ~0u : (1u << letzte) - 1u;
    if (n >= 2)
        m &= ~(p >> 1);
    if (n >= 3)
        m &= ~(p >> 2);
    return m;
}

// Checks against the fixed size of the grids, not against the used days, times and rooms. It keeps
// the cell indices computed from pos within bounds.
bool TPPVerbund::gueltigePos(TSetzungsPos pos) const
{
    return pos.t >= 1 && pos.t <= TagMax && pos.z >= 1 && pos.z + anzahl - 1 <= ZeitMax
           && pos.r >= 1 && pos.r <= RaumMax;
}

// A position outside the grid counts as a collision, while a permutation of the wrong length
// raises even there. The bundle's own cells count as occupied too, so a placed bundle has to be
// taken out before it is tested near its old place.
bool TPPVerbund::KollisionAnPos(TSetzungsPos pos) const
{
    const int n = anzahl;
    if (PermutationsLaenge(pos.perm) != n)
        throw EPPlanFehler(QStringLiteral("interner Fehler: ungütige Permutation angegeben"));
    if (!gueltigePos(pos))
        return true;
    for (int i = 0; i < n; ++i)
        if (plan->VerbundAnPos(pos.t, pos.z + i, pos.r))
            return true;
    // The permutation matters from here on: it decides which pupil has to be free at which time.
    for (int i = 0; i < n; ++i)
        if (unterPerm(i + 1, pos.perm)->IstBlockiertAnPos(pos.t, pos.z + i, pos.r))
            return true;
    return false;
}

// Gives the answer KollisionAnPos would give if the exams in raum at the times of pos were gone,
// without touching the plan. This lets VersucheUmsetzung reject a candidate before it removes
// anything.
bool TPPVerbund::kollisionOhneRaum(TSetzungsPos pos, int raum) const
{
    const int n = anzahl;
    if (PermutationsLaenge(pos.perm) != n)
        throw EPPlanFehler(QStringLiteral("interner Fehler: ungütige Permutation angegeben"));
    if (!gueltigePos(pos))
        return true;
    const int t = pos.t, r = pos.r;
    // With r equal to raum the occupied cells are the very ones to be vacated, so the test applies
    // to a different target room alone.
    if (r != raum)
        for (int i = 0; i < n; ++i)
            if (plan->VerbundAnPos(t, pos.z + i, r))
                return true;
    // Clears the bit of raum from a teacher's rooms: a teacher busy there at that time becomes
    // free with the occupants, while one busy in another room still collides.
    const quint32 ohne = ~(1u << (raum - 1));
    for (int i = 0; i < n; ++i) {
        const TPPPruefung* e = unterPerm(i + 1, pos.perm);
        const int y = pos.z + i;
        // Blocked cells and blocking preferences remain whoever leaves, so they rule the place out
        // at once.
        if (plan->IstGesperrt(t, y, r) || e->schueler->GetBeguenstigung(t, y, r) == Gesperrt)
            return true;
        // the exam leaving (t, y, raum) frees its pupil there
        const TPPPruefung* weg = plan->PruefungAnPos(t, y, raum);
        // If the pupil's one exam at this time is the one in raum, 1 - 1 = 0 and the pupil is
        // free. A second exam elsewhere at that time leaves 1 and collides.
        if (e->schueler->AnzBelegt(t, y) - (weg && weg->schueler == e->schueler ? 1 : 0) > 0)
            return true;
        if (e->pgr)
            for (const TPPLehrer* l : {e->pgr->pruefer, e->pgr->proto, e->pgr->fpl})
                if (l && (l->GetBeguenstigung(t, y, r) == Gesperrt || (l->RaeumeAnZeit(t, y) & ohne)))
                    return true;
    }
    return false;
}

// Enters the bundle at pos without any test, so the caller must know that the cells and people are
// free. pos.perm must have one digit per exam, since a digit 0 would index before the first exam.
// liste = true makes a lasting, recorded change; false makes a trial that raeume(false) has to
// take back.
void TPPVerbund::belege(TSetzungsPos pos, bool liste)
{
    aktpos = pos;
    if (liste)
        merkeAenderung(pos, true);
    const int t = pos.t, r = pos.r;
    TPPlan& p = *plan;
    const quint8* ziffern = detail::PermZiffern[pos.perm];
    for (int i = 0; i < anzahl; ++i) {
        // The i-th digit names the exam for time z + i: Perm312 puts exam 3 at z, exam 1 at z+1
        // and exam 2 at z+2.
        TPPPruefung* e = FPruefungen[std::size_t(ziffern[i] - 1)];
        const int z = pos.z + i;
        TPPSchueler* s = e->schueler;
        s->SetzePruefungAnPos(t);
        s->BelegeZeit(t, z);
        e->SetzePruefungAnPos(t, z, r);
        if (liste) {
            p.SetzeVerbundInZelle(this, t, z, r);
            ++s->stand;
        } else {
            // A trial writes the cell and the room bit directly and leaves the pupil's stand
            // alone, as the change is not a real one. Both entries must change together because
            // they describe the same occupancy.
            p.verbindungen[std::size_t(ZellenIndex(t, z, r))] = this;
            p.belegteRaeume[std::size_t(TagZeitIndex(t, z))] |= 1u << (r - 1);
        }
        p.SetzePruefungInZelle(e, t, z, r);
        FuerLehrer(e, [&](TPPLehrer* l) { l->BelegeZelle(t, z, r); });
    }
}

// Undoes belege step by step and must get the same liste value, or the records and the grids drift
// apart. The bundle has to be placed, as day 0 would index before the grids; entferne checks this.
void TPPVerbund::raeume(bool liste)
{
    const TSetzungsPos pos = aktpos;
    if (liste)
        merkeAenderung(pos, false);
    const int t = pos.t, r = pos.r;
    TPPlan& p = *plan;
    const quint8* ziffern = detail::PermZiffern[pos.perm];
    for (int i = 0; i < anzahl; ++i) {
        TPPPruefung* e = FPruefungen[std::size_t(ziffern[i] - 1)];
        const int z = pos.z + i;
        TPPSchueler* s = e->schueler;
        e->EntfernePruefung();
        s->EntfernePruefung(t);
        s->RaeumeZeit(t, z);
        if (liste) {
            p.LoescheVerbundInZelle(t, z, r);
            ++s->stand;
        } else {
            p.verbindungen[std::size_t(ZellenIndex(t, z, r))] = nullptr;
            p.belegteRaeume[std::size_t(TagZeitIndex(t, z))] &= ~(1u << (r - 1));
        }
        p.LoeschePruefungInZelle(t, z, r);
        FuerLehrer(e, [&](TPPLehrer* l) { l->RaeumeZelle(t, z, r); });
    }
    aktpos = NichtGesetzt;
    // Taking the bundle out also ends its fixing, and belege does not bring it back. Trials lose
    // nothing by this, since VersucheUmsetzung leaves fixed bundles in place.
    arretiert = false;
}

// The day's counter advances with every real change. During a running placement the change is also
// logged with the new count, dazu telling entry from removal. Trials skip this, so the counter is
// the same before and after a search.
void TPPVerbund::merkeAenderung(TSetzungsPos pos, bool dazu)
{
    const quint64 stand = ++plan->tagStand[std::size_t(pos.t - 1)];
    if (plan->laufSpeicher)
        plan->laufSpeicher->aenderungen[std::size_t(pos.t - 1)].push_back({this, pos, stand, dazu});
}

// Places without testing; AutomatischesSetzen uses it to return to a position that was valid just
// before.
void TPPVerbund::BelegePosition(TSetzungsPos pos)
{
    belege(pos, true);
}

// Unlike Entferne, this checks neither that the bundle is placed nor that it is fixed.
void TPPVerbund::RaeumePosition()
{
    raeume(true);
}

// The permutation is checked before anything changes, and a fixed bundle raises in entferne while
// still in place. An error therefore leaves the bundle at its old position in each case.
void TPPVerbund::setze(TSetzungsPos pos, bool liste)
{
    if (PermutationsLaenge(pos.perm) != Mehrfach())
        throw EPPlanFehler(QStringLiteral("interner Fehler: ungütige Permutation angegeben"));
    const TSetzungsPos alt = aktpos;
    // The bundle must be out before the test, or it would collide with itself: two exams moving
    // from times 3 and 4 to 4 and 5 still hold time 4.
    entferne(liste);
    if (!PositionPrinzipiellMoeglich(pos.t, pos.z) || KollisionAnPos(pos)) {
        // A failed move leaves the bundle where it was.
        if (alt.IstGesetzt())
            belege(alt, liste);
        throw EPPlanFehler(NichtSetzbar());
    }
    belege(pos, liste);
}

// An unplaced bundle is left as it is without an error; a fixed one raises before anything is
// changed.
void TPPVerbund::entferne(bool liste)
{
    if (!IstGesetzt())
        return;
    if (arretiert)
        throw EPPlanFehler(NichtWegsetzbar());
    raeume(liste);
}

void TPPVerbund::Setze(TSetzungsPos setzungspos)
{
    setze(setzungspos, true);
}

void TPPVerbund::Entferne()
{
    entferne(true);
}

// Upper bound for the bundle's value at a place in the current plan, the highest day bound over
// all permutations. Without stored preferences it returns the largest number, which excludes
// nothing. KeinRaum is the starting value, and VersucheUmsetzung takes its return to mean that
// there is no place at all.
qint64 TPPVerbund::PlatzSchranke() const
{
    if (IstGesetzt())
        throw EPPlanFehler(QStringLiteral("interner Fehler: Schranke eines gesetzten Verbunds"));
    TPraeferenzSpeicher* praeferenzen = laufPraeferenzen();
    if (!praeferenzen)
        return std::numeric_limits<qint64>::max();
    qint64 beste = TPraeferenzSpeicher::KeinRaum;
    for (TPermutation perm : Permutationen()) {
        const TKandidatWertung::Aufbau aufbau(*this, perm);
        for (int t = 1; t <= plan->genutztetage; ++t)
            beste = std::max(beste, aufbau.TagSchranke(t, aufbau.HoechstePraeferenzen(t, moeglicheAnfaenge(t),
                                                                                      *praeferenzen)));
    }
    return beste;
}

// Mean of the exams' values, rounded with halves away from zero: 7 and 8 give 8, -7 and -8 give
// -8. An unplaced bundle is worth 0 and does not count as a valuation.
qint64 TPPVerbund::WertungAnAktPos() const
{
    if (!IstGesetzt())
        return 0;
    ++plan->anzahlWertungen;
    const int n = anzahl;
    qint64 summe = 0;
    for (int i = 0; i < n; ++i)
        summe += unterPerm(i + 1, aktpos.perm)->WertungAnPos(aktpos.t, aktpos.z + i, aktpos.r);
    return GerundeterQuotient(summe, n);
}

// A single pupil appears with the full first name, several with initials. The date is that of the
// first exam; without a table entry for the cell, date and room stay empty while the value is
// still given.
void TPPVerbund::GetInfoStr(QString& anr, QString& aname, QString& apgr, QString& atermin,
                            QString& araum, QString& abewertung, QString& apruefer,
                            QString& aproto, QString& afpl) const
{
    const int n = Mehrfach();
    QStringList nummern, namen;
    for (int i = 1; i <= n; ++i) {
        const TPPSchueler* s = pruefung(i)->schueler;
        nummern << s->schuelernr;
        if (n == 1)
            namen << s->vorname + QLatin1Char(' ') + s->nachname;
        else
            namen << s->vorname.left(1) + QStringLiteral(". ") + s->nachname;
    }
    anr = nummern.join(QStringLiteral(", "));
    aname = namen.join(QStringLiteral(", "));
    const TPPPGR* g = pgr();
    apgr = g ? g->kuerzel : QString();
    atermin.clear();
    araum.clear();
    abewertung.clear();
    if (IstGesetzt()) {
        const TTagZeitRaumEintrag* e = plan->TagZeitRaumTabelle.Eintrag(aktpos.t, aktpos.z, aktpos.r);
        if (e) {
            atermin = e->Tag().toString(QStringLiteral("dd.MM")) + QLatin1Char(' ')
                      + e->Zeit().toString(QStringLiteral("hh:mm"));
            araum = e->Raum();
        }
        abewertung = QString::number(WertungAnAktPos());
    } else {
        atermin = QStringLiteral("nicht gesetzt");
    }
    auto kuerzel = [](const TPPLehrer* l) { return l ? l->kuerzel : QString(); };
    apruefer = g ? kuerzel(g->pruefer) : QString();
    aproto = g ? kuerzel(g->proto) : QString();
    afpl = g ? kuerzel(g->fpl) : QString();
}

// SetzeAufAltePosition reads the old fixing from exam 1 alone, so the exams of a bundle have to
// agree on it.
void TPPVerbund::PruefeArretierung() const
{
    for (int i = 2; i <= Mehrfach(); ++i)
        if (pruefung(i)->altarretiert != pruefung(1)->altarretiert)
            throw EPPlanFehler(QStringLiteral("widersprüchliche Angaben über Arretierung"));
}

// A failure does not reach the caller: it becomes an entry with the pupils' numbers, names and the
// message, or is dropped when fehler is null.
void TPPVerbund::SetzeAufAltePosition(TFehlerListe* fehler)
{
    try {
        ErmittleAltePosition();
        if (altepos.IstGesetzt()) {
            Setze(altepos);
            // Fixed only after Setze, because moving a fixed bundle raises.
            if (pruefung(1)->altarretiert)
                arretiert = true;
        }
    } catch (const Exception& e) {
        if (!fehler)
            return;
        QString nummern, namen;
        for (int i = 1; i <= Mehrfach(); ++i) {
            nummern += pruefung(i)->schueler->schuelernr + QLatin1Char(' ');
            namen += pruefung(i)->schueler->nachname + QLatin1Char(' ');
        }
        fehler->AddFehler({nummern, namen, e.message()});
    }
}

void TPPVerbund::ErsetzeSetzungsFolge(std::unique_ptr<TSetzungsFolge>& bestesetzungsfolge,
                                      std::unique_ptr<TSetzungsFolge> neu)
{
    bestesetzungsfolge = std::move(neu);
}

// The search demands an unplaced bundle, so the old position is kept and the bundle removed first.
// A fixed bundle raises in Entferne with nothing changed.
void TPPVerbund::AutomatischesSetzen()
{
    const TSetzungsPos vorher = aktpos;
    Entferne();
    bool gefunden = false;
    qint64 wert = 0;
    std::unique_ptr<TSetzungsFolge> beste;
    SucheBesteSetzungsFolge(1, gefunden, wert, beste);
    if (!gefunden) {
        // A failed re-placement leaves the bundle where it was.
        if (vorher.IstGesetzt())
            BelegePosition(vorher);
        throw EPPlanFehler(QStringLiteral("keinen Prüfungsplatz gefunden"));
    }
    beste->Setze();
}

// Finds the sequence of moves with the highest value for an unplaced bundle. akttiefe counts from
// 1, and others may be displaced only while it is below BackTrackTiefe: with a limit of 2 this
// bundle may displace others, but those must find free places. If platzgefunden comes back false,
// bestewertung has not been set.
void TPPVerbund::SucheBesteSetzungsFolge(quint8 akttiefe, bool& platzgefunden,
                                         qint64& bestewertung,
                                         std::unique_ptr<TSetzungsFolge>& bestesetzungsfolge)
{
    if (IstGesetzt())
        throw EPPlanFehler(QStringLiteral(
            "interner Fehler: Versuch, einen Prüfungsplatz für einen schon gesetzte Verbund zu finden"));
    bestesetzungsfolge.reset();
    platzgefunden = false;
    const int gt = plan->genutztetage, gz = plan->genutztezeiten;
    const bool umsetzen = akttiefe < plan->BackTrackTiefe;
    TSuchkontext kontext;
    kontext.nummer = ++plan->suchNummer;
    // a search from the plan as it is may use what the running placement keeps
    if (akttiefe == 1 && plan->laufSpeicher)
        kontext.speicher = plan->laufSpeicher.get();
    // the plan is as it was at every valuation: trial changes are undone
    const std::span<const TPermutation> perms = Permutationen();
    // Three exams have at most 6 permutations. The pointers in aufbau refer into this array, and
    // the context passes one of them on, so it has to outlive the whole walk.
    std::array<std::optional<TKandidatWertung::Aufbau>, 6> aufbauten;
    std::array<const TKandidatWertung::Aufbau*, 6> aufbau{};
    for (std::size_t p = 0; p < perms.size(); ++p)
        aufbau[p] = &aufbauten[p].emplace(*this, perms[p]);
    const TFreiePlatzSuche frei(*this, std::span(aufbau.data(), perms.size()));
    // A candidate worth less than the best free place cannot be the first of
    // the highest value: compared with a value just below it from the start.
    if (frei.Gefunden()) {
        platzgefunden = true;
        // With a best free place worth 50 the bar starts at 49. A displacement worth 50 wins if
        // the walk meets it before the free place and loses after it, so the first of equal
        // candidates is kept.
        bestewertung = frei.Wert() - 1;
    }
    for (std::size_t p = 0; p < perms.size(); ++p) {
        plan->Ereignisse();
        if (!umsetzen)
            continue;
        const TPermutation perm = perms[p];
        kontext.eigenerAufbau = aufbau[p];
        for (int t = 1; t <= gt; ++t) {
            const quint32 beschaeftigt = aufbau[p]->BeschaeftigteAnfaenge(t);
            const quint32 moeglich = moeglicheAnfaenge(t);
            for (int z = 1; z <= gz; ++z) {
                if (!((moeglich >> (z - 1)) & 1u))
                    continue;
                if ((beschaeftigt >> (z - 1)) & 1u) {
                    // every room collides
                    VersucheUmsetzungen(t, z, perm, akttiefe, platzgefunden, bestewertung, bestesetzungsfolge,
                                        &kontext);
                    continue;
                }
                const TSetzungsPos bester = frei.Pos();
                if (frei.Gefunden() && bester.perm == perm && bester.t == t && bester.z == z
                    && frei.Wert() > bestewertung) {
                    ErsetzeSetzungsFolge(bestesetzungsfolge, TSetzungsFolge::CreateOfSetzungsPos(this, bester));
                    bestewertung = frei.Wert();
                }
                // Others are displaced only at starts that offer no free room; where one exists,
                // the free place found beforehand covers the start.
                if (frei.OhneFreienRaum(p, t, z))
                    VersucheUmsetzungen(t, z, perm, akttiefe, platzgefunden, bestewertung, bestesetzungsfolge,
                                        &kontext);
            }
        }
    }
    // Without displacement the loop above has stored nothing, so the free place is taken here and
    // its full value replaces the lowered bar.
    if (frei.Gefunden() && !umsetzen) {
        ErsetzeSetzungsFolge(bestesetzungsfolge, TSetzungsFolge::CreateOfSetzungsPos(this, frei.Pos()));
        bestewertung = frei.Wert();
    }
}

void TPPVerbund::VersucheUmsetzungen(int t, int z, TPermutation perm, quint8 akttiefe,
                                     bool& platzgefunden, qint64& bestewertung,
                                     std::unique_ptr<TSetzungsFolge>& bestesetzungsfolge,
                                     TSuchkontext* kontext)
{
    // Here the bundle goes into the same room that it clears; pos.r and raum differ only for other
    // callers.
    for (int r = 1; r <= plan->genutzteraeume; ++r)
        VersucheUmsetzung(TSetzungsPos::Von(t, z, r, perm), quint8(r), akttiefe, platzgefunden,
                          bestewertung, bestesetzungsfolge, kontext);
}

void TPPVerbund::VersucheUmsetzung(TSetzungsPos pos, quint8 raum, quint8 akttiefe,
                                   bool& platzgefunden, qint64& bestewertung,
                                   std::unique_ptr<TSetzungsFolge>& bestesetzungsfolge)
{
    // Without a context the shortcuts that rely on the state at the start of the search are left
    // out, and values come from trial placement.
    VersucheUmsetzung(pos, raum, akttiefe, platzgefunden, bestewertung, bestesetzungsfolge, nullptr);
}

// Removes the occupants of raum at the times of pos, places this bundle at pos and searches new
// places for them, then restores the plan on every normal return. The total is the own value plus
// new minus old value of each occupant plus the depth terms: own 40, occupant from 30 to 25 and a
// term of -5 give 30. gemeinsam may be passed only together with kontext, which it is used with.
void TPPVerbund::VersucheUmsetzung(TSetzungsPos pos, quint8 raum, quint8 akttiefe,
                                   bool& platzgefunden, qint64& bestewertung,
                                   std::unique_ptr<TSetzungsFolge>& bestesetzungsfolge,
                                   TSuchkontext* kontext, TRaumVerdraengungen* gemeinsam)
{
    const int n = Mehrfach();
    std::array<TPPVerbund*, 3> belegt{};
    int m = 0;
    // Each time may belong to a different bundle, hence up to three occupants. One that spans
    // several of the times is entered once, or it would be removed and valued twice.
    for (int i = 0; i < n; ++i) {
        TPPVerbund* b = plan->VerbundAnPos(pos.t, pos.z + i, raum);
        if (b && std::find(belegt.begin(), belegt.begin() + m, b) == belegt.begin() + m)
            belegt[m++] = b;
    }
    // With nobody to displace there is nothing to do here; free places are handled by the search
    // itself.
    if (m == 0)
        return;
    for (int k = 0; k < m; ++k)
        if (belegt[k]->arretiert)
            return;
    // the bound and the own value found for another room of the searcher
    if (gemeinsam && platzgefunden && m == 1 && gemeinsam->Bekannt(raum)
        && gemeinsam->Schranke(raum)
               <= bestewertung - (gemeinsam->Eigen(raum, pos.r) - kontext->AlterWert(*belegt[0]))
                      - plan->Wertung_UmsetzungsTiefe)
        return;

    // Most candidates still collide without the occupants: those are
    // dropped before anything is valued (the callers passing gemeinsam
    // pass none).
    if (!gemeinsam && kollisionOhneRaum(pos, raum))
        return;
    // Removal resets aktpos, so the way back has to be noted first.
    std::array<TSetzungsPos, 3> alt{};
    for (int k = 0; k < m; ++k)
        alt[k] = belegt[k]->aktpos;

    // Holds the change in value so far. Every further occupant is valued after the earlier ones
    // have left, matching the plan at the moment of its own removal.
    qint64 summe = 0;
    for (int k = 0; k < m; ++k) {
        // the first occupant is valued in the plan the search started from
        summe -= k == 0 && kontext ? kontext->AlterWert(*belegt[0]) : belegt[k]->WertungAnAktPos();
        belegt[k]->entferne(false);
    }

    // A single displaced bundle searched at the last depth has no
    // displacement of its own: the days its searcher does not touch come
    // from the search's context.
    std::optional<TVerdraengtSuche> verdraengt;
    if (kontext && m == 1 && akttiefe + 1 >= plan->BackTrackTiefe)
        verdraengt.emplace(*belegt[0], *kontext, *this, pos);
    std::optional<qint64> eigenerWert;
    // The prepared data date from before the occupant left. They still hold for the own value only
    // if the two bundles share no pupil, whose exams would have changed.
    if (verdraengt && platzgefunden && kontext->eigenerAufbau && kontext->eigenerAufbau->Permutation() == pos.perm
        && laufPraeferenzen() && !teiltSchueler(belegt[0])) {
        // valued without being placed; not placed when no place of the
        // displaced bundle can make it the best
        if (gemeinsam) {
            if (!gemeinsam->Bekannt(raum))
                plan->anzahlWertungen +=
                    quint64(gemeinsam->Finde(raum, *kontext->eigenerAufbau, laufPraeferenzen(), *verdraengt));
            eigenerWert = gemeinsam->Eigen(raum, pos.r);
        } else {
            ++plan->anzahlWertungen;
            eigenerWert = TKandidatWertung(*kontext->eigenerAufbau, pos.t, pos.z, laufPraeferenzen(), false)
                              .Wertung(pos.r);
        }
        const qint64 schranke = verdraengt->Schranke();
        if (gemeinsam)
            gemeinsam->SetzeSchranke(raum, schranke);
        // With best 50, summe -30, own value 40 and a depth term of -5 the limit is 50 - 10 + 5 =
        // 45. A place worth 45 would just reach 50, and a tie does not replace the best. This
        // bundle is not placed yet, so only the occupant goes back.
        if (schranke <= bestewertung - (summe + *eigenerWert) - plan->Wertung_UmsetzungsTiefe) {
            belegt[0]->belege(alt[0], false);
            return;
        }
    }

    bool selbstGesetzt = false;
    {
        // without the occupants pos does not collide (tested above)
        belege(pos, false);
        selbstGesetzt = true;
        summe += eigenerWert ? *eigenerWert : WertungAnAktPos();

        // Several bundles moved at the last depth go to free places: when no
        // two share a pupil, none is worth more than its bound there.
        bool aussichtslos = false;
        if (m > 1 && platzgefunden && laufPraeferenzen() && akttiefe + 1 >= plan->BackTrackTiefe) {
            bool getrennt = true;
            for (int k = 1; k < m; ++k)
                for (int j = 0; j < k; ++j)
                    getrennt = getrennt && !belegt[k]->teiltSchueler(belegt[j]);
            qint64 grenze = summe;
            for (int k = 0; k < m && getrennt && !aussichtslos; ++k) {
                const qint64 s = belegt[k]->PlatzSchranke();
                aussichtslos = s == TPraeferenzSpeicher::KeinRaum;
                grenze += s + plan->Wertung_UmsetzungsTiefe;
            }
            // Equality is enough to give up, because only a strictly higher total is accepted
            // below.
            aussichtslos = getrennt && (aussichtslos || grenze <= bestewertung);
        }

        std::array<bool, 3> gefunden{};
        std::array<qint64, 3> wert{};
        std::array<std::unique_ptr<TSetzungsFolge>, 3> folge;
        int gesucht = 0;
        // The occupants are searched in turn. Each sequence found is set as a trial before the
        // next search, so that later occupants see those cells and people as taken. The last
        // sequence is not set.
        for (int k = 0; k < m && !aussichtslos; ++k) {
            if (k > 0) {
                if (!gefunden[k - 1])
                    break;
                folge[k - 1]->setze(false);
            }
            if (verdraengt) {
                // its place (a sequence of depth 1) makes this candidate the best only above this
                const std::optional<qint64> schwelle =
                    platzgefunden ? std::optional<qint64>(bestewertung - summe - plan->Wertung_UmsetzungsTiefe)
                                  : std::nullopt;
                verdraengt->Suche(schwelle, gefunden[0], wert[0], folge[0]);
            } else
                belegt[k]->SucheBesteSetzungsFolge(quint8(akttiefe + 1), gefunden[k], wert[k], folge[k]);
            gesucht = k + 1;
        }
        // Undoes those trial sequences in reverse order. If the second of three finds no place,
        // gesucht is 2 and only sequence 0 was set, so the loop starts at 0.
        for (int j = gesucht - 2; j >= 0; --j)
            folge[j]->setzeAnPositionVorher(false);

        bool alle = !aussichtslos && gesucht == m;
        for (int k = 0; k < m && alle; ++k)
            alle = gefunden[k];
        if (alle) {
            for (int k = 0; k < m; ++k)
                summe += wert[k] + folge[k]->WertungDurchTiefe(*plan);
            if (!platzgefunden || summe > bestewertung) {
                // The sequence keeps this position together with the moves of the occupants that
                // go before it. It takes over ownership of them, which is possible because their
                // trials have already been undone.
                auto neu = TSetzungsFolge::CreateOfSetzungsPos(this, pos);
                neu->anzvorher = quint8(m);
                for (int k = 0; k < m; ++k)
                    neu->vorher[k] = std::move(folge[k]);
                ErsetzeSetzungsFolge(bestesetzungsfolge, std::move(neu));
                platzgefunden = true;
                bestewertung = summe;
            }
        }
    }

    // This bundle leaves before the occupants return. In the opposite order raeume would wipe the
    // entries they had just made in shared cells.
    if (selbstGesetzt)
        entferne(false);
    // the occupants' cells are free again
    for (int k = 0; k < m; ++k)
        belegt[k]->belege(alt[k], false);
}

// Null when no placement is running; callers then value by other means or leave out their
// shortcuts.
TPraeferenzSpeicher* TPPVerbund::laufPraeferenzen() const
{
    return plan->laufSpeicher ? &plan->laufSpeicher->praeferenzen : nullptr;
}

// Fills plaetze with the free rooms of one start and their values. frei is set even if the list
// stays empty, so frei > 0 with anzahl 0 means that rooms are free but none can beat schwelle.
// With nurBester and stored preferences at most one room comes back.
void TPPVerbund::freiePlaetze(const TKandidatWertung::Aufbau& aufbau, int t, int z,
                              TPermutation perm, Plaetze& plaetze, std::optional<qint64> schwelle,
                              bool nurBester) const
{
    // callers leave out the times at which a person of the bundle is busy
    TKandidatWertung wertung(aufbau, t, z, laufPraeferenzen(), false);
    plaetze.anzahl = 0;
    plaetze.t = t;
    plaetze.z = z;
    plaetze.perm = perm;
    plaetze.frei = wertung.AnzahlFrei(plan->genutzteraeume);
    if (plaetze.frei == 0 || (schwelle && wertung.Obergrenze() <= *schwelle))
        return;
    if (nurBester && laufPraeferenzen()) {
        bool gefunden = false;
        plan->anzahlWertungen += quint64(wertung.BesterRaum(plan->genutzteraeume, schwelle, gefunden,
                                                            plaetze.raum[0], plaetze.wert[0]));
        plaetze.anzahl = gefunden ? 1 : 0;
        return;
    }
    // schwelle is not applied to single rooms here, so the caller compares the listed values
    // itself.
    plaetze.anzahl = wertung.FreieRaeume(plan->genutzteraeume, plaetze.raum, plaetze.wert);
    plan->anzahlWertungen += quint64(plaetze.anzahl);
}

// Hands out the address of the slot for perm, so the caller can fill it as well as read it; the
// bundle stays the owner. Null means that nothing may be kept, as no placement is running.
std::unique_ptr<TKandidatWertung::AufbauDaten>* TPPVerbund::aufbauVorlage(TPermutation perm) const
{
    if (!plan->laufSpeicher || perm > Perm321)
        return nullptr;
    return &aufbauVorlagen[perm];
}

// Collects the bits of all pupils and teachers of the bundle, starting from zero so that a
// repeated call gives the same masks. False means that no placement is running and the masks were
// not touched.
bool TPPVerbund::bereiteMasken() const
{
    if (!plan->laufSpeicher)
        return false;
    lehrerMaske = 0;
    schuelerMaske = 0;
    for (int i = 0; i < anzahl; ++i) {
        const TPPPruefung* e = FPruefungen[std::size_t(i)];
        schuelerMaske |= PersonenBit(e->schueler);
        if (e->pgr)
            for (const TPPLehrer* l : {e->pgr->pruefer, e->pgr->proto, e->pgr->fpl})
                if (l)
                    lehrerMaske |= PersonenBit(l);
    }
    // Set last, once both masks are complete.
    maskenBereit = true;
    return true;
}

// l must not be null, as an empty role would compare equal to it.
bool TPPVerbund::hatLehrerEinzeln(const TPPLehrer* l) const
{
    for (int i = 0; i < anzahl; ++i) {
        const TPPPGR* g = FPruefungen[std::size_t(i)]->pgr;
        if (g && (g->pruefer == l || g->proto == l || g->fpl == l))
            return true;
    }
    return false;
}

// Compares every role with every role, so a teacher who examines in one bundle and takes minutes
// in the other also counts. Empty roles are skipped on this side, which keeps two empty ones from
// matching.
bool TPPVerbund::teiltLehrerEinzeln(const TPPVerbund* anderer) const
{
    auto lehrer = [](const TPPPruefung* e, int k) -> const TPPLehrer* {
        if (!e->pgr)
            return nullptr;
        return k == 0 ? e->pgr->pruefer : k == 1 ? e->pgr->proto : e->pgr->fpl;
    };
    for (int i = 0; i < anzahl; ++i)
        for (int j = 0; j < anderer->anzahl; ++j)
            for (int a = 0; a < 3; ++a) {
                const TPPLehrer* l = lehrer(FPruefungen[i], a);
                if (l)
                    for (int b = 0; b < 3; ++b)
                        if (lehrer(anderer->FPruefungen[j], b) == l)
                            return true;
            }
    return false;
}

bool TPPVerbund::teiltSchuelerEinzeln(const TPPVerbund* anderer) const
{
    for (int i = 0; i < anzahl; ++i)
        for (int j = 0; j < anderer->anzahl; ++j)
            if (FPruefungen[i]->schueler == anderer->FPruefungen[j]->schueler)
                return true;
    return false;
}

// Searches the starts zVon to zBis of one day for the best free place. gefunden, beste and bestpos
// carry over from call to call, so several days can be searched in a row; on equal values the
// earlier place stays.
void TPPVerbund::sucheTag(const TKandidatWertung::Aufbau& aufbau, int t, int zVon, int zBis, bool& gefunden,
                          qint64& beste, TSetzungsPos& bestpos, std::optional<qint64> schwelle)
{
    Plaetze plaetze;
    const TPermutation perm = aufbau.Permutation();
    const int von = std::max(zVon, 1), bis = std::min(zBis, int(plan->genutztezeiten));
    if (von > bis)
        return;
    // the starts von .. bis
    const quint32 bereich = (bis >= 32 ? ~0u : (1u << bis) - 1u) & ~((1u << (von - 1)) - 1u);
    // For starts 3 to 5 the range is 11111 without 00011, that is 11100 in binary. x & (x - 1)
    // drops the lowest bit, so the starts come in rising order.
    for (quint32 x = moeglicheAnfaenge(t) & ~aufbau.BeschaeftigteAnfaenge(t) & bereich; x; x &= x - 1) {
        const int z = std::countr_zero(x) + 1;
        std::optional<qint64> s = schwelle;
        // A value already found raises the bar, letting freiePlaetze drop starts that cannot beat
        // it before valuing their rooms.
        if (gefunden)
            s = s ? std::max(*s, beste) : beste;
        freiePlaetze(aufbau, t, z, perm, plaetze, s, true);
        for (int k = 0; k < plaetze.anzahl; ++k) {
            const TSetzungsPos pos = plaetze.Pos(k);
            const qint64 w = plaetze.wert[std::size_t(k)];
            if (!gefunden || w > beste) {
                gefunden = true;
                beste = w;
                bestpos = pos;
            }
        }
    }
}

} // namespace orvik

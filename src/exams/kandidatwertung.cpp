/*
 * Tells in which rooms a bundle of up to three consecutive exams can start at a given day and
 * time, and what such a place is worth. An Aufbau holds what depends only on the bundle and its
 * permutation: the exams in order, each teacher's share and upper bounds. A candidate then finds
 * free rooms by bit masks, sums up once what is the same in all rooms, and adds preferences and
 * room changes per room. These steps run on first need and keep their results, so a candidate is
 * good only while the plan stays unchanged. Sums are divided by the number of exams at the end.
 */
#include "exams/kandidatwertung.h"

#include "exams/pplan.h"
#include "exams/pplehrer.h"
#include "exams/pppgr.h"
#include "exams/pppruefung.h"
#include "exams/ppschueler.h"
#include "exams/ppverbund.h"
#include "exams/praeferenzspeicher.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace orvik {

namespace {

// GewichteteBeguenstigung; most cells carry no preference
inline qint64 Gewichtet(qint32 p, qint32 gewicht)
{
    // The short cut relies on a preference of 0 weighing 0 under whatever weight.
    return p == 0 ? 0 : GewichteteBeguenstigung(p, gewicht);
}

} // namespace

TKandidatWertung::Aufbau::Aufbau(const TPPVerbund& v, TPermutation aperm) : verbund(v), plan(*v.plan)
{
    // Null means that the bundle keeps no template for this permutation, and the setup is built
    // each time. A template also carries the plan's weights, so it holds only while these and the
    // bundle's groups stay the same.
    std::unique_ptr<AufbauDaten>* vorlage = v.aufbauVorlage(aperm);
    if (vorlage && *vorlage) {
        static_cast<AufbauDaten&>(*this) = **vorlage;
        return;
    }
    perm = aperm;
    baue();
    if (vorlage)
        *vorlage = std::make_unique<AufbauDaten>(static_cast<const AufbauDaten&>(*this));
}

// Lists the teachers of each exam and, in anteile, each distinct teacher once: eigen has a bit per
// exam he takes part in, mal his roles in each exam, gesamt their sum. A teacher in the first and
// second exam with one role each has eigen 3, mal 1 and 1, gesamt 2.
void TKandidatWertung::Aufbau::baue()
{
    const TPPVerbund& v = verbund;
    n = v.Mehrfach();
    gewichte = plan.LehrerZeitGewichte();
    // per teacher: the largest time term (runs, exams that day) and two room changes
    const qint32 grenze = plan.Wertung_LehrerAnzPruefungenHintereinander;
    qint64 zeit = std::numeric_limits<qint64>::min();
    // Tries each run length up to the limit, since the weights may have either sign. With limit 2,
    // weight 5 and -20 for longer runs, the candidates are 0, 5 and -20, and 5 is the bound.
    for (qint32 j = 0; j <= std::max<qint32>(grenze, 0); ++j)
        zeit = std::max<qint64>(zeit, j == grenze ? plan.Wertung_LehrerMehrPruefungenHintereinander
                                                  : qint64(j) * plan.Wertung_LehrerPruefungenHintereinander);
    // A negative weight counts as 0 in the bound, because the teacher may stay under the limit and
    // not get the term at all.
    const qint64 amTag = std::max<qint64>(plan.Wertung_LehrerMehrPruefungenAmTag, 0);
    lehrerSchranke = zeit + amTag + 2 * std::max<qint64>(plan.Wertung_LehrerRaumWechsel, 0);
    // no exam next to it: no run (j = 0) and no room change
    ohneNachbarn = (grenze == 0 ? qint64(plan.Wertung_LehrerMehrPruefungenHintereinander) : 0) + amTag;
    int anz = 0;
    for (int i = 0; i < n; ++i) {
        Pruefung& p = pruefungen[std::size_t(i)];
        p.pruefung = v.pruefung(PermutationsZiffer(perm, i + 1));
        p.anzLehrer = 0;
        const TPPPGR* g = p.pruefung->pgr;
        if (!g)
            continue;
        if (i > 0 && g == pruefungen[0].pruefung->pgr && anz == pruefungen[0].anzLehrer) {
            // the first exam's group, and every teacher so far is the first exam's
            p.lehrer = pruefungen[0].lehrer;
            p.anzLehrer = pruefungen[0].anzLehrer;
            for (int a = 0; a < anz; ++a) {
                Anteil& e = anteile[std::size_t(a)];
                e.eigen |= 1u << i;
                e.mal[std::size_t(i)] = e.mal[0];
                e.gesamt += e.mal[0];
            }
            continue;
        }
        // A role may be unfilled. With three roles in three exams there are at most nine teachers
        // to search through below.
        for (const TPPLehrer* l : {g->pruefer, g->proto, g->fpl}) {
            if (!l)
                continue;
            p.lehrer[std::size_t(p.anzLehrer++)] = l;
            int a = 0;
            while (a < anz && anteile[std::size_t(a)].lehrer != l)
                ++a;
            Anteil& e = anteile[std::size_t(a)];
            if (a == anz) {
                ++anz;
                e = {l, 0, {}, 0, 0, 0, 0, false, 0, 0, 0, 0};
            }
            e.eigen |= 1u << i;
            // Two roles in the same exam count twice, so the teacher's terms are later weighed per
            // role.
            ++e.mal[std::size_t(i)];
            ++e.gesamt;
        }
    }
    anzAnteile = anz;
    for (int i = 0; i < n; ++i) {
        Pruefung& p = pruefungen[std::size_t(i)];
        // Counts the exam itself too, so the result is at least 1.
        p.gleicheSchueler = 0;
        for (int j = 0; j < n; ++j)
            if (pruefungen[std::size_t(j)].pruefung->schueler == p.pruefung->schueler)
                ++p.gleicheSchueler;
    }
    for (int a = 0; a < anz; ++a) {
        Anteil& e = anteile[std::size_t(a)];
        // eigen is 1 .. 7
        e.anzEigen = int((e.eigen & 1u) + ((e.eigen >> 1) & 1u) + (e.eigen >> 2));
        // For eigen 5, the first and third exam, this gives erste 0, letzte 2 and a gap, so the
        // short ways for an unbroken run do not apply.
        e.erste = std::countr_zero(e.eigen);
        e.letzte = e.eigen >= 4 ? 2 : e.eigen >= 2 ? 1 : 0;
        e.lueckenlos = e.eigen != 5;
        // ZeitWertung's run part for a run of the teacher's exams alone
        qint32 j = 0;
        // With limit 2, three exams in a row give j = 2 and the term for longer runs; two exams
        // give j = 1 and one times the run weight.
        if (gewichte.anzHintereinander > 0)
            j = std::min<qint32>(e.anzEigen - 1, gewichte.anzHintereinander);
        const qint64 allein = j == gewichte.anzHintereinander ? qint64(gewichte.mehrHintereinander)
                                                              : qint64(j) * gewichte.hintereinander;
        // The own exams and one time on either side, moved up one bit so that the time before the
        // first exam has a place. Exams one and two (eigen 3) give 6 | 1 | 8 = 15.
        e.umgebung = (e.eigen << 1) | (1u << e.erste) | (1u << (e.letzte + 2));
        // Compared with the teacher's busy times before placing. With limit 4 and two own exams
        // this is 3, so from 4 busy times on the day counts as overfull.
        e.amTagAb = gewichte.anzAmTag - e.anzEigen + 1;
        e.alleinWenige = e.gesamt * allein;
        e.alleinViele = e.gesamt * (allein + gewichte.mehrAmTag);
        // two adjacent exams of the teacher are each busy next to the other
        if (e.lueckenlos && e.anzEigen > 1)
            obenFest += e.gesamt * lehrerSchranke;
        else {
            // What these teachers can reach depends on their neighbouring times, so they start
            // from the value without neighbours and Obergrenze adds the difference where it
            // applies.
            obenOffen[std::size_t(anzObenOffen++)] = quint8(a);
            obenOhneNachbarn += e.gesamt * ohneNachbarn;
        }
    }
}

// Bit z-1 is set if a start at z would put some exam at a time when its pupil or one of its
// teachers is busy. A teacher of the second exam busy at time 4 has bit 3, shifted to bit 2: start
// 3 is out. Starts that run past the end of the day are not ruled out here.
quint32 TKandidatWertung::Aufbau::BeschaeftigteAnfaenge(int t) const
{
    quint32 m = 0;
    for (int i = 0; i < n; ++i) {
        const Pruefung& p = pruefungen[std::size_t(i)];
        quint32 zeiten = p.pruefung->schueler->ZeitenAmTag(t);
        for (int k = 0; k < p.anzLehrer; ++k)
            zeiten |= p.lehrer[std::size_t(k)]->ZeitenAmTag(t);
        m |= zeiten >> i;  // exam i is at time z+i
    }
    return m;
}

// The part of the teachers' terms that depends only on how many times they are busy that day, by
// the same limit as in bereite.
qint64 TKandidatWertung::Aufbau::ZaehlTerm(int t) const
{
    qint64 summe = 0;
    for (int a = 0; a < anzAnteile; ++a) {
        const Anteil& e = anteile[std::size_t(a)];
        if (e.lehrer->AnzZeitenAmTag(t) > e.amTagAb)
            summe += qint64(e.gesamt) * gewichte.mehrAmTag;
    }
    return summe;
}

// Sums what the day means for the pupils and keeps it in tagTerm with its bit in tagBereit. The
// kept value holds only while the pupils' other exams stay where they are.
qint64 TKandidatWertung::Aufbau::findeSchuelerTerm(int t) const
{
    const TPPlan& plan = *verbund.plan;
    qint64 summe = 0;
    for (int i = 0; i < n; ++i) {
        const Pruefung& p = pruefungen[std::size_t(i)];
        const TPPSchueler* s = p.pruefung->schueler;
        // One exam already on the day and one in the bundle make 2, of which one too many is
        // weighed.
        const int amTag = s->AnzPruefungenAmTag[std::size_t(t)] + p.gleicheSchueler;
        summe += qint64(amTag - 1) * plan.Wertung_SchuelerPruefungAmGleichenTag;
        for (int a = s->ErsteZaehlArt(); a <= s->LetzteZaehlArt(); ++a) {
            const TPPPruefung* e = s->pruefungen[std::size_t(a)];
            // the bundle's own exams would lie on day t
            if (e && e->verbund != &verbund && e->aktpos.IstGesetzt()) {
                const int abstand = t > e->aktpos.t ? t - e->aktpos.t : e->aktpos.t - t;
                summe += qint64(abstand) * plan.Wertung_SchuelerPruefungsEntfernung;
            }
        }
    }
    tagTerm[std::size_t(t)] = summe;
    tagBereit |= 1u << t;
    return summe;
}

// Looks the rows up once per store and remembers the store by its address, so the pointers are
// good only as long as the store keeps these rows in place.
void TKandidatWertung::Aufbau::holeZeilen(TPraeferenzSpeicher* praeferenzen) const
{
    if (zeilenVon == praeferenzen)
        return;
    zeilenVon = praeferenzen;
    for (int i = 0; i < n; ++i)
        zeilen[std::size_t(i)] = &praeferenzen->Pruefung(*verbund.plan, pruefungen[std::size_t(i)].pruefung);
}

// Adds up each exam's best room at its own time and takes the largest sum over the given starts.
// The exams may have their best in different rooms, so this is a bound and need not be reachable.
// Starts at which an exam has no room at all drop out; if none is left, the result is KeinRaum.
qint64 TKandidatWertung::Aufbau::HoechstePraeferenzen(int t, quint32 anfaenge,
                                                     TPraeferenzSpeicher& praeferenzen) const
{
    holeZeilen(&praeferenzen);
    qint64 beste = TPraeferenzSpeicher::KeinRaum;
    for (quint32 x = anfaenge; x; x &= x - 1) {
        const int z = std::countr_zero(x) + 1;
        qint64 summe = 0;
        bool raum = true;
        for (int i = 0; i < n && raum; ++i) {
            const qint64 h = zeilen[std::size_t(i)]->Zeile(t, z + i).hoechste;
            raum = h != TPraeferenzSpeicher::KeinRaum;
            summe += h;
        }
        if (raum)
            beste = std::max(beste, summe);
    }
    return beste;
}

qint64 TKandidatWertung::Aufbau::TagSchranke(int t, qint64 praeferenzen) const
{
    // Passed on unchanged, because adding terms would turn the mark into an ordinary number.
    if (praeferenzen == TPraeferenzSpeicher::KeinRaum)
        return TPraeferenzSpeicher::KeinRaum;
    // every teacher's time and room-change terms at their largest
    qint64 summe = schuelerTerm(t) + praeferenzen;
    for (int i = 0; i < n; ++i)
        summe += qint64(pruefungen[std::size_t(i)].anzLehrer) * lehrerSchranke;
    return GerundeterQuotient(summe, n);
}

inline void TKandidatWertung::holeZeilen()
{
    zeilenGeholt = true;
    aufbau.holeZeilen(praeferenzen);
    for (int i = 0; i < n; ++i) {
        const TPraeferenzSpeicher::TZeile zeile = aufbau.zeilen[std::size_t(i)]->Zeile(t, z + i);
        praeferenz[std::size_t(i)] = zeile.summen;
        hoechste[std::size_t(i)] = zeile.hoechste;
        // A room closed to one exam is closed to the bundle, as all its exams lie in the same
        // room.
        gesperrt |= zeile.gesperrt;
    }
}

// Busy persons and room numbers out of range count as collisions. Closed rooms come from the
// store's mask if there is one, otherwise from plan, pupil and teachers one by one; both ways have
// to agree.
bool TKandidatWertung::Kollision(int r)
{
    if (beschaeftigt || r < 1 || r > RaumMax)
        return true;
    for (int i = 0; i < n; ++i)
        if (plan.VerbundAnPos(t, z + i, r))
            return true;
    if (praeferenzen) {
        if (!zeilenGeholt)
            holeZeilen();
        return (gesperrt >> (r - 1)) & 1u;
    }
    for (int i = 0; i < n; ++i) {
        const Pruefung& p = pruefungen[std::size_t(i)];
        const int y = z + i;
        if (plan.IstGesperrt(t, y, r) || p.pruefung->schueler->GetBeguenstigung(t, y, r) == Gesperrt)
            return true;
        for (int k = 0; k < p.anzLehrer; ++k)
            if (p.lehrer[std::size_t(k)]->GetBeguenstigung(t, y, r) == Gesperrt)
                return true;
    }
    return false;
}

int TKandidatWertung::findeFrei(int gr)
{
    freiFuer = gr;
    frei = 0;
    anzFrei = 0;
    if (beschaeftigt || gr < 1)
        return 0;
    // gr = 3 gives the mask 7, rooms 1 to 3. The shift needs RaumMax below 32.
    frei = (1u << std::min(gr, RaumMax)) - 1u;
    for (int i = 0; i < n; ++i)
        frei &= ~plan.BelegteRaeume(t, z + i);
    if (frei && praeferenzen) {
        if (!zeilenGeholt)
            holeZeilen();
        frei &= ~gesperrt;
    }
    if (!praeferenzen)
        for (quint32 x = frei; x; x &= x - 1)
            if (Kollision(std::countr_zero(x) + 1))
                frei &= ~(x & -x);
    for (quint32 x = frei; x; x &= x - 1)
        ++anzFrei;
    return anzFrei;
}

// The most that any room could give at this day and time. Without a store nothing can be said, so
// the largest number comes back and rules nothing out; if an exam has no open room, the smallest
// comes back.
qint64 TKandidatWertung::Obergrenze()
{
    if (!praeferenzen)
        return std::numeric_limits<qint64>::max();
    if (!zeilenGeholt)
        holeZeilen();
    qint64 summe = aufbau.schuelerTerm(t);
    for (int i = 0; i < n; ++i) {
        const qint64 h = hoechste[std::size_t(i)];
        if (h == TPraeferenzSpeicher::KeinRaum)
            return std::numeric_limits<qint64>::min();
        summe += h;
    }
    summe += aufbau.obenFest + aufbau.obenOhneNachbarn;
    const qint64 mehr = aufbau.lehrerSchranke - aufbau.ohneNachbarn;
    for (int k = 0; k < aufbau.anzObenOffen; ++k) {
        const Anteil& e = aufbau.anteile[aufbau.obenOffen[std::size_t(k)]];
        // busy times y-1 or y+1 (bits y-2 and y), the bundle's own included:
        // bit i of nachbarn for its exam i at y = z+i
        const quint32 m = e.lehrer->ZeitenAmTag(t) | (e.eigen << (z - 1));
        // One exam at z = 3 and the teacher busy at time 4: m is 12, both shifts together give 30,
        // and moved down by 2 and masked with eigen 1 leaves 1, a neighbour. Without time 4, m is
        // 4 and the result 0.
        const quint32 nachbarn = (((m << 1) | (m >> 1)) >> (z - 1)) & e.eigen;
        for (quint32 x = nachbarn; x; x &= x - 1)
            summe += e.mal[std::size_t(std::countr_zero(x))] * mehr;
    }
    return GerundeterQuotient(summe, n);
}

// Not yet divided. Needs the rows of the store and a run of bereite beforehand.
inline qint64 TKandidatWertung::summeImRaum(int r) const
{
    qint64 summe = unabhaengig + praeferenz[0][r - 1];
    if (n > 1)
        summe += praeferenz[1][r - 1];
    if (n > 2)
        summe += praeferenz[2][r - 1];
    if (anzWechsel)
        summe += raumWechsel(r);
    return summe;
}

// Tries the rooms in the store's order for the first exam and stops as soon as the bound shows
// that no later room can win. Returns how many rooms were valued, not how many are free; raum and
// wert mean something only if gefunden is set. Needs a preference store.
int TKandidatWertung::BesterRaum(int gr, std::optional<qint64> schwelle, bool& gefunden, quint8& raum,
                                 qint64& wert)
{
    gefunden = false;
    if (AnzahlFrei(gr) == 0)
        return 0;
    if (!bereitet)
        bereite();
    // what the other exams and the room changes can add at most
    qint64 rest = unabhaengig;
    for (int i = 1; i < n; ++i)
        rest += hoechste[std::size_t(i)];
    qint64 wechselMax = 0;
    for (int k = 0; k < anzWechsel; ++k)
        wechselMax += std::max<qint64>(plan.Wertung_LehrerRaumWechsel, 0);
    rest += wechselMax;
    const qint64* p0 = praeferenz[0];
    const quint8* folge = aufbau.zeilen[0]->Folge(t, z);
    int bewertet = 0;
    for (int k = 0; k < std::min(gr, RaumMax); ++k) {
        const int r = folge[k];
        if (!((frei >> (r - 1)) & 1u))
            continue;
        const qint64 grenze = GerundeterQuotient(rest + p0[r - 1], n);
        // later rooms have no larger sum: an equal value may still come from a lower room
        if ((schwelle && grenze <= *schwelle) || (gefunden && grenze < wert))
            break;
        const qint64 w = GerundeterQuotient(summeImRaum(r), n);
        ++bewertet;
        if (schwelle && w <= *schwelle)
            continue;
        // Equal values go to the lower room number, whatever order the rooms are tried in: if
        // rooms 3 and 1 both give 40, room 1 wins.
        if (!gefunden || w > wert || (w == wert && r < raum)) {
            gefunden = true;
            wert = w;
            raum = quint8(r);
        }
    }
    return bewertet;
}

int TKandidatWertung::FreieRaeume(int gr, std::array<quint8, RaumMax>& raeume,
                                  std::array<qint64, RaumMax>& werte)
{
    AnzahlFrei(gr);
    // A copy, because the loops below use up its bits while the member must stay for later calls.
    // Rooms come out in rising order, and only the first m entries of both arrays are filled.
    quint32 frei = this->frei;
    int m = 0;
    if (praeferenzen && frei) {
        // Wertung for every free room with the summed preferences at hand
        if (!bereitet)
            bereite();
        for (; frei; frei &= frei - 1) {
            const int r = std::countr_zero(frei) + 1;
            const qint64 summe = summeImRaum(r);
            raeume[std::size_t(m)] = quint8(r);
            werte[std::size_t(m)] = n == 1 ? summe : n == 2 ? GerundeterQuotient(summe, 2) : GerundeterQuotient(summe, 3);
            ++m;
        }
        return m;
    }
    for (; frei; frei &= frei - 1) {
        const int r = std::countr_zero(frei) + 1;
        raeume[std::size_t(m)] = quint8(r);
        werte[std::size_t(m)] = Wertung(r);
        ++m;
    }
    return m;
}

// Sums the pupils' and teachers' time terms and notes in wechsel the rooms of neighbouring exams,
// which raumWechsel later holds against each room. Each teacher takes the cheapest of three ways
// that fits: stored values, one term for the whole run, or exam by exam.
void TKandidatWertung::bereite()
{
    bereitet = true;
    // locals: stores to the members would otherwise reload everything read here
    const TLehrerZeitGewichte& g = aufbau.gewichte;
    const int tt = t, zz = z;
    qint64 summe = aufbau.schuelerTerm(tt);
    // Three exams with three roles and two neighbouring times each make 18 at most.
    std::array<Wechsel, 18> w;
    int anz = 0;
    auto dazu = [&](int f, bool eigen, int mal) {
        for (; mal > 0; --mal)
            w[std::size_t(anz++)] = {f, eigen};
    };
    for (int a = 0; a < aufbau.anzAnteile; ++a) {
        const Anteil& e = aufbau.anteile[std::size_t(a)];
        const TPPLehrer* l = e.lehrer;
        // bit y-1: time y at which the bundle examines with teacher l
        const quint32 eigen = e.eigen << (zz - 1);
        const quint32 m = l->ZeitenAmTag(tt);
        if (e.lueckenlos && !((m << 1) & (e.umgebung << (zz - 1)))) {
            // nothing else of the teacher next to the run: no room change
            summe += l->AnzZeitenAmTag(tt) > e.amTagAb ? e.alleinViele : e.alleinWenige;
            continue;
        }
        const int erste = zz + e.erste, letzte = zz + e.letzte;
        if (e.lueckenlos && !(m & eigen)) {
            // One run of the teacher's exams, none of them busy: each has
            // the same time term, and others' exams lie only next to the run.
            summe += e.gesamt * TPPLehrer::ZeitWertung(g, erste, m | eigen, l->AnzZeitenAmTag(tt) + e.anzEigen);
            // Only the ends of the run can have someone else's exam beside them; inside it the
            // neighbours are the bundle's own, in the same room.
            if (erste - 1 >= 1)
                if (const quint32 vor = l->RaeumeAnZeit(tt, erste - 1))
                    dazu(std::countr_zero(vor) + 1, false, e.mal[std::size_t(e.erste)]);
            if (letzte + 1 <= ZeitMax)
                if (const quint32 nach = l->RaeumeAnZeit(tt, letzte + 1))
                    dazu(std::countr_zero(nach) + 1, false, e.mal[std::size_t(e.letzte)]);
            continue;
        }
        // the bundle's own times not busy yet, at most three
        int neu = 0;
        // Times at which the teacher is already busy are left out, as they are in his count for
        // the day and would be counted twice.
        for (quint32 x = eigen & ~m; x; x &= x - 1)
            ++neu;
        for (quint32 x = e.eigen; x; x &= x - 1) {
            const int i = std::countr_zero(x);
            const int y = zz + i;
            const int mal = e.mal[std::size_t(i)];
            summe += mal * TPPLehrer::ZeitWertung(g, y, m | eigen, l->AnzZeitenAmTag(tt) + neu);
            // rooms of others' exams at the neighbouring times; the bundle's own are in room r;
            // without others' exams there the teacher is in room r or not busy
            if (y - 1 >= 1)
                if (const quint32 vor = l->RaeumeAnZeit(tt, y - 1))
                    dazu(std::countr_zero(vor) + 1, bool((eigen >> (y - 2)) & 1u), mal);
            if (y + 1 <= ZeitMax)
                if (const quint32 nach = l->RaeumeAnZeit(tt, y + 1))
                    dazu(std::countr_zero(nach) + 1, bool((eigen >> y) & 1u), mal);
        }
    }
    unabhaengig = summe;
    std::copy_n(w.begin(), anz, wechsel.begin());
    anzWechsel = anz;
}

qint64 TKandidatWertung::raumWechsel(int r) const
{
    int anz = 0;
    for (int k = 0; k < anzWechsel; ++k) {
        const Wechsel& w = wechsel[std::size_t(k)];
        // If the bundle's own exam is also at the neighbouring time, the lower of the two rooms
        // counts: f = 2 against r = 4 is a change, f = 5 is none, because r itself is then the
        // lower one.
        anz += w.eigen ? (w.f < r) : (w.f != r);
    }
    return anz ? qint64(anz) * plan.Wertung_LehrerRaumWechsel : 0;
}

// Meant for rooms without a collision: r is not checked, and a Gesperrt would be weighed like a
// preference. Where no row of the store is at hand, the preferences are read from plan, pupil and
// teachers.
qint64 TKandidatWertung::Wertung(int r)
{
    if (!bereitet)
        bereite();
    qint64 summe = unabhaengig + raumWechsel(r);
    for (int i = 0; i < n; ++i) {
        const Pruefung& p = pruefungen[std::size_t(i)];
        if (praeferenz[std::size_t(i)]) {
            summe += praeferenz[std::size_t(i)][r - 1];
            continue;
        }
        const int y = z + i;
        summe += Gewichtet(plan.GetBeguenstigung(t, y, r), plan.Wertung_PlanPositionBeguenstigung)
                 + Gewichtet(p.pruefung->schueler->GetBeguenstigung(t, y, r),
                             plan.Wertung_SchuelerBeguenstigung);
        for (int k = 0; k < p.anzLehrer; ++k)
            summe += Gewichtet(p.lehrer[std::size_t(k)]->GetBeguenstigung(t, y, r),
                               plan.Wertung_LehrerBeguenstigung);
    }
    // constant divisors
    switch (n) {
    case 2: return GerundeterQuotient(summe, 2);
    case 3: return GerundeterQuotient(summe, 3);
    default: return summe;
    }
}

} // namespace orvik

#include "exams/pplan.h"
#include "exams/pppruefung.h"
#include "exams/ppverbund.h"
#include "exams/verdraengtsuche.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <utility>

namespace orvik {

namespace {

using Speicher = TVerdraengtSpeicher;

// The sums whose mean over n, rounded, is w.
std::pair<qint64, qint64> Summen(qint64 w, int n)
{
    qint64 von = w * n - n, bis = w * n + n;
    while (GerundeterQuotient(von, n) != w)
        ++von;
    while (GerundeterQuotient(bis, n) != w)
        --bis;
    return {von, bis};
}

// The value of a place worth w once its sum shifts by d; nullopt when the
// sums giving w do not all give the same value then.
std::optional<qint64> Verschoben(qint64 w, qint64 d, int n)
{
    if (n == 1 || d == 0)
        return w + d;
    const auto [von, bis] = Summen(w, n);
    const qint64 a = GerundeterQuotient(von + d, n);
    if (a != GerundeterQuotient(bis + d, n))
        return std::nullopt;
    return a;
}

// No place worth at most w is worth more than this once its sum shifts by d.
qint64 VerschobeneGrenze(qint64 w, qint64 d, int n)
{
    if (n == 1 || d == 0)
        return w + d;
    return GerundeterQuotient(Summen(w, n).second + d, n);
}

// bit z-1 for the first times von .. bis
quint32 Anfaenge(int von, int bis)
{
    von = std::max(von, 1);
    bis = std::min(bis, ZeitMax);
    if (von > bis)
        return 0;
    return (bis >= 32 ? ~0u : (1u << bis) - 1u) & ~((1u << (von - 1)) - 1u);
}

// e.beste is in the order of value, then of the day's search (time, room).
bool Vor(const Speicher::Platz& a, qint64 w, TSetzungsPos q)
{
    return a.wert > w || (a.wert == w && (a.pos.z < q.z || (a.pos.z == q.z && a.pos.r < q.r)));
}

} // namespace

TVerdraengtSuche::TagAenderung TVerdraengtSuche::AenderungenSeit(const TPPVerbund& v, const Aufbau& aufbau, int t,
                                                                 quint64 stand)
{
    TagAenderung a;
    const TPPlan& plan = *v.plan;
    if (!plan.laufSpeicher)
        return a;
    const auto& liste = plan.laufSpeicher->aenderungen[std::size_t(t - 1)];
    auto it = liste.end();
    while (it != liste.begin() && (it - 1)->stand > stand)
        --it;
    if (plan.tagStand[std::size_t(t - 1)] - stand != quint64(liste.end() - it))
        return a;
    const int n = v.anzahl;
    // A shared teacher's run and room-change terms change only at places
    // with a time in NahBereich (found as the plan is now: the run that
    // changed reaches the changed cell through cells busy before and
    // after); freed cells and busy times give new places.
    for (; it != liste.end(); ++it) {
        const TPPVerbund* anderer = it->verbund;
        if (anderer == &v)
            continue;
        if (v.teiltLehrer(anderer)) {
            const auto [von, bis] = NahBereich(v, *anderer, it->pos);
            a.neu |= Anfaenge(von - n + 1, bis);
            a.geteilt = true;
        } else if (v.teiltSchueler(anderer)) {
            a.geteilt = true;
        }
        if (!it->dazu)
            a.neu |= Anfaenge(it->pos.z - n + 1, it->pos.z + anderer->anzahl - 1);
    }
    // without a change of a person of the bundle only its pupils' own changes
    // can shift its places (the entry found before them)
    if (a.geteilt) {
        a.terme = true;
        a.schuelerTerm = aufbau.SchuelerTerm(t);
        a.zaehlTerm = aufbau.ZaehlTerm(t);
    }
    a.geht = true;
    return a;
}

bool TVerdraengtSuche::FuehreTagNach(const TPPVerbund& v, const Aufbau& aufbau, int t, Speicher::Eintrag& e)
{
    if (!e.gueltig && !e.alt)
        return false;
    return FuehreTagNach(v, aufbau, t, e, AenderungenSeit(v, aufbau, t, e.stand));
}

bool TVerdraengtSuche::FuehreTagNach(const TPPVerbund& v, const Aufbau& aufbau, int t, Speicher::Eintrag& e,
                                     const TagAenderung& a)
{
    const TPPlan& plan = *v.plan;
    if ((!e.gueltig && !e.alt) || !a.geht)
        return false;
    const int n = v.anzahl;
    const quint32 neu = a.neu;
    // what every other place's sum shifts by
    qint64 schuelerTerm = e.schuelerTerm, zaehlTerm = e.zaehlTerm;
    if (a.terme) {
        schuelerTerm = a.schuelerTerm;
        zaehlTerm = a.zaehlTerm;
    } else if (e.alt) {
        schuelerTerm = aufbau.SchuelerTerm(t);
    }
    const qint64 d = schuelerTerm - e.schuelerTerm + zaehlTerm - e.zaehlTerm;
    const quint32 frei = v.moeglicheAnfaenge(t) & ~aufbau.BeschaeftigteAnfaenge(t);

    // Places not kept rank after the last kept one; shifted alike they still
    // do when its sums all give one value.
    std::optional<qint64> grenzWert;
    TSetzungsPos grenzPos;
    if (!e.vollstaendig) {
        if (e.anzBeste == 0)
            return false;
        const Speicher::Platz& letzter = e.beste[std::size_t(e.anzBeste - 1)];
        grenzWert = Verschoben(letzter.wert, d, n);
        if (!grenzWert)
            return false;
        grenzPos = letzter.pos;
    }
    // e is rebuilt in place (a failure leaves it to be searched again)
    const std::array<Speicher::Platz, Speicher::AnzahlBeste> alte = e.beste;
    const int anzAlte = e.anzBeste;
    Speicher::Eintrag& ne = e;
    ne.anzBeste = 0;
    auto nimm = [&](qint64 w, TSetzungsPos q) {
        if (grenzWert && (w < *grenzWert || (w == *grenzWert && (q.z > grenzPos.z || (q.z == grenzPos.z && q.r > grenzPos.r)))))
            return;
        int i = 0;
        while (i < ne.anzBeste && Vor(ne.beste[std::size_t(i)], w, q))
            ++i;
        if (ne.anzBeste == Speicher::AnzahlBeste)
            ne.vollstaendig = false;
        if (i >= Speicher::AnzahlBeste)
            return;
        const int ende = std::min(ne.anzBeste, Speicher::AnzahlBeste - 1);
        for (int j = ende; j > i; --j)
            ne.beste[std::size_t(j)] = ne.beste[std::size_t(j - 1)];
        ne.beste[std::size_t(i)] = {w, q};
        ne.anzBeste = ende + 1;
    };
    // the kept places away from the changes that do not collide now
    for (int k = 0; k < anzAlte; ++k) {
        const TSetzungsPos q = alte[std::size_t(k)].pos;
        if (((neu >> (q.z - 1)) & 1u) || !((frei >> (q.z - 1)) & 1u))
            continue;
        // blocks stay as they are during the run: only cells can be taken
        bool belegt = false;
        for (int i = 0; i < n && !belegt; ++i)
            belegt = plan.VerbundAnPos(t, q.z + i, int(q.r)) != nullptr;
        if (belegt)
            continue;
        const std::optional<qint64> w = Verschoben(alte[std::size_t(k)].wert, d, n);
        if (!w)
            return false;
        nimm(*w, q);
    }
    for (int z = 1; z <= int(plan.genutztezeiten); ++z) {
        qint64& g = ne.zeitGrenze[std::size_t(z - 1)];
        if (!((frei >> (z - 1)) & 1u))
            g = TPraeferenzSpeicher::KeinRaum;
        else if (!((neu >> (z - 1)) & 1u) && g != TPraeferenzSpeicher::KeinRaum)
            g = VerschobeneGrenze(g, d, n);
    }
    // the places at the changed times, as in TagBeste
    TPPVerbund::Plaetze plaetze;
    const TPermutation perm = aufbau.Permutation();
    for (quint32 x = frei & neu; x; x &= x - 1) {
        const int z = std::countr_zero(x) + 1;
        // a full list takes no place that ranks after its last: out of the
        // order of the search one of the same value may rank before it
        const bool voll = ne.anzBeste == Speicher::AnzahlBeste;
        const Speicher::Platz& letzter = ne.beste[Speicher::AnzahlBeste - 1];
        const qint64 schwelle = voll ? (z <= letzter.pos.z ? letzter.wert - 1 : letzter.wert) : 0;
        v.freiePlaetze(aufbau, t, z, perm, plaetze, voll ? std::optional<qint64>(schwelle) : std::nullopt);
        if (voll && plaetze.frei > 0)
            ne.vollstaendig = false;
        qint64& grenze = ne.zeitGrenze[std::size_t(z - 1)];
        grenze = TPraeferenzSpeicher::KeinRaum;
        if (plaetze.frei > 0 && plaetze.anzahl == 0)
            grenze = schwelle;
        for (int k = 0; k < plaetze.anzahl; ++k) {
            grenze = std::max(grenze, plaetze.wert[std::size_t(k)]);
            nimm(plaetze.wert[std::size_t(k)], plaetze.Pos(k));
        }
    }
    if (ne.anzBeste == 0 && !ne.vollstaendig)
        return false;
    ne.bestes = {};
    if (ne.anzBeste > 0)
        ne.bestes = {true, ne.beste[0].wert, ne.beste[0].pos};
    ne.schuelerTerm = schuelerTerm;
    ne.zaehlTerm = zaehlTerm;
    ne.stand = plan.tagStand[std::size_t(t - 1)];
    ne.gueltig = true;
    ne.alt = false;
    return true;
}

} // namespace orvik

#include "exams/verdraengtsuche.h"

#include "exams/pplan.h"
#include "exams/pplehrer.h"
#include "exams/pppgr.h"
#include "exams/pppruefung.h"
#include "exams/pplanfehler.h"
#include "exams/ppverbund.h"
#include "exams/setzungsfolge.h"
#include "exams/suchkontext.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <vector>

namespace orvik {

namespace {

// The best kept place of a bundle of nd times that does not overlap a
// searcher of ns times at pos; false when the kept places cannot tell.
bool OhneZellen(const TVerdraengtSpeicher::Eintrag& e, TSetzungsPos pos, int ns, int nd,
                TVerdraengtSpeicher::TagBestes& b)
{
    for (int k = 0; k < e.anzBeste; ++k) {
        const TSetzungsPos q = e.beste[std::size_t(k)].pos;
        if (q.r != pos.r || q.z > pos.z + ns - 1 || q.z + nd - 1 < pos.z) {
            b = {true, e.beste[std::size_t(k)].wert, q};
            return true;
        }
    }
    // every kept place overlaps: found only when the day has no other
    return e.vollstaendig;
}

void Hebe(std::optional<qint64>& schwelle, qint64 w)
{
    schwelle = schwelle ? std::max(*schwelle, w) : w;
}

// Per permutation p the best value after day tag of p in the search order
// (the later days of p, then every day of the later permutations), day
// tag itself left out; bestes(p, t) gives a day's best.
template <typename F>
std::array<std::optional<qint64>, 6> Spaetere(std::size_t anzPerms, int gt, int tag, F bestes)
{
    std::array<std::optional<qint64>, 6> s{};
    std::optional<qint64> m;
    auto nimm = [&m](const TVerdraengtSpeicher::TagBestes& b) {
        if (b.gefunden)
            Hebe(m, b.wert);
    };
    for (std::size_t p = anzPerms; p-- > 0;) {
        for (int t = tag + 1; t <= gt; ++t)
            nimm(bestes(p, t));
        s[p] = m;
        for (int t = 1; t < tag; ++t)
            nimm(bestes(p, t));
    }
    return s;
}

// e.beste is in the order of value, then of the day's search (time, room).
bool Vor(const TVerdraengtSpeicher::Platz& a, qint64 w, TSetzungsPos q)
{
    return a.wert > w || (a.wert == w && (a.pos.z < q.z || (a.pos.z == q.z && a.pos.r < q.r)));
}

// Takes a place that became free into e's best places.
void NimmFreienPlatz(TVerdraengtSpeicher::Eintrag& e, qint64 w, TSetzungsPos q)
{
    using Speicher = TVerdraengtSpeicher;
    int i = 0;
    while (i < e.anzBeste && Vor(e.beste[std::size_t(i)], w, q))
        ++i;
    // after the last kept place of an incomplete list it may rank below places not kept
    if (i == e.anzBeste && !e.vollstaendig)
        return;
    if (i == Speicher::AnzahlBeste) {
        e.vollstaendig = false;
        return;
    }
    const int ende = std::min(e.anzBeste, Speicher::AnzahlBeste - 1);
    if (e.anzBeste == Speicher::AnzahlBeste)
        e.vollstaendig = false;
    for (int j = ende; j > i; --j)
        e.beste[std::size_t(j)] = e.beste[std::size_t(j - 1)];
    e.beste[std::size_t(i)] = {w, q};
    e.anzBeste = ende + 1;
}

} // namespace

TVerdraengtSuche::TVerdraengtSuche(TPPVerbund& verbund, TSuchkontext& akontext, TPPVerbund& averdraenger,
                                   TSetzungsPos apos)
    : v(verbund), kontext(akontext), verdraenger(averdraenger), pos(apos), plan(*verbund.plan)
{
}

void TVerdraengtSuche::Suche(std::optional<qint64> schwelle, bool& gefunden, qint64& beste,
                             std::unique_ptr<TSetzungsFolge>& folge)
{
    if (v.IstGesetzt())
        throw EPPlanFehler(QStringLiteral(
            "interner Fehler: Versuch, einen Prüfungsplatz für einen schon gesetzte Verbund zu finden"));
    folge.reset();
    gefunden = false;
    if (v.teiltSchueler(&verdraenger)) {
        sucheMitSchueler(schwelle, gefunden, beste, folge);
        return;
    }
    if (!schwelle || !v.laufPraeferenzen()) {
        sucheOhneSchueler(schwelle, gefunden, beste, folge);
        return;
    }
    // no place of it makes the candidate the best: not found, as good
    if (Schranke() <= *schwelle)
        return;
    // with its kept days brought up to date only the searcher's day is open
    frischeAuf(schwelle);
    if (Schranke() <= *schwelle || !hatPlatzUeber(*schwelle))
        return;
    sucheOhneSchueler(schwelle, gefunden, beste, folge);
}

bool TVerdraengtSuche::hatPlatzUeber(qint64 schwelle)
{
    TVerdraengtSpeicher::ProVerbund& pv = eintraege();
    const int gt = plan.genutztetage;
    auto aktuell = [&](std::size_t i, int t) {
        const TVerdraengtSpeicher::Eintrag& e = pv.eintraege[i];
        return t != pos.t && e.gueltig && e.stand == plan.tagStand[std::size_t(t - 1)];
    };
    // the kept days first, then the others that can have one, in the plan as
    // it is: the searcher changes nothing on the other days
    for (std::size_t i = 0; i < pv.eintraege.size(); ++i) {
        const TVerdraengtSpeicher::TagBestes& b = pv.eintraege[i].bestes;
        if (aktuell(i, int(i % std::size_t(gt)) + 1) && b.gefunden && b.wert > schwelle)
            return true;
    }
    TSuchkontext::Band* baender = nullptr;
    for (std::size_t i = 0; i < pv.eintraege.size(); ++i) {
        const int t = int(i % std::size_t(gt)) + 1;
        const std::size_t p = i / std::size_t(gt);
        if (aktuell(i, t) || (t == pos.t ? tagSchranke[p] : pv.schranken[i]) <= schwelle)
            continue;
        TVerdraengtSpeicher::TagBestes b;
        if (t == pos.t && (baender || (baender = band()))) {
            // the places before and after the band are kept for every room of the searcher
            const TSuchkontext::Band& band = baender[p];
            if ((band.davor.gefunden && band.davor.wert > schwelle) || (band.danach.gefunden && band.danach.wert > schwelle))
                return true;
            v.sucheTag(aufbau(p), t, pos.z - v.anzahl, pos.z + 1, b.gefunden, b.wert, b.pos, schwelle);
        } else {
            v.sucheTag(aufbau(p), t, 1, ZeitMax, b.gefunden, b.wert, b.pos, schwelle);
        }
        if (b.gefunden)
            return true;
    }
    return false;
}

TSuchkontext::Band* TVerdraengtSuche::band()
{
    // around a single searcher sharing a teacher only the band z-1 .. z+1 depends on its room
    if (verdraenger.Mehrfach() != 1 || !v.teiltLehrer(&verdraenger))
        return nullptr;
    const auto perms = v.Permutationen();
    const int bandVon = pos.z - v.anzahl, bandBis = pos.z + 1;  // first times of places touching the band
    TSetzungsPos stelle = pos;
    stelle.r = 0;
    if (kontext.bandStelle != stelle.toInt()) {
        kontext.bandStelle = stelle.toInt();
        ++kontext.bandZaehler;
    }
    TVerdraengtSpeicher::ProVerbund& d = verdraengt();
    if (!d.bandBekannt || d.bandZaehler != kontext.bandZaehler) {
        d.bandBekannt = true;
        d.bandZaehler = kontext.bandZaehler;
        for (std::size_t p = 0; p < perms.size(); ++p) {
            TSuchkontext::Band& b = d.baender[p];
            b = {};
            v.sucheTag(aufbau(p), pos.t, 1, bandVon - 1, b.davor.gefunden, b.davor.wert, b.davor.pos);
            v.sucheTag(aufbau(p), pos.t, bandBis + 1, ZeitMax, b.danach.gefunden, b.danach.wert, b.danach.pos);
        }
    }
    return d.baender.data();
}

TVerdraengtSpeicher::ProVerbund& TVerdraengtSuche::verdraengt()
{
    if (!vk)
        vk = &kontext.Verdraengter(v);
    return *vk;
}

TSuchkontext::Geteilt& TVerdraengtSuche::geteilt()
{
    TVerdraengtSpeicher::ProVerbund& d = verdraengt();
    if (!d.geteiltBekannt) {
        d.geteiltBekannt = true;
        // per exam in the bundle's order, then per permutation
        const quint32 pruefungen = GeteiltePruefungen(v, verdraenger, d.geteilt.lehrer);
        const auto perms = v.Permutationen();
        for (std::size_t p = 0; p < perms.size(); ++p)
            d.geteilt.stellen[p] = UnterPermutation(pruefungen, v.anzahl, perms[p]);
    }
    return d.geteilt;
}

std::pair<int, int> TVerdraengtSuche::nahBereich()
{
    // the searcher tries the rooms at one time after another, and its
    // teachers' times outside its own are the same in each
    TSuchkontext::Geteilt& g = geteilt();
    TSetzungsPos stelle = pos;
    stelle.r = 0;
    if (g.nahStelle != stelle.toInt() || !g.nahBekannt) {
        g.nah = NahBereich(v, verdraenger, pos);
        g.nahStelle = stelle.toInt();
        g.nahBekannt = true;
    }
    return g.nah;
}

const TVerdraengtSuche::Aufbau& TVerdraengtSuche::aufbau(std::size_t p)
{
    // the searcher shares no pupil, so the bundle's pupil terms are the
    // same with and without it
    return kontext.aufbau(eintraege().aufbauten, v, p);
}

TVerdraengtSpeicher::ProVerbund& TVerdraengtSuche::eintraege()
{
    if (pv)
        return *pv;
    pv = &verdraengt();
    if (pv->geprueft)
        return *pv;
    // the pupils change only between searches
    pv->geprueft = true;
    const std::size_t anzahlEintraege = v.Permutationen().size() * std::size_t(plan.genutztetage);
    std::array<quint64, 3> schuelerStand{};
    for (int i = 0; i < v.anzahl; ++i)
        schuelerStand[std::size_t(i)] = v.FPruefungen[std::size_t(i)]->schueler->stand;
    const bool neu = pv->eintraege.size() != anzahlEintraege;
    if (neu || pv->schuelerStand != schuelerStand) {
        if (neu)
            pv->eintraege.assign(anzahlEintraege, {});
        else
            // the places keep their other terms
            for (TVerdraengtSpeicher::Eintrag& e : pv->eintraege) {
                e.alt = e.alt || e.gueltig;
                e.gueltig = false;
            }
        pv->schranken.clear();
        for (auto& a : pv->aufbauten)
            a.reset();
        pv->schuelerStand = schuelerStand;
        ++pv->version;
    }
    return *pv;
}

qint64 TVerdraengtSuche::Schranke()
{
    if (schranke)
        return *schranke;
    TVerdraengtSpeicher::ProVerbund& pv = eintraege();
    const std::size_t anzPerms = v.Permutationen().size();
    const int gt = plan.genutztetage;
    if (pv.schranken.empty()) {
        const bool neu = pv.praeferenzen.empty();
        if (neu)
            pv.praeferenzen.resize(anzPerms * std::size_t(gt));
        pv.schranken.resize(anzPerms * std::size_t(gt));
        for (std::size_t p = 0; p < anzPerms; ++p) {
            const Aufbau& a = aufbau(p);
            for (int t = 1; t <= gt; ++t) {
                const std::size_t i = p * std::size_t(gt) + std::size_t(t - 1);
                if (neu)
                    pv.praeferenzen[i] = a.HoechstePraeferenzen(t, v.moeglicheAnfaenge(t), *v.laufPraeferenzen());
                pv.schranken[i] = a.TagSchranke(t, pv.praeferenzen[i]);
            }
        }
        ++pv.version;
    }
    if (!kontext.lehrerZuwachs)
        kontext.lehrerZuwachs = LehrerZuwachs(plan);
    // what the searcher shares with the bundle, found once per search
    TSuchkontext::Geteilt& geteilt = this->geteilt();
    // the bound does not depend on the searcher's room: kept for its (t, z,
    // perm) while the entries stay as they are
    TSetzungsPos stelle = pos;
    stelle.r = 0;
    if (geteilt.schrankeBekannt && geteilt.schrankeStelle == stelle.toInt() && geteilt.schrankeVersion == pv.version) {
        tagSchranke = geteilt.tagSchranke;
        schranke = geteilt.schranke;
        return geteilt.schranke;
    }
    // the kept best places and what a shared teacher can gain
    const qint64 summe = geteilt.lehrer * *kontext.lehrerZuwachs;
    const qint64 tagDazu = summe == 0 ? 0 : (summe + v.anzahl - 1) / v.anzahl + 1;
    std::optional<std::pair<int, int>> nah;
    // a day kept up to date is known exactly; the other days depend on the
    // searcher's day only
    auto aktuell = [&](const TVerdraengtSpeicher::Eintrag& e, int t) {
        return e.gueltig && e.stand == plan.tagStand[std::size_t(t - 1)];
    };
    if (!geteilt.andereBekannt || geteilt.andereTag != pos.t || geteilt.andereVersion != pv.version) {
        qint64 andere = TPraeferenzSpeicher::KeinRaum;
        for (std::size_t p = 0; p < anzPerms; ++p)
            for (int t = 1; t <= gt; ++t) {
                const std::size_t i = p * std::size_t(gt) + std::size_t(t - 1);
                const TVerdraengtSpeicher::Eintrag& e = pv.eintraege[i];
                if (t != pos.t)
                    andere = std::max(andere, !aktuell(e, t) ? pv.schranken[i]
                                              : e.bestes.gefunden ? e.bestes.wert
                                                                  : TPraeferenzSpeicher::KeinRaum);
            }
        geteilt.andereBekannt = true;
        geteilt.andereTag = pos.t;
        geteilt.andereVersion = pv.version;
        geteilt.andere = andere;
    }
    qint64 beste = geteilt.andere;
    for (std::size_t p = 0; p < anzPerms; ++p) {
        const std::size_t i = p * std::size_t(gt) + std::size_t(pos.t - 1);
        const TVerdraengtSpeicher::Eintrag& e = pv.eintraege[i];
        qint64 w = pv.schranken[i];
        // the searcher's day from the places without the searcher
        if (aktuell(e, pos.t)) {
            if (!e.bestes.gefunden)
                w = TPraeferenzSpeicher::KeinRaum;
            else if (geteilt.lehrer == 0)
                w = std::min(w, e.bestes.wert);
            else {
                if (!nah)
                    nah = nahBereich();
                w = std::min({w, e.bestes.wert + tagDazu,
                              MitVerdraenger(e, v.anzahl, pos, verdraenger.anzahl, geteilt.stellen[p], *nah,
                                             geteilt.lehrer, plan, *kontext.lehrerZuwachs)});
            }
        }
        tagSchranke[p] = w;
        beste = std::max(beste, w);
    }
    schranke = beste;
    geteilt.schrankeBekannt = true;
    geteilt.schrankeStelle = stelle.toInt();
    geteilt.schrankeVersion = pv.version;
    geteilt.schranke = beste;
    geteilt.tagSchranke = tagSchranke;
    return beste;
}

qint64 TVerdraengtSuche::LehrerZuwachs(const TPPlan& plan)
{
    const qint32 grenze = std::max<qint32>(plan.Wertung_LehrerAnzPruefungenHintereinander, 0);
    auto lauf = [&](qint32 j) -> qint64 {
        return j == plan.Wertung_LehrerAnzPruefungenHintereinander ? plan.Wertung_LehrerMehrPruefungenHintereinander
                                                                   : qint64(j) * plan.Wertung_LehrerPruefungenHintereinander;
    };
    // a placement only lengthens runs
    qint64 laenger = 0;
    for (qint32 a = 0; a <= grenze; ++a)
        for (qint32 b = a; b <= grenze; ++b)
            laenger = std::max(laenger, lauf(b) - lauf(a));
    return laenger + std::max<qint64>(plan.Wertung_LehrerMehrPruefungenAmTag, 0)
           + 2 * std::max<qint64>(plan.Wertung_LehrerRaumWechsel, 0);
}

std::pair<int, int> TVerdraengtSuche::NahBereich(const TPPVerbund& v, const TPPVerbund& s, TSetzungsPos pos)
{
    const int von = pos.z, bis = pos.z + s.anzahl - 1;
    // a run through the searcher reaches this far, and the room changes next to it
    const int weite = std::max<int>(s.plan->Wertung_LehrerAnzPruefungenHintereinander, 1);
    int unten = 1, oben = 1;
    for (int i = 0; i < v.anzahl; ++i) {
        const TPPPGR* g = v.FPruefungen[std::size_t(i)]->pgr;
        if (g)
            for (const TPPLehrer* l : {g->pruefer, g->proto, g->fpl})
                if (l && s.hatLehrer(l)) {
                    // the teacher's busy times next to the searcher's continue a run
                    const quint32 m = l->ZeitenAmTag(pos.t);
                    unten = std::max(unten, 1 + (von > 1 ? std::countl_one(m << (32 - (von - 1))) : 0));
                    oben = std::max(oben, 1 + std::countr_one(m >> bis));
                }
    }
    return {von - std::min(unten, weite), bis + std::min(oben, weite)};
}

qint64 TVerdraengtSuche::MitVerdraenger(const TVerdraengtSpeicher::Eintrag& e, int n, TSetzungsPos pos, int ns,
                                        quint32 stellen, std::pair<int, int> nahBereich, int geteilt,
                                        const TPPlan& plan, qint64 zuwachs)
{
    // the value is the mean of the exams' sums, rounded half away from zero
    auto dazu = [n](qint64 summe) { return summe == 0 ? 0 : (summe + n - 1) / n + 1; };
    const qint64 nahDazu = dazu(geteilt * zuwachs);
    const qint64 fernDazu = dazu(geteilt * std::max<qint64>(plan.Wertung_LehrerMehrPruefungenAmTag, 0));
    const auto [nahVon, nahBis] = nahBereich;
    // bit y-1: a time of a single searcher (one of several need not have
    // the teacher of the exam it meets)
    const quint32 sucher = ns == 1 ? 1u << (pos.z - 1) : 0u;
    qint64 beste = TPraeferenzSpeicher::KeinRaum;
    for (int z = 1; z <= int(plan.genutztezeiten); ++z) {
        const qint64 g = e.zeitGrenze[std::size_t(z - 1)];
        // an exam of a shared teacher at the time of the searcher collides
        if (g == TPraeferenzSpeicher::KeinRaum || ((stellen << (z - 1)) & sucher))
            continue;
        // A place with no time in nahBereich keeps its run and room change
        // terms: only one more exam that day can add to them.
        const bool nah = z <= nahBis && z + n - 1 >= nahVon;
        beste = std::max(beste, g + (nah ? nahDazu : fernDazu));
    }
    return beste;
}

TVerdraengtSpeicher* TVerdraengtSuche::LaufSpeicher(const TPPlan& plan)
{
    return plan.laufSpeicher.get();
}

quint32 TVerdraengtSuche::GeteiltePruefungen(const TPPVerbund& v, const TPPVerbund& s, int& lehrer)
{
    quint32 m = 0;
    lehrer = 0;
    for (int i = 0; i < v.anzahl; ++i) {
        const TPPPGR* g = v.FPruefungen[std::size_t(i)]->pgr;
        if (g)
            for (const TPPLehrer* l : {g->pruefer, g->proto, g->fpl})
                if (l && s.hatLehrer(l)) {
                    ++lehrer;
                    m |= 1u << i;
                }
    }
    return m;
}

quint32 TVerdraengtSuche::UnterPermutation(quint32 pruefungen, int n, TPermutation perm)
{
    quint32 m = 0;
    for (int i = 0; i < n && pruefungen; ++i)
        if ((pruefungen >> (PermutationsZiffer(perm, i + 1) - 1)) & 1u)
            m |= 1u << i;
    return m;
}

int TVerdraengtSuche::GeteilteLehrer(const TPPVerbund& v, const TPPVerbund& s)
{
    int lehrer = 0;
    GeteiltePruefungen(v, s, lehrer);
    return lehrer;
}

quint32 TVerdraengtSuche::GeteilteStellen(const TPPVerbund& v, const TPPVerbund& s, TPermutation perm)
{
    int lehrer = 0;
    return UnterPermutation(GeteiltePruefungen(v, s, lehrer), v.anzahl, perm);
}

void TVerdraengtSuche::frischeAuf(std::optional<qint64> ueber)
{
    const auto perms = v.Permutationen();
    const int gt = plan.genutztetage;
    TVerdraengtSpeicher::ProVerbund& pv = eintraege();
    bool entfernt = false;
    // the day's changes, shared by the permutations' entries of the same change count
    std::array<std::pair<quint64, TagAenderung>, TagMax> aenderungen{};
    std::array<bool, TagMax> aenderungBekannt{};
    auto ohneSucher = [&] {
        if (!entfernt) {
            // the plan the search started from: the bundle out, the searcher not placed
            verdraenger.raeume(false);
            entfernt = true;
        }
    };
    for (std::size_t p = 0; p < perms.size(); ++p)
        for (int t = 1; t <= gt; ++t) {
            const std::size_t i = p * std::size_t(gt) + std::size_t(t - 1);
            TVerdraengtSpeicher::Eintrag& e = pv.eintraege[i];
            if (e.gueltig && e.stand == plan.tagStand[std::size_t(t - 1)])
                continue;
            if (ueber && !pv.schranken.empty() && pv.schranken[i] <= *ueber)
                continue;
            auto wert = [&](int z, int r, qint64& w) {
                ohneSucher();
                const Aufbau& a = aufbau(p);
                if (!(((v.moeglicheAnfaenge(t) & ~a.BeschaeftigteAnfaenge(t)) >> (z - 1)) & 1u))
                    return false;
                TKandidatWertung k(a, t, z, v.laufPraeferenzen(), false);
                if (k.Kollision(r))
                    return false;
                ++plan.anzahlWertungen;
                w = k.Wertung(r);
                return true;
            };
            auto& a = aenderungen[std::size_t(t - 1)];
            if ((e.gueltig || e.alt) && (!aenderungBekannt[std::size_t(t - 1)] || a.first != e.stand)) {
                // the teachers' counts and times without the searcher
                ohneSucher();
                a = {e.stand, AenderungenSeit(v, aufbau(p), t, e.stand)};
                aenderungBekannt[std::size_t(t - 1)] = true;
            }
            // changes that only took or freed cells first
            if (e.gueltig && !(a.second.geht && a.second.geteilt) && fuehreNach(e, t, perms[p], wert)) {
                ++pv.version;
                schranke.reset();
                continue;
            }
            ohneSucher();
            if ((e.gueltig || e.alt) && FuehreTagNach(v, aufbau(p), t, e, a.second)) {
                ++pv.version;
                schranke.reset();
                continue;
            }
            NeuerEintrag(v, aufbau(p), t, e);
            ++pv.version;
            schranke.reset();
        }
    if (entfernt)
        verdraenger.belege(pos, false);
}

template <typename Wert>
bool TVerdraengtSuche::fuehreNach(TVerdraengtSpeicher::Eintrag& e, int t, TPermutation perm, Wert wert) const
{
    if (!e.gueltig || !plan.laufSpeicher)
        return false;
    const auto& liste = plan.laufSpeicher->aenderungen[std::size_t(t - 1)];
    const quint64 jetzt = plan.tagStand[std::size_t(t - 1)];
    // the changes after e.stand, oldest first
    auto it = liste.end();
    while (it != liste.begin() && (it - 1)->stand > e.stand)
        --it;
    if (jetzt - e.stand != quint64(liste.end() - it))
        return false;
    const int n = v.anzahl;
    for (; it != liste.end(); ++it) {
        // the entry holds with the bundle out of the plan
        const TPPVerbund* anderer = it->verbund;
        if (anderer == &v)
            continue;
        // a bundle with none of the bundle's persons only takes or frees its cells
        if (v.teiltSchueler(anderer) || v.teiltLehrer(anderer))
            return false;
        const TSetzungsPos q = it->pos;
        if (it->dazu) {
            int m = 0;
            for (int k = 0; k < e.anzBeste; ++k) {
                const TSetzungsPos b = e.beste[std::size_t(k)].pos;
                if (b.r != q.r || b.z > q.z + anderer->anzahl - 1 || b.z + n - 1 < q.z)
                    e.beste[std::size_t(m++)] = e.beste[std::size_t(k)];
            }
            e.anzBeste = m;
            continue;
        }
        // the places over the freed cells, valued in the plan as it is now
        for (int z = std::max(1, q.z - n + 1); z <= q.z + anderer->anzahl - 1; ++z) {
            const TSetzungsPos b = TSetzungsPos::Von(t, z, q.r, perm);
            bool da = false;
            for (int k = 0; k < e.anzBeste && !da; ++k)
                da = e.beste[std::size_t(k)].pos == b;
            qint64 w = 0;
            if (!da && wert(z, int(q.r), w)) {
                NimmFreienPlatz(e, w, b);
                qint64& g = e.zeitGrenze[std::size_t(z - 1)];
                g = std::max(g, w);
            }
        }
    }
    if (e.anzBeste == 0 && !e.vollstaendig)
        return false;
    e.bestes = {};
    if (e.anzBeste > 0)
        e.bestes = {true, e.beste[0].wert, e.beste[0].pos};
    e.stand = jetzt;
    return true;
}

void TVerdraengtSuche::NeuerEintrag(const TPPVerbund& v, const Aufbau& aufbau, int t, TVerdraengtSpeicher::Eintrag& e)
{
    TagBeste(v, aufbau, t, e);
    e.stand = v.plan->tagStand[std::size_t(t - 1)];
    e.gueltig = true;
}

void TVerdraengtSuche::TagBeste(const TPPVerbund& v, const Aufbau& aufbau, int t, TVerdraengtSpeicher::Eintrag& e)
{
    using Speicher = TVerdraengtSpeicher;
    e.bestes = {};
    e.anzBeste = 0;
    e.vollstaendig = true;
    e.alt = false;
    e.schuelerTerm = aufbau.SchuelerTerm(t);
    e.zaehlTerm = aufbau.ZaehlTerm(t);
    e.zeitGrenze.fill(TPraeferenzSpeicher::KeinRaum);
    TPPVerbund::Plaetze plaetze;
    const TPermutation perm = aufbau.Permutation();
    for (quint32 x = v.moeglicheAnfaenge(t) & ~aufbau.BeschaeftigteAnfaenge(t); x; x &= x - 1) {
        const int z = std::countr_zero(x) + 1;
        // a full list takes no place worth at most its last
        const bool voll = e.anzBeste == Speicher::AnzahlBeste;
        const qint64 letzter = voll ? e.beste[Speicher::AnzahlBeste - 1].wert : 0;
        v.freiePlaetze(aufbau, t, z, perm, plaetze, voll ? std::optional<qint64>(letzter) : std::nullopt);
        if (voll && plaetze.frei > 0)
            e.vollstaendig = false;
        // the places at z are all valued, or none is worth more than the last kept
        qint64& grenze = e.zeitGrenze[std::size_t(z - 1)];
        if (plaetze.frei > 0 && plaetze.anzahl == 0)
            grenze = letzter;
        for (int k = 0; k < plaetze.anzahl; ++k) {
            const qint64 w = plaetze.wert[std::size_t(k)];
            grenze = std::max(grenze, w);
            // after every place of at least the same value: ties keep the search order
            int i = e.anzBeste;
            while (i > 0 && e.beste[std::size_t(i - 1)].wert < w)
                --i;
            if (e.anzBeste == Speicher::AnzahlBeste)
                e.vollstaendig = false;
            if (i >= Speicher::AnzahlBeste)
                continue;
            const int ende = std::min(e.anzBeste, Speicher::AnzahlBeste - 1);
            for (int j = ende; j > i; --j)
                e.beste[std::size_t(j)] = e.beste[std::size_t(j - 1)];
            e.beste[std::size_t(i)] = {w, plaetze.Pos(k)};
            e.anzBeste = ende + 1;
        }
    }
    if (e.anzBeste > 0)
        e.bestes = {true, e.beste[0].wert, e.beste[0].pos};
}

void TVerdraengtSuche::sucheOhneSchueler(std::optional<qint64> schwelle, bool& gefunden, qint64& beste,
                                         std::unique_ptr<TSetzungsFolge>& folge)
{
    const auto perms = v.Permutationen();
    const int gt = plan.genutztetage;
    frischeAuf();
    TVerdraengtSpeicher::ProVerbund& pv = eintraege();

    // Without a shared teacher the searcher changes only its own cells
    // for the bundle: day pos.t is the kept day without the places that
    // overlap them.
    const bool nurZellen = !v.teiltLehrer(&verdraenger);
    const int ns = verdraenger.Mehrfach();

    // day pos.t: around a single searcher only the band z-1 .. z+1 depends on its room
    const int m = v.anzahl;
    const int bandVon = pos.z - m, bandBis = pos.z + 1;  // first times of places touching the band
    TSuchkontext::Band* baender = nurZellen ? nullptr : band();
    TSetzungsPos bestpos;
    // Places of day pos.t worth at most this cannot be the result: one met
    // before is as good, one met after is better, or the candidate loses.
    const auto spaetere = Spaetere(perms.size(), gt, pos.t, [&](std::size_t p, int t) {
        return pv.eintraege[p * std::size_t(gt) + std::size_t(t - 1)].bestes;
    });
    auto tagSchwelle = [&](std::size_t p, const TVerdraengtSpeicher::TagBestes* danach) {
        std::optional<qint64> s = schwelle;
        if (gefunden)
            Hebe(s, beste);
        if (spaetere[p])
            Hebe(s, *spaetere[p] - 1);
        if (danach && danach->gefunden)
            Hebe(s, danach->wert - 1);
        return s;
    };
    for (std::size_t p = 0; p < perms.size(); ++p) {
        plan.Ereignisse();
        auto nimm = [&](const TVerdraengtSpeicher::TagBestes& b) {
            if (b.gefunden && (!gefunden || b.wert > beste)) {
                gefunden = true;
                beste = b.wert;
                bestpos = b.pos;
            }
        };
        for (int t = 1; t <= gt; ++t) {
            const TVerdraengtSpeicher::Eintrag& e = pv.eintraege[p * std::size_t(gt) + std::size_t(t - 1)];
            TVerdraengtSpeicher::TagBestes b;
            if (t != pos.t) {
                nimm(e.bestes);
            } else if (nurZellen && OhneZellen(e, pos, ns, m, b)) {
                nimm(b);
            } else if (baender) {
                // in the order of the search: before the band, the band, after it
                const TSuchkontext::Band& b = baender[p];
                nimm(b.davor);
                TVerdraengtSpeicher::TagBestes mitte;
                v.sucheTag(aufbau(p), t, bandVon, bandBis, mitte.gefunden, mitte.wert, mitte.pos,
                           tagSchwelle(p, &b.danach));
                nimm(mitte);
                nimm(b.danach);
            } else {
                v.sucheTag(aufbau(p), t, 1, ZeitMax, b.gefunden, b.wert, b.pos, tagSchwelle(p, nullptr));
                nimm(b);
            }
        }
    }
    if (gefunden)
        folge = TSetzungsFolge::CreateOfSetzungsPos(&v, bestpos);
}

void TVerdraengtSuche::sucheMitSchueler(std::optional<qint64> schwelle, bool& gefunden, qint64& beste,
                                        std::unique_ptr<TSetzungsFolge>& folge)
{
    const auto perms = v.Permutationen();
    const int gt = plan.genutztetage;
    // the plan as it is now: the searcher placed on day pos.t, the bundle out
    TSuchkontext::AndereTage& eintrag = kontext.andereTage[{&v, pos.t}];
    auto aufbau = [&](std::size_t p) -> const Aufbau& { return kontext.aufbau(eintrag.aufbauten, v, p); };
    auto& andere = eintrag.tage;
    if (andere.empty()) {
        andere.resize(perms.size() * std::size_t(gt));
        for (std::size_t p = 0; p < perms.size(); ++p)
            for (int t = 1; t <= gt; ++t)
                if (t != pos.t) {
                    TVerdraengtSpeicher::TagBestes& b = andere[p * std::size_t(gt) + std::size_t(t - 1)];
                    v.sucheTag(aufbau(p), t, 1, ZeitMax, b.gefunden, b.wert, b.pos);
                }
    }
    TSetzungsPos bestpos;
    // as in sucheOhneSchueler
    const auto spaetere = Spaetere(perms.size(), gt, pos.t, [&](std::size_t p, int t) {
        return andere[p * std::size_t(gt) + std::size_t(t - 1)];
    });
    for (std::size_t p = 0; p < perms.size(); ++p) {
        plan.Ereignisse();
        for (int t = 1; t <= gt; ++t) {
            TVerdraengtSpeicher::TagBestes b = andere[p * std::size_t(gt) + std::size_t(t - 1)];
            if (t == pos.t) {
                std::optional<qint64> s = schwelle;
                if (gefunden)
                    Hebe(s, beste);
                if (spaetere[p])
                    Hebe(s, *spaetere[p] - 1);
                v.sucheTag(aufbau(p), t, 1, ZeitMax, b.gefunden, b.wert, b.pos, s);
            }
            if (b.gefunden && (!gefunden || b.wert > beste)) {
                gefunden = true;
                beste = b.wert;
                bestpos = b.pos;
            }
        }
    }
    if (gefunden)
        folge = TSetzungsFolge::CreateOfSetzungsPos(&v, bestpos);
}

} // namespace orvik

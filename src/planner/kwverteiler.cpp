/*
 * Counts for each optimisation pupil the clash-free ways to fill the choices and then places the
 * best one. ZaehleEinen lets BaueProfil turn the candidates into cell sets and groups, and Zaehle
 * takes over a known count or runs ZaehleRek. Later SetzeBeste searches the same profile with
 * BesteRek and walks along the winning path. Both recursions use one memo table, so NeueMarke must
 * separate their runs. Beginne has to come before the counts of a call, as it empties the bar
 * cache and the table of shared counts. Where no profile can be built, m_kw does the work.
 */
#include "planner/kwverteiler.h"

#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"

#include <algorithm>
#include <climits>
#include <limits>

namespace orvik {

namespace {

// Counts and sums stop at this bound (a count there is "at least so many");
// ten choices of a thousand pupils stay far below it.
constexpr qint64 KGrenze = qint64(1) << 62;

// The argument has 128 bits so that products of two bounded values, and their sum, arrive exact
// before they are cut to the range.
qint64 begrenzt(__int128 x)
{
    return x >= KGrenze ? KGrenze : x <= -KGrenze ? -KGrenze : static_cast<qint64>(x);
}

quint64 mische(quint64 h, quint64 x)
{
    h ^= x + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

} // namespace

bool TKWVerteiler::Profil::operator==(const Profil& o) const
{
    // The last entry of ggrenzen is the number of groups, so equal ggrenzen keep o.gruppen[i]
    // below in range. Candidates are not compared: pupils with different courses may still share a
    // count.
    if (hash != o.hash || ggrenzen != o.ggrenzen)
        return false;
    for (std::size_t i = 0; i < gruppen.size(); ++i) {
        const Gruppe& a = gruppen[i];
        const Gruppe& b = o.gruppen[i];
        if (a.anz != b.anz || a.summe != b.summe || !(a.pruef == b.pruef) || !(a.belegt == b.belegt))
            return false;
    }
    return true;
}

TKWVerteiler::TKWVerteiler(TKW& kw) : m_kw(kw) {}

// Bars are described afresh in each call, while m_staende lives on so that a pupil's earlier count
// can be reused.
void TKWVerteiler::Beginne()
{
    m_balken.clear();
    // The masks in Zaehle need a power of two, and twice the number of optimisation pupils leaves
    // free slots that end the probing: 30 pupils give 64, 40 give 128. A slot whose second is -1
    // is free.
    std::size_t n = 64;
    while (n < 2 * static_cast<std::size_t>(m_kw.optschueler.Count()))
        n *= 2;
    m_teilen.assign(n, {0, -1});
    m_staende.reserve(m_staende.size() + static_cast<std::size_t>(m_kw.optschueler.Count()));
}

TKWVerteiler::Stand& TKWVerteiler::StandVon(TKWSchueler* s)
{
    // verteilIndex is only a hint and holds if the entry it names belongs to this very pupil.
    // Otherwise a new entry is appended, without a result.
    const int i = s->verteilIndex;
    if (i >= 0 && static_cast<std::size_t>(i) < m_staende.size() && m_staende[static_cast<std::size_t>(i)].schueler == s)
        return m_staende[static_cast<std::size_t>(i)];
    s->verteilIndex = static_cast<int>(m_staende.size());
    m_staende.emplace_back();
    m_staende.back().schueler = s;
    return m_staende.back();
}

// Adds the cells to be tested for bar b to z. They are cached per bar and half-year range, so a
// set serves all choices with the same von and bis and may depend on nothing else of the choice.
void TKWVerteiler::PruefZellen(const TKWKursWahl* w, const TKWLeiste* b, TKWZellen& z)
{
    Balken* balken = nullptr;
    for (Balken& x : m_balken)
        if (x.leiste == b)
            balken = &x;
    if (!balken) {
        m_balken.emplace_back();
        balken = &m_balken.back();
        balken->leiste = b;
        balken->nummern = TKWKursWahl::LeistenNummern(&m_kw, b);
        balken->da.fill(false);
    }
    // Ranges outside 1..4 have no slot in the cache and are computed directly.
    if (w->von < 1 || w->von > 4 || w->bis < 1 || w->bis > 4) {
        w->PruefZellen(b, balken->nummern, z);
        return;
    }
    // von 2 and bis 4 give slot (2 - 1) * 4 + 4 - 1 = 7 of 0..15.
    const std::size_t i = static_cast<std::size_t>((w->von - 1) * 4 + w->bis - 1);
    if (!balken->da[i]) {
        balken->zellen[i] = TKWZellen();
        w->PruefZellen(b, balken->nummern, balken->zellen[i]);
        balken->da[i] = true;
    }
    z = z | balken->zellen[i];
}

// Fills p from the pupil's present grid and candidates. After false p may be incomplete and must
// not be counted; the pupil then takes the step-by-step way.
bool TKWVerteiler::BaueProfil(TKWSchueler* s, Profil& p)
{
    p.kandidaten.clear();
    p.grenzen.clear();
    p.gruppen.clear();
    p.ggrenzen.clear();
    m_paare.clear();
    // A range error or an overflow here is raised by the step-by-step way
    // at the point where it meets it.
    try {
        // Cells occupied before a choice is filled. Candidates touching them are dropped below,
        // which is why the searches can start from an empty cell set.
        TKWZellen belegt;
        const auto& zellen = s->gesKurse.Zellen();
        for (std::size_t i = 0; i < zellen.size(); ++i)
            if (zellen[i])
                belegt.set(i);
        for (std::size_t j = 0; j < s->optwahlen.size(); ++j) {
            const TKWKursWahl* w = s->optwahlen[j];
            if (w->Kurs() || w->SportWunschRelevant())
                return false;
            // Choice j covers grenzen[j] up to but not including grenzen[j + 1]. Choices with 2, 0
            // and 3 candidates give 0, 2, 2, 5, the last from the push after the loop.
            p.grenzen.push_back(static_cast<int>(p.kandidaten.size()));
            p.ggrenzen.push_back(static_cast<int>(p.gruppen.size()));
            for (std::size_t i = 0; i < w->pmkurse.size(); ++i) {
                TKWKurs* k = w->pmkurse[i];
                if (!k)
                    return false;
                // Noted before the filters, so a course shared by two choices is found even if it
                // does not fit one of them at present.
                m_paare.emplace_back(k, static_cast<int>(j));
                if (!w->KursPasstSchnell(k) || !w->GroesseOK(k))
                    continue;
                Kandidat c;
                c.nr = static_cast<int>(i);
                for (int b = 1; b <= 2; ++b)
                    if (const TKWLeiste* l = k->GetLeiste(b))
                        PruefZellen(w, l, c.pruef);
                w->BelegteZellen(k, c.belegt);
                // The searches test only pruef against the taken cells, so a course taking a cell
                // outside its pruef could overlap another unnoticed.
                if (!c.belegt.teilVon(c.pruef))
                    return false;
                if (c.pruef.schneidet(belegt))
                    continue;
                Gruppiere(p, static_cast<int>(j), c, w->KursBewertung(k, 1));
            }
        }
        p.grenzen.push_back(static_cast<int>(p.kandidaten.size()));
        p.ggrenzen.push_back(static_cast<int>(p.gruppen.size()));
    } catch (const EKWRangeError&) {
        return false;
    } catch (const EIntOverflow&) {
        return false;
    }
    // One course a candidate of two choices: the choices meet in its size.
    std::sort(m_paare.begin(), m_paare.end());
    // Sorting puts equal courses side by side, so comparing neighbours is enough. A course listed
    // twice within one choice does not count as shared.
    for (std::size_t i = 1; i < m_paare.size(); ++i)
        if (m_paare[i].first == m_paare[i - 1].first && m_paare[i].second != m_paare[i - 1].second)
            return false;
    // Built only from fields that operator== compares, so equal profiles have equal hashes.
    quint64 h = p.ggrenzen.size();
    for (int g : p.ggrenzen)
        h = mische(h, static_cast<quint64>(g));
    for (const Gruppe& g : p.gruppen)
        h = mische(mische(mische(mische(h, g.pruef.hash()), g.belegt.hash()), static_cast<quint64>(g.anz)),
                   static_cast<quint64>(g.summe));
    p.hash = h;
    return true;
}

// Adds the candidate to the group of choice j with the same cells, or opens one. The search starts
// at the choice's own first group, so groups of different choices stay apart. Scores 5 and 7 on
// the same cells give anz 2 and summe 12.
void TKWVerteiler::Gruppiere(Profil& p, int j, const Kandidat& c, int wert)
{
    Kandidat k = c;
    const int von = p.ggrenzen[static_cast<std::size_t>(j)];
    int g = von;
    const int bis = static_cast<int>(p.gruppen.size());
    while (g < bis && !(p.gruppen[static_cast<std::size_t>(g)].pruef == c.pruef
                        && p.gruppen[static_cast<std::size_t>(g)].belegt == c.belegt))
        ++g;
    if (g == bis) {
        Gruppe neu;
        neu.pruef = c.pruef;
        neu.belegt = c.belegt;
        p.gruppen.push_back(neu);
    }
    Gruppe& gr = p.gruppen[static_cast<std::size_t>(g)];
    ++gr.anz;
    gr.summe += wert;
    k.gruppe = g;
    p.kandidaten.push_back(k);
}

// Tries the pupil's own last count first, then the counts offered by other pupils in this call,
// and only then counts anew.
TKWVerteiler::Ergebnis TKWVerteiler::Zaehle(Stand& st)
{
    if (st.hatErgebnis && st.profil == st.gezaehlt) {
        ++uebernommen;
    } else {
        const std::size_t maske = m_teilen.size() - 1;
        int gleich = -1;
        for (std::size_t i = st.profil.hash & maske; m_teilen[i].second >= 0; i = (i + 1) & maske) {
            const Stand& o = m_staende[static_cast<std::size_t>(m_teilen[i].second)];
            // Equal hashes do not prove equal profiles, so the groups are compared as well.
            if (m_teilen[i].first == st.profil.hash && o.gezaehlt == st.profil) {
                gleich = m_teilen[i].second;
                break;
            }
        }
        if (gleich >= 0) {
            ++uebernommen;
            st.gezaehlt = st.profil;
            st.ergebnis = m_staende[static_cast<std::size_t>(gleich)].ergebnis;
        } else {
            ++gezaehlt;
            // A cancel inside the count leaves no result behind.
            st.hatErgebnis = false;
            st.gezaehlt = st.profil;
            NeueMarke();
            // A single boundary means no choices: there is one empty combination with score 0, and
            // ZaehleRek could not read a second boundary.
            st.ergebnis = st.gezaehlt.ggrenzen.size() <= 1 ? Ergebnis{1, 0} : ZaehleRek(st.gezaehlt, 0, TKWZellen());
        }
        st.hatErgebnis = true;
    }
    // Offer this count to the pupils after it in this call.
    const std::size_t maske = m_teilen.size() - 1;
    const int eigen = st.schueler->verteilIndex;
    // The first entry with a given hash stays. A different profile with the same hash is not
    // entered and merely cannot be shared.
    std::size_t i = st.gezaehlt.hash & maske;
    for (; m_teilen[i].second >= 0; i = (i + 1) & maske)
        if (m_teilen[i].first == st.gezaehlt.hash)
            return st.ergebnis;
    m_teilen[i] = {st.gezaehlt.hash, eigen};
    return st.ergebnis;
}

void TKWVerteiler::Pumpe()
{
    // Pending runs on every 64th new state, which keeps its cost small beside the search.
    if ((++m_schritte & 63u) == 0)
        m_kw.Pending();
}

// Empties the memo without touching its entries: those with an older mark count as free. It must
// run before each new search, since the key (choice, cells) names neither the profile nor the kind
// of result. Mark 0 belongs to fresh entries, so a wrapped counter resets the table and goes on
// with 1.
void TKWVerteiler::NeueMarke()
{
    if (m_memo.empty())
        m_memo.resize(4096);
    if (++m_marke == 0) {
        for (MemoEintrag& e : m_memo)
            e.marke = 0;
        m_marke = 1;
    }
    m_memoBelegt = 0;
}

// Probing ends at the first entry with another mark. That works because entries are not removed
// during a search and Merke keeps half the table free.
TKWVerteiler::MemoEintrag* TKWVerteiler::Suche(int j, const TKWZellen& m, quint64 h)
{
    const std::size_t maske = m_memo.size() - 1;
    for (std::size_t pos = h & maske; m_memo[pos].marke == m_marke; pos = (pos + 1) & maske)
        if (m_memo[pos].j == j && m_memo[pos].m == m)
            return &m_memo[pos];
    return nullptr;
}

void TKWVerteiler::Merke(int j, const TKWZellen& m, quint64 h, const Ergebnis& e)
{
    // A full table starts afresh; what it held is found again by searching.
    if (2 * (m_memoBelegt + 1) > m_memo.size()) {
        // With 4096 entries the 2049th doubles the table. This invalidates pointers from Suche, so
        // the recursions copy a result out at once.
        m_memo.assign(m_memo.size() * 2, MemoEintrag());
        m_marke = 1;
        m_memoBelegt = 0;
    }
    const std::size_t maske = m_memo.size() - 1;
    std::size_t pos = h & maske;
    while (m_memo[pos].marke == m_marke)
        pos = (pos + 1) & maske;
    m_memo[pos] = {m_marke, j, m, e};
    ++m_memoBelegt;
}

// Returns how many ways there are to fill choices j to the last when the cells m are taken, and
// the sum of the total scores of these ways. The last choice is added up directly, without the
// memo.
TKWVerteiler::Ergebnis TKWVerteiler::ZaehleRek(const Profil& p, int j, const TKWZellen& m)
{
    const std::size_t a = static_cast<std::size_t>(p.ggrenzen[static_cast<std::size_t>(j)]);
    const std::size_t b = static_cast<std::size_t>(p.ggrenzen[static_cast<std::size_t>(j) + 1]);
    Ergebnis e;
    if (static_cast<std::size_t>(j) + 2 == p.ggrenzen.size()) {
        for (std::size_t i = a; i < b; ++i)
            if (!p.gruppen[i].pruef.schneidet(m)) {
                e.anz += p.gruppen[i].anz;
                e.summe += p.gruppen[i].summe;
            }
        return e;
    }
    const quint64 h = m.hash() ^ (static_cast<quint64>(j) * 0x9e3779b97f4a7c15ULL);
    if (const MemoEintrag* t = Suche(j, m, h))
        return t->e;
    Pumpe();
    for (std::size_t i = a; i < b; ++i) {
        const Gruppe& g = p.gruppen[i];
        if (g.pruef.schneidet(m))
            continue;
        const Ergebnis r = ZaehleRek(p, j + 1, m | g.belegt);
        e.anz = begrenzt(static_cast<__int128>(e.anz) + static_cast<__int128>(g.anz) * r.anz);
        // Each candidate of the group meets each way to fill the rest. Two candidates with scores
        // summing to 12 and a rest of 3 ways summing to 10 give 6 ways and 2 * 10 + 12 * 3 = 56.
        e.summe = begrenzt(static_cast<__int128>(e.summe) + static_cast<__int128>(g.anz) * r.summe
                           + static_cast<__int128>(g.summe) * r.anz);
    }
    Merke(j, m, h, e);
    return e;
}

// Highest total from choice j on, or keine if the rest cannot be filled. Past the last choice it
// is 0. The memo holds the total in summe.
qint64 TKWVerteiler::BesteRek(const Profil& p, int j, const TKWZellen& m)
{
    constexpr qint64 keine = std::numeric_limits<qint64>::min();
    if (static_cast<std::size_t>(j) + 1 == p.ggrenzen.size())
        return 0;
    const quint64 h = m.hash() ^ (static_cast<quint64>(j) * 0x9e3779b97f4a7c15ULL);
    if (const MemoEintrag* t = Suche(j, m, h))
        return t->e.summe;
    Pumpe();
    qint64 beste = keine;
    const int a = p.ggrenzen[static_cast<std::size_t>(j)];
    const int b = p.ggrenzen[static_cast<std::size_t>(j) + 1];
    for (int i = a; i < b; ++i) {
        const qint64 w = m_gruppenWert[static_cast<std::size_t>(i)];
        const Gruppe& g = p.gruppen[static_cast<std::size_t>(i)];
        if (w == keine || g.pruef.schneidet(m))
            continue;
        const qint64 rest = BesteRek(p, j + 1, m | g.belegt);
        // keine is the smallest qint64, so adding a negative score to it would overflow; it is
        // sorted out first.
        if (rest != keine)
            beste = std::max(beste, w + rest);
    }
    Merke(j, m, h, Ergebnis{0, beste});
    return beste;
}

// Room and scores are read again here, because pupils placed since the count may have changed
// them. They are fixed before the first SetKurs, so placing one choice does not shift the values
// for the next.
bool TKWVerteiler::SetzeBeste(TKWSchueler* s, const Profil& p)
{
    constexpr qint64 keine = std::numeric_limits<qint64>::min();
    const std::size_t n = s->optwahlen.size();
    m_platz.assign(p.kandidaten.size(), 0);
    m_wert.assign(p.kandidaten.size(), 0);
    m_gruppenWert.assign(p.gruppen.size(), keine);
    for (std::size_t j = 0; j < n; ++j) {
        const TKWKursWahl* w = s->optwahlen[j];
        for (int i = p.grenzen[j]; i < p.grenzen[j + 1]; ++i) {
            const std::size_t u = static_cast<std::size_t>(i);
            const TKWKurs* k = w->pmkurse[static_cast<std::size_t>(p.kandidaten[u].nr)];
            if (!w->GroesseOK(k))
                continue;
            m_platz[u] = 1;
            m_wert[u] = w->KursBewertung(k, 1);
            qint64& g = m_gruppenWert[static_cast<std::size_t>(p.kandidaten[u].gruppe)];
            g = std::max(g, static_cast<qint64>(m_wert[u]));
        }
    }
    NeueMarke();
    const qint64 beste = BesteRek(p, 0, TKWZellen());
    // The step-by-step way takes a total only above this.
    if (beste == keine || beste <= -2147483647)
        return false;
    // The first combination in the listing's order that reaches the best
    // total: at each choice the first candidate from which it is reachable.
    TKWZellen m;
    qint64 noch = beste;
    for (std::size_t j = 0; j < n; ++j) {
        TKWKursWahl* w = s->optwahlen[j];
        for (int i = p.grenzen[j]; i < p.grenzen[j + 1]; ++i) {
            const std::size_t u = static_cast<std::size_t>(i);
            const Kandidat& c = p.kandidaten[u];
            if (!m_platz[u] || c.pruef.schneidet(m))
                continue;
            // These calls mostly hit the memo of the search above, so no new mark may be set in
            // between. With noch at 20, a candidate of 8 with rest 10 is passed over, one of 7
            // with rest 13 is taken, and noch becomes 13.
            const qint64 rest = BesteRek(p, static_cast<int>(j) + 1, m | c.belegt);
            if (rest == keine || m_wert[u] + rest != noch)
                continue;
            w->SetKurs(w->pmkurse[static_cast<std::size_t>(c.nr)]);
            m = m | c.belegt;
            noch = rest;
            break;
        }
    }
    return true;
}

void TKWVerteiler::ZaehleEinen(TKWSchueler* s)
{
    Stand& st = StandVon(s);
    st.schrittweise = !BaueProfil(s, st.profil);
    if (st.schrittweise) {
        m_kw.ZaehleKombinationen(s);
        return;
    }
    const Ergebnis e = Zaehle(st);
    if (e.anz >= KGrenze || e.summe >= KGrenze || e.summe <= -KGrenze)
        ++begrenzteZaehlungen;
    s->anzMoegl = e.anz;
    s->alleMoeglWertung = e.summe;
    // Lists left from an earlier step-by-step count would not match the new anzMoegl.
    for (TKWKursWahl* w : s->optwahlen)
        w->moeglKurse.clear();
}

void TKWVerteiler::ZaehleKombinationen(const std::vector<TKWSchueler*>& schueler)
{
    Beginne();
    for (TKWSchueler* s : schueler)
        ZaehleEinen(s);
}

// Relies on the profile of the pupil's last count. A pupil without one has schrittweise set and
// goes to m_kw.
bool TKWVerteiler::SetzeBesteKombination(TKWSchueler* s)
{
    const Stand& st = StandVon(s);
    return st.schrittweise ? m_kw.SetzeBesteKombination(s) : SetzeBeste(s, st.profil);
}

// Counts all pupils first, then places them one after another in the order of SortiereNachMoegl.
// Returns the number of pupils left unfilled and the total score, or a score of 0 when it stops
// early. A grenze of -1 becomes the number of pupils, which cannot be exceeded.
std::pair<int, int> TKWVerteiler::VerteileSchueler(int grenze)
{
    Beginne();
    if (grenze == -1)
        grenze = m_kw.optschueler.Count();
    int unerfuellt = 0;
    if (m_kw.optschueler.isEmpty())
        return {0, 0};
    for (TKWSchueler* s : m_kw.optschueler) {
        ZaehleEinen(s);
        if (s->anzMoegl == 0 && ++unerfuellt > grenze)
            return {unerfuellt, 0};
    }
    m_kw.SortiereNachMoegl();
    const int n = m_kw.optschueler.Count();
    for (int i = 0; i < n; ++i) {
        TKWSchueler* s = m_kw.optschueler[i];
        if (s->anzMoegl > 0 && !SetzeBesteKombination(s))
            ++unerfuellt;
        // After the last pupil stopping saves nothing, so the score is still computed. On an early
        // stop the pupils placed so far keep their courses.
        if (unerfuellt > grenze && i < n - 1)
            return {unerfuellt, 0};
    }
    int summe = 0;
    for (TKWSchueler* s : m_kw.optschueler)
        summe = checkedAdd(summe, m_kw.SchuelerWertung(s));
    return {unerfuellt, summe};
}

// Looks at each pupil alone and places nobody, so pupils competing for the same room are not
// noticed. anzMoegl stays as it was.
int TKWVerteiler::ZaehleUnerfuellbare()
{
    Beginne();
    int n = 0;
    for (TKWSchueler* s : m_kw.optschueler) {
        Stand& st = StandVon(s);
        st.schrittweise = !BaueProfil(s, st.profil);
        const bool erfuellbar = st.schrittweise ? m_kw.ErfuellbarRek(s, 0) : Zaehle(st).anz > 0;
        if (!erfuellbar)
            ++n;
    }
    return n;
}

} // namespace orvik

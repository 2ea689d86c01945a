#include "planner/kwverteiler.h"

#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace orvik {

namespace {

// Counts above this stand for "too many" (the step-by-step count overflows).
constexpr qint64 KZuViele = qint64(INT_MAX) + 1;

quint64 mische(quint64 h, quint64 x)
{
    h ^= x + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

quint64 zellenHash(const TKWZellen& z) { return std::hash<TKWZellen>{}(z); }

} // namespace

bool TKWVerteiler::Profil::operator==(const Profil& o) const
{
    if (hash != o.hash || grenzen != o.grenzen || kandidaten.size() != o.kandidaten.size())
        return false;
    for (std::size_t i = 0; i < kandidaten.size(); ++i) {
        const Kandidat& a = kandidaten[i];
        const Kandidat& b = o.kandidaten[i];
        if (a.wert != b.wert || a.pruef != b.pruef || a.belegt != b.belegt)
            return false;
    }
    return true;
}

TKWVerteiler::TKWVerteiler(TKW& kw) : m_kw(kw) {}

void TKWVerteiler::Beginne()
{
    ++m_aufruf;
    m_nummern.clear();
    std::size_t n = 64;
    while (n < 2 * static_cast<std::size_t>(m_kw.optschueler.Count()))
        n *= 2;
    m_teilen.assign(n, {0, -1});
    m_staende.reserve(m_staende.size() + static_cast<std::size_t>(m_kw.optschueler.Count()));
}

TKWVerteiler::Stand& TKWVerteiler::StandVon(TKWSchueler* s)
{
    const int i = s->verteilIndex;
    if (i >= 0 && static_cast<std::size_t>(i) < m_staende.size() && m_staende[static_cast<std::size_t>(i)].schueler == s)
        return m_staende[static_cast<std::size_t>(i)];
    s->verteilIndex = static_cast<int>(m_staende.size());
    m_staende.emplace_back();
    m_staende.back().schueler = s;
    return m_staende.back();
}

const TKWLeistenNrSet& TKWVerteiler::Nummern(const TKWLeiste* b)
{
    for (const auto& [l, n] : m_nummern)
        if (l == b)
            return n;
    m_nummern.emplace_back(b, TKWKursWahl::LeistenNummern(&m_kw, b));
    return m_nummern.back().second;
}

bool TKWVerteiler::BaueProfil(TKWSchueler* s, Profil& p)
{
    p.kandidaten.clear();
    p.grenzen.clear();
    m_paare.clear();
    // A range error or an overflow here is raised by the step-by-step way
    // at the point where it meets it.
    try {
        TKWZellen belegt;
        for (int nr = 1; nr <= KWMaxLeistenNr; ++nr)
            for (int slot = KWMinSlot; slot <= KWMaxSlot; ++slot)
                if (s->gesKurse.at(nr, slot))
                    belegt.set(TKWGrid<TKWKurs*>::Zelle(nr, slot));
        for (std::size_t j = 0; j < s->optwahlen.size(); ++j) {
            const TKWKursWahl* w = s->optwahlen[j];
            if (w->Kurs() || w->SportWunschRelevant())
                return false;
            p.grenzen.push_back(static_cast<int>(p.kandidaten.size()));
            for (std::size_t i = 0; i < w->pmkurse.size(); ++i) {
                TKWKurs* k = w->pmkurse[i];
                if (!k)
                    return false;
                m_paare.emplace_back(k, static_cast<int>(j));
                if (!w->KursPasstSchnell(k) || !w->GroesseOK(k))
                    continue;
                Kandidat c;
                c.nr = static_cast<int>(i);
                for (int b = 1; b <= 2; ++b)
                    if (const TKWLeiste* l = k->GetLeiste(b))
                        w->PruefZellen(l, Nummern(l), c.pruef);
                w->BelegteZellen(k, c.belegt);
                if ((c.belegt & ~c.pruef).any())
                    return false;
                if ((c.pruef & belegt).any())
                    continue;
                c.wert = w->KursBewertung(k, 1);
                p.kandidaten.push_back(c);
            }
        }
        p.grenzen.push_back(static_cast<int>(p.kandidaten.size()));
    } catch (const ERangeError&) {
        return false;
    } catch (const EIntOverflow&) {
        return false;
    }
    // One course a candidate of two choices: the choices meet in its size.
    std::sort(m_paare.begin(), m_paare.end());
    for (std::size_t i = 1; i < m_paare.size(); ++i)
        if (m_paare[i].first == m_paare[i - 1].first && m_paare[i].second != m_paare[i - 1].second)
            return false;
    quint64 h = p.grenzen.size();
    for (int g : p.grenzen)
        h = mische(h, static_cast<quint64>(g));
    for (const Kandidat& c : p.kandidaten)
        h = mische(mische(mische(h, zellenHash(c.pruef)), zellenHash(c.belegt)), static_cast<quint64>(c.wert));
    p.hash = h;
    return true;
}

TKWVerteiler::Ergebnis TKWVerteiler::Zaehle(Stand& st)
{
    if (st.hatErgebnis && st.profil == st.gezaehlt) {
        ++uebernommen;
    } else {
        const std::size_t maske = m_teilen.size() - 1;
        int gleich = -1;
        for (std::size_t i = st.profil.hash & maske; m_teilen[i].second >= 0; i = (i + 1) & maske) {
            const Stand& o = m_staende[static_cast<std::size_t>(m_teilen[i].second)];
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
            st.gezaehlt = st.profil;
            if (++m_marke == 0) {
                for (MemoEintrag& e : m_memo)
                    e.marke = 0;
                m_marke = 1;
            }
            m_memoBelegt = 0;
            st.ergebnis = st.gezaehlt.grenzen.size() <= 1 ? Ergebnis{1, 0} : ZaehleRek(st.gezaehlt, 0, TKWZellen());
        }
        st.hatErgebnis = true;
    }
    // Offer this count to the pupils after it in this call.
    const std::size_t maske = m_teilen.size() - 1;
    const int eigen = st.schueler->verteilIndex;
    std::size_t i = st.gezaehlt.hash & maske;
    for (; m_teilen[i].second >= 0; i = (i + 1) & maske)
        if (m_teilen[i].first == st.gezaehlt.hash)
            return st.ergebnis;
    m_teilen[i] = {st.gezaehlt.hash, eigen};
    return st.ergebnis;
}

TKWVerteiler::Ergebnis TKWVerteiler::ZaehleRek(const Profil& p, int j, const TKWZellen& m)
{
    const std::size_t a = static_cast<std::size_t>(p.grenzen[static_cast<std::size_t>(j)]);
    const std::size_t b = static_cast<std::size_t>(p.grenzen[static_cast<std::size_t>(j) + 1]);
    Ergebnis e;
    if (static_cast<std::size_t>(j) + 2 == p.grenzen.size()) {
        for (std::size_t i = a; i < b; ++i)
            if ((p.kandidaten[i].pruef & m).none()) {
                ++e.anz;
                e.summe += p.kandidaten[i].wert;
            }
        return e;
    }
    if (m_memo.empty())
        m_memo.resize(4096);
    const std::size_t maske = m_memo.size() - 1;
    const quint64 h = mische(zellenHash(m), static_cast<quint64>(j));
    std::size_t pos = h & maske;
    for (; m_memo[pos].marke == m_marke; pos = (pos + 1) & maske)
        if (m_memo[pos].j == j && m_memo[pos].m == m)
            return m_memo[pos].e;
    m_kw.Pending();
    bool zuViele = false;
    for (std::size_t i = a; i < b; ++i) {
        const Kandidat& c = p.kandidaten[i];
        if ((c.pruef & m).any())
            continue;
        const Ergebnis r = ZaehleRek(p, j + 1, m | c.belegt);
        e.anz += r.anz;
        e.summe += r.summe + c.wert * r.anz;
        if (e.anz >= KZuViele || r.anz >= KZuViele)
            zuViele = true;
        if (zuViele)
            e = {KZuViele, 0};
    }
    // The table may have been filled up below: then it starts afresh.
    if (2 * (m_memoBelegt + 1) > m_memo.size()) {
        m_memo.assign(m_memo.size() * 2, MemoEintrag());
        m_marke = 1;
        m_memoBelegt = 0;
    }
    const std::size_t neu = m_memo.size() - 1;
    pos = h & neu;
    while (m_memo[pos].marke == m_marke)
        pos = (pos + 1) & neu;
    m_memo[pos] = {m_marke, j, m, e};
    ++m_memoBelegt;
    return e;
}

bool TKWVerteiler::SetzeBeste(TKWSchueler* s, const Profil& p)
{
    const std::size_t n = s->optwahlen.size();
    m_platz.assign(p.kandidaten.size(), 0);
    m_wert.assign(p.kandidaten.size(), 0);
    m_schranke.assign(n + 1, 0);
    m_wahl.assign(n, -1);
    m_besteWahl.assign(n, -1);
    for (std::size_t j = n; j-- > 0;) {
        const TKWKursWahl* w = s->optwahlen[j];
        bool eine = false;
        int hoechst = 0;
        for (int i = p.grenzen[j]; i < p.grenzen[j + 1]; ++i) {
            const std::size_t u = static_cast<std::size_t>(i);
            const TKWKurs* k = w->pmkurse[static_cast<std::size_t>(p.kandidaten[u].nr)];
            if (!w->GroesseOK(k))
                continue;
            m_platz[u] = 1;
            m_wert[u] = w->KursBewertung(k, 1);
            if (!eine || m_wert[u] > hoechst)
                hoechst = m_wert[u];
            eine = true;
        }
        if (!eine)
            return false;
        m_schranke[j] = m_schranke[j + 1] + hoechst;
    }
    m_beste = -2147483647;
    m_gefunden = false;
    SucheRek(s, p, 0, TKWZellen(), 0);
    if (!m_gefunden)
        return false;
    for (std::size_t j = 0; j < n; ++j) {
        TKWKursWahl* w = s->optwahlen[j];
        w->SetKurs(w->pmkurse[static_cast<std::size_t>(p.kandidaten[static_cast<std::size_t>(m_besteWahl[j])].nr)]);
    }
    return true;
}

void TKWVerteiler::SucheRek(TKWSchueler* s, const Profil& p, int j, const TKWZellen& m, qint64 teil)
{
    m_kw.Pending();
    const std::size_t uj = static_cast<std::size_t>(j);
    if (uj == s->optwahlen.size()) {
        if (teil > m_beste) {
            m_beste = teil;
            m_besteWahl = m_wahl;
            m_gefunden = true;
        }
        return;
    }
    for (int i = p.grenzen[uj]; i < p.grenzen[uj + 1]; ++i) {
        if (teil + m_schranke[uj] <= m_beste)
            return;
        const std::size_t u = static_cast<std::size_t>(i);
        if (!m_platz[u])
            continue;
        const Kandidat& c = p.kandidaten[u];
        if ((c.pruef & m).any())
            continue;
        m_wahl[uj] = i;
        SucheRek(s, p, j + 1, m | c.belegt, teil + m_wert[u]);
    }
}

std::pair<int, int> TKWVerteiler::VerteileSchueler(int grenze)
{
    Beginne();
    if (grenze == -1)
        grenze = m_kw.optschueler.Count();
    int unerfuellt = 0;
    if (m_kw.optschueler.isEmpty())
        return {0, 0};
    for (TKWSchueler* s : m_kw.optschueler) {
        Stand& st = StandVon(s);
        st.schrittweise = !BaueProfil(s, st.profil);
        if (st.schrittweise) {
            m_kw.ZaehleKombinationen(s);
        } else {
            const Ergebnis e = Zaehle(st);
            if (e.anz >= KZuViele)
                throw EIntOverflow();
            s->anzMoegl = static_cast<int>(e.anz);
            s->alleMoeglWertung = e.summe;
            for (TKWKursWahl* w : s->optwahlen)
                w->moeglKurse.clear();
        }
        if (s->anzMoegl == 0 && ++unerfuellt > grenze)
            return {unerfuellt, 0};
    }
    m_kw.SortiereNachMoegl();
    const int n = m_kw.optschueler.Count();
    for (int i = 0; i < n; ++i) {
        TKWSchueler* s = m_kw.optschueler[i];
        if (s->anzMoegl > 0) {
            const Stand& st = StandVon(s);
            const bool gesetzt = st.schrittweise ? m_kw.SetzeBesteKombination(s) : SetzeBeste(s, st.profil);
            if (!gesetzt)
                ++unerfuellt;
        }
        if (unerfuellt > grenze && i < n - 1)
            return {unerfuellt, 0};
    }
    int summe = 0;
    for (TKWSchueler* s : m_kw.optschueler)
        summe = checkedAdd(summe, m_kw.SchuelerWertung(s));
    return {unerfuellt, summe};
}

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

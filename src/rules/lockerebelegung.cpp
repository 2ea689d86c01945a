#include "rules/lockerebelegung.h"

#include "rules/checkschueler.h"
#include "rules/listofkurslists.h"
#include "rules/regelhilfen.h"

#include <algorithm>

namespace orvik {

namespace {
// course sets one search looks at before it gives up proving anything
constexpr int MaxKursmengen = 4096;

bool zaehltInListen(const TCheckKurs* k)
{
    return k->funktion != wfSportTheorie && k->v && k->v->verwend != vwNichtAnrechenbar;
}

// a mark 0 (given) covers its half-year but asks for a course in the next
bool nullNote(const TCheckKurs* k)
{
    return !k->Null && k->note() == 0;
}

std::unique_ptr<TCheckKurs> vertreter(const TCheckKurs* k, int position, TValenz* val)
{
    auto c = std::make_unique<TCheckKurs>(nullptr, k->ID, k->kuerzel, k->fach);
    c->sem = k->sem;
    c->art = k->art;
    c->funktion = k->funktion;
    c->vnote = k->vnote;
    c->Null = k->Null;
    c->lk = k->lk;
    c->typ = k->typ;
    c->blockvorgabe = k->blockvorgabe;
    c->wahlfach = k->wahlfach;
    c->FStunden = k->FStunden;
    c->VorKurs = k->VorKurs;
    c->Abschluss = k->Abschluss;
    c->Wiederholung = k->Wiederholung;
    c->FEpochalEPh = k->FEpochalEPh;
    c->FTypFilter = k->FTypFilter;
    c->FKursEingetragen = k->FKursEingetragen;
    c->ordnung = position;
    c->v = val;
    return c;
}
} // namespace

TLockereBelegung::TLockereBelegung() : m_proHalbjahr(5), m_bedarf(5, 0) {}

TLockereBelegung::~TLockereBelegung() = default;

void TLockereBelegung::Vergessen()
{
    m_fuer.clear();
    m_vertreter.clear();
    m_kurse.Clear();
    m_hatZeugen = false;
    m_zeuge.clear();
}

bool TLockereBelegung::Vorbereiten(TCheckSchueler& s)
{
    const TFreeList<TCheckKurs>& alle = s.AlleKurse();
    bool gleich = &s == m_schueler && int(m_fuer.size()) == alle.Count();
    for (int j = 0; gleich && j < alle.Count(); ++j)
        gleich = m_fuer[std::size_t(j)] == alle[j];
    if (gleich)
        return m_gruppierbar;
    Vergessen();
    m_schueler = &s;
    std::vector<const TValenz*> valenzen;
    for (int j = 0; j < alle.Count(); ++j) {
        const TCheckKurs* k = alle[j];
        m_fuer.push_back(k);
        std::vector<std::unique_ptr<TCheckKurs>> vs;
        for (TValenz* val : k->valenzen) {
            vs.push_back(vertreter(k, j, val));
            valenzen.push_back(val);
        }
        vs.push_back(vertreter(k, j, k->v));
        if (k->v)
            valenzen.push_back(k->v);
        m_vertreter.push_back(std::move(vs));
    }
    m_gruppierbar = true;
    for (std::size_t a = 0; a < valenzen.size() && m_gruppierbar; ++a)
        for (std::size_t b = a + 1; b < valenzen.size() && m_gruppierbar; ++b) {
            const TValenz* x = valenzen[a];
            const TValenz* y = valenzen[b];
            if (regeln::gleichOhneGrossschreibung(x->fach, y->fach))
                m_gruppierbar = x->fach == y->fach && x->kategorie == y->kategorie && x->aufgabenfeld == y->aufgabenfeld;
        }
    return m_gruppierbar;
}

void TLockereBelegung::Aufbauen(int frei)
{
    m_kurse.Clear();
    for (std::size_t j = 0; j < m_fuer.size(); ++j) {
        const TCheckKurs* k = m_fuer[j];
        std::vector<std::unique_ptr<TCheckKurs>>& vs = m_vertreter[j];
        if (int(j) < frei || k->valenzen.isEmpty()) {
            TCheckKurs* c = vs.back().get();
            c->v = k->v;
            if (zaehltInListen(c))
                m_kurse.Add(c);
            continue;
        }
        for (std::size_t i = 0; i + 1 < vs.size(); ++i)
            if (zaehltInListen(vs[i].get()))
                m_kurse.Add(vs[i].get());
    }
}

bool TLockereBelegung::ZeugeGilt(int frei) const
{
    if (!m_hatZeugen)
        return false;
    for (const auto& [j, val] : m_zeuge) {
        const TCheckKurs* k = m_fuer[std::size_t(j)];
        if (k->valenzen.isEmpty())
            continue;
        // A fixed course must have exactly the valence the witness chose; for an open one it is
        // enough that this valence is still among its own.
        if (j < frei ? k->v != val : k->valenzen.IndexOf(val) < 0)
            return false;
    }
    return true;
}

void TLockereBelegung::StarteWalk(bool mitMarken)
{
    m_mitMarken = mitMarken;
    m_unvollstaendig = false;
    m_wahl.clear();
}

void TLockereBelegung::NeuerLauf()
{
    m_anzahl.clear();
    m_position = 0;
    m_laufZeuge.clear();
}

bool TLockereBelegung::NaechsteWahl()
{
    // Counts like an odometer whose last search turns fastest. With counts {2, 3} and choices {0,
    // 2} the last place is exhausted and dropped, the first becomes 1, and the next run starts its
    // second search at 0 again. Without marks no counts are recorded, so the walk ends after one
    // run.
    m_wahl.resize(m_anzahl.size());
    while (!m_wahl.empty() && m_wahl.back() + 1 >= m_anzahl[m_wahl.size() - 1])
        m_wahl.pop_back();
    if (m_wahl.empty())
        return false;
    ++m_wahl.back();
    return true;
}

void TLockereBelegung::MerkeZeugen()
{
    m_zeuge = m_laufZeuge;
    m_hatZeugen = true;
}

bool TLockereBelegung::Suche(const TFachList& faecher, const std::vector<int>& gruppen,
                             std::initializer_list<int> halbjahre, int limit, bool nurLK, bool markieren)
{
    m_optionen.clear();
    m_gefunden = 0;
    m_abbrechen = false;
    m_limit = limit;
    std::fill(m_bedarf.begin(), m_bedarf.end(), 0);
    for (int h : halbjahre)
        if (h >= 1 && h <= 4)
            ++m_bedarf[std::size_t(h)];
    // Each group is searched separately, so a course set never mixes courses of two groups.
    for (int g : gruppen) {
        for (auto& kl : m_proHalbjahr)
            kl.clear();
        for (TCheckKurs* k : *faecher.GetKursListe(g)) {
            if (k->Benutzt || (k->Null && k->sem == 4) || (nurLK && !k->lk) || k->sem < 1 || k->sem > 4
                || (k->sem == 4 && nullNote(k)))
                continue;
            m_proHalbjahr[std::size_t(k->sem)].push_back(k);
        }
        m_gewaehlt.clear();
        SucheHalbjahr(1, 0, 0, 0);
        if (m_abbrechen)
            break;
    }
    if (!m_mitMarken)
        return m_gefunden > 0;
    // the choices of this call: the course sets kept, then finding nothing
    const int anzahl = int(m_optionen.size()) + 1;
    if (m_position >= m_wahl.size())
        m_wahl.push_back(0);
    const int w = m_wahl[m_position++];
    m_anzahl.push_back(anzahl);
    // With two sets kept, anzahl is 3: w 0 and 1 select a set, 2 reports nothing found. With no
    // set kept, 0 already means nothing found.
    if (w >= anzahl - 1)
        return false;
    const Wahl& gewaehlt = m_optionen[std::size_t(w)];
    if (markieren)
        Markiere(gewaehlt);
    for (const TCheckKurs* k : gewaehlt.vertreter)
        m_laufZeuge.emplace_back(k->ordnung, k->v);
    return true;
}

void TLockereBelegung::SucheHalbjahr(int h, int uebertrag, std::size_t ab, int gewaehltHier)
{
    if (m_abbrechen)
        return;
    if (h > 4) {
        NimmAuf();
        return;
    }
    // One course required in half-year 2 and one mark 0 chosen in half-year 1 make 2 here; a
    // requirement of 0 passes on without choosing.
    const int bedarf = m_bedarf[std::size_t(h)] + uebertrag;
    if (gewaehltHier == bedarf) {
        int nullen = 0;
        for (std::size_t i = m_gewaehlt.size() - std::size_t(bedarf); i < m_gewaehlt.size(); ++i)
            nullen += nullNote(m_gewaehlt[i]) ? 1 : 0;
        SucheHalbjahr(h + 1, nullen, 0, 0);
        return;
    }
    const std::vector<TCheckKurs*>& kl = m_proHalbjahr[std::size_t(h)];
    // Ascending indexes give each combination once, and the bound stops as soon as too few courses
    // remain to fill the requirement.
    for (std::size_t i = ab; i + std::size_t(bedarf - gewaehltHier) <= kl.size() && !m_abbrechen; ++i) {
        m_gewaehlt.push_back(kl[i]);
        SucheHalbjahr(h, uebertrag, i + 1, gewaehltHier + 1);
        m_gewaehlt.pop_back();
    }
}

// A chosen set passes the rules of the search in some order: competence
// courses within the limit; after the first course, polyvalent ones only
// while fewer than its weight were taken, so at most one, or at most the
// weight of some course of the set.
void TLockereBelegung::NimmAuf()
{
    int komp = 0, poly = 0, gewicht = 0;
    for (const TCheckKurs* k : m_gewaehlt) {
        komp += k->v->verwend == vwKompetenz ? 1 : 0;
        poly += k->v->verwend == vwPolyvalent ? 1 : 0;
        gewicht = std::max(gewicht, TCheckSchueler::KernfachGewicht(k));
    }
    if (komp > m_limit || (poly > 1 && poly > gewicht))
        return;
    // Sets dropped below as supersets count too, so the limit bounds the work and not the number
    // of choices kept.
    if (++m_gefunden > MaxKursmengen) {
        m_unvollstaendig = true;
        m_abbrechen = true;
        return;
    }
    if (!m_mitMarken) {
        m_abbrechen = true;
        return;
    }
    Wahl neu;
    for (const TCheckKurs* k : m_gewaehlt)
        neu.kurse.push_back(k->ordnung);
    std::sort(neu.kurse.begin(), neu.kurse.end());
    neu.kurse.erase(std::unique(neu.kurse.begin(), neu.kurse.end()), neu.kurse.end());
    // With {2, 5} kept, a new {2, 5, 7} is dropped here; a new {5} would instead remove {2, 5}
    // below.
    for (const Wahl& alt : m_optionen)
        if (std::includes(neu.kurse.begin(), neu.kurse.end(), alt.kurse.begin(), alt.kurse.end()))
            return;
    m_optionen.erase(std::remove_if(m_optionen.begin(), m_optionen.end(),
                                    [&](const Wahl& alt) {
                                        return std::includes(alt.kurse.begin(), alt.kurse.end(), neu.kurse.begin(),
                                                             neu.kurse.end());
                                    }),
                     m_optionen.end());
    neu.vertreter = m_gewaehlt;
    m_optionen.push_back(std::move(neu));
}

void TLockereBelegung::Markiere(const Wahl& w)
{
    for (int j : w.kurse)
        for (auto& c : m_vertreter[std::size_t(j)])
            c->Benutzt = true;
}

} // namespace orvik

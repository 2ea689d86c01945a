/*
 * Groups courses under text keys that the derived classes read from a course's valence in use,
 * with a linear search for each lookup. AddKurs finds or creates the entry for a key, while Clear
 * and Erase move emptied lists into a store from which AddKurs draws first. Indexes follow the
 * order of the entries, so Erase shifts the later ones down.
 */
#include "rules/listofkurslists.h"

#include "rules/checkkurs.h"
#include "rules/regelhilfen.h"

namespace orvik {

int TListOfKursLists::IndexOf(const QString& key) const
{
    // exact comparison first: keys usually share their spelling
    for (std::size_t i = 0; i < m_eintraege.size(); ++i) {
        if (regeln::gleicheZeichen(m_eintraege[i].key, key))
            return static_cast<int>(i);
    }
    // Reached only when no key matched exactly: "De" then joins an entry created as "DE", which
    // keeps its first spelling.
    for (std::size_t i = 0; i < m_eintraege.size(); ++i) {
        if (regeln::gleichOhneGrossschreibung(m_eintraege[i].key, key))
            return static_cast<int>(i);
    }
    return -1;
}

void TListOfKursLists::AddKurs(TCheckKurs* k)
{
    const QString& key = KeyOf(k);
    int i = IndexOf(key);
    if (i < 0) {
        std::unique_ptr<TKursListe> liste;
        if (!m_vorrat.empty()) {
            liste = std::move(m_vorrat.back());
            m_vorrat.pop_back();
        } else {
            liste = std::make_unique<TKursListe>();
        }
        m_eintraege.push_back({key, std::move(liste)});
        i = Count() - 1;
    }
    m_eintraege[static_cast<std::size_t>(i)].liste->Add(k);
}

void TListOfKursLists::Clear()
{
    for (auto& e : m_eintraege) {
        e.liste->Clear();
        m_vorrat.push_back(std::move(e.liste));
    }
    m_eintraege.clear();
}

void TListOfKursLists::Erase(int index)
{
    auto& e = m_eintraege[static_cast<std::size_t>(index)];
    e.liste->Clear();
    m_vorrat.push_back(std::move(e.liste));
    m_eintraege.erase(m_eintraege.begin() + index);
}

TKursListe* TFachList::FindFach(const QString& f) const
{
    const int i = IndexOf(f);
    return i < 0 ? nullptr : GetKursListe(i);
}

const QString& TFachList::GetAufgabenfeld(int index) const
{
    // AddKurs creates an entry together with its first course, and that course answers for the
    // whole group.
    return GetKursListe(index)->GetItem(0)->v->aufgabenfeld;
}

FachKategorien TFachList::GetKategorie(int index) const
{
    return GetKursListe(index)->GetItem(0)->v->kategorie;
}

const QString& TFachList::KeyOf(const TCheckKurs* k) const
{
    return k->v->fach;
}

const QString& TThemenList::KeyOf(const TCheckKurs* k) const
{
    return k->v->thema;
}

} // namespace orvik

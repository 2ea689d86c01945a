/*
 * Declares the lists of courses, pupils, bars, teachers, choices and valences. The sorted ones
 * share re-sorting and plain appending through TKWSortedList and bring their own Compare. After
 * SortBy or Append the items may stand in another order than Compare's; the lookups still work
 * because they scan the whole list.
 */
#pragma once

#include "planner/kwbasics.h"
#include "planner/kwvalenz.h"
#include "platform/util/sortedlist.h"

#include <algorithm>

namespace orvik {

// Shared by the planner's sorted lists: a stable re-sort by any order, which
// the optimisers use on their working lists.
template <typename T>
class TKWSortedList : public TSortedList<T> {
public:
    explicit TKWSortedList(bool owns) : TSortedList<T>(owns) {}

    template <typename Less>
    void SortBy(Less less)
    {
        auto& v = this->items();
        // Items that less treats as equal keep their previous order, so sorts can be chained:
        // first by the minor criterion, then by the major one. less must be a strict ordering and
        // return false for equal items.
        std::stable_sort(v.begin(), v.end(), less);
    }
    // Appends without regard to the order.
    void Append(T* item) { this->items().push_back(item); }
    bool Contains(const T* item) const { return this->IndexOf(item) >= 0; }
};

// Sorted by SortKey and kuerzel. Changing either field does not move a course that is already in
// the list.
class TKWKursliste : public TKWSortedList<TKWKurs> {
public:
    explicit TKWKursliste(bool owns);
    ~TKWKursliste() override;
    int Compare(const TKWKurs* a, const TKWKurs* b) const override;
    TKWKurs* FindKurs(const QString& kuerzel) const;
};

class TKWSchuelerListe : public TKWSortedList<TKWSchueler> {
public:
    explicit TKWSchuelerListe(bool owns);
    ~TKWSchuelerListe() override;
    int Compare(const TKWSchueler* a, const TKWSchueler* b) const override;
    TKWSchueler* FindSchueler(const QString& schuelernr) const;
};

// Sorted by stage, then number. The two methods returning TKWLeistenNrSet drop the stage, so their
// callers must know which half-years they mean.
class TKWLeistenListe : public TKWSortedList<TKWLeiste> {
public:
    explicit TKWLeistenListe(bool owns);
    ~TKWLeistenListe() override;
    int Compare(const TKWLeiste* a, const TKWLeiste* b) const override;
    TKWLeiste* FindLeiste(const QString& kuerzel) const;
    TKWLeiste* FindLeisteJahrgNummer(TJahrgangsstufe jahrg, int nummer) const;
    int CountLeisten(OptGruppen gruppe, int ojs) const;
    TKWLeistenNrSet FindUnterLeisten(const QString& kuerzel) const;
    TKWLeistenNrSet FindVerbLeisten(const TKWLeiste* leiste) const;
};

class TKWLehrerListe : public TKWSortedList<TKWLehrer> {
public:
    explicit TKWLehrerListe(bool owns);
    ~TKWLehrerListe() override;
    int Compare(const TKWLehrer* a, const TKWLehrer* b) const override;
    TKWLehrer* FindLehrer(const QString& kuerzel) const;
};

// Only SortKey decides the order; choices with equal keys tie, and id is not consulted.
class TKWKurswahlenListe : public TKWSortedList<TKWKursWahl> {
public:
    explicit TKWKurswahlenListe(bool owns);
    ~TKWKurswahlenListe() override;
    int Compare(const TKWKursWahl* a, const TKWKursWahl* b) const override;
    TKWKursWahl* FindKurswahl(int id) const;
    TKWKursWahl* FindWahlVonSchueler(const TKWSchueler* schueler) const;
};

// Unsorted, unlike the other lists here, so it needs no Compare.
class TKWValenzenListe : public TFreeList<TKWValenz> {
public:
    TKWValenzenListe();
    ~TKWValenzenListe() override;
    TKWValenz* FindValenz(const QString& fach) const;
};

} // namespace orvik

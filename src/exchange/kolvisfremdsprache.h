#pragma once

// The foreign languages a pupil of an exchange file has learned so far,
// derived from the enrolments of the pupil's year-data records: one
// language per subject, with one enrolment per year level.

#include "domain/kolvistypes.h"
#include "exchange/txmlschueler.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace orvik {

// One year level of a language.
struct TFremdsprachenBelegung
{
    int Jahrgang = 0;
    TFremdsprachenTyp Typ = fstNichtZutreffend;
    QVariant Note;   // null, or the integer grade
    TBelegungsArt Belegungsart = baPflicht;
};

// An owning list of enrolments, kept sorted by year level (ascending).
class TFremdsprachenBelegungenListe
{
public:
    int Count() const { return int(m_items.size()); }
    TFremdsprachenBelegung* GetItem(int i) const { return m_items[size_t(i)].get(); }
    TFremdsprachenBelegung* First() const { return m_items.empty() ? nullptr : m_items.front().get(); }
    TFremdsprachenBelegung* Last() const { return m_items.empty() ? nullptr : m_items.back().get(); }
    // The first enrolment with that year level, or null.
    TFremdsprachenBelegung* Find(int AJahrgang) const;
    // Takes the item over and sorts the list again.
    TFremdsprachenBelegung* Add(std::unique_ptr<TFremdsprachenBelegung> item);

private:
    std::vector<std::unique_ptr<TFremdsprachenBelegung>> m_items;
};

class TKolViSFremdsprache
{
public:
    QString Fach;
    QString Kennzahl;
    int Von = 0;
    int Bis = 0;
    TFremdsprachenBelegungenListe Belegungen;

    // -1: the last enrolment; otherwise that year level's; null when none.
    TFremdsprachenBelegung* GetBelegung(int AJahrgang) const;
    // GetBelegung, else the last enrolment.
    TFremdsprachenBelegung* GetBelegungLast(int AJahrgang) const;
    TBelegungsArt GetBelegungsArt(int AJahrgang) const;
    TFremdsprachenTyp GetTyp(int AJahrgang) const;
    QVariant GetNote(int AJahrgang) const;
};

// The languages of one pupil, in order of their first appearance.
class TFremdsprachenListe
{
public:
    int Count() const { return int(m_items.size()); }
    TKolViSFremdsprache* GetItem(int i) const { return m_items[size_t(i)].get(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // Adds the languages of a pupil element (which must be given).
    void GeneriereFSDaten(const TXMLSchueler& AXMLSchueler);
    // The first language whose subject equals the enrolment's subject text,
    // without regard to case; null when the enrolment has none.
    TKolViSFremdsprache* FindForBel(const TXMLBelegung& ABelegung) const;

private:
    std::vector<std::unique_ptr<TKolViSFremdsprache>> m_items;
};

} // namespace orvik

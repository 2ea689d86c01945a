#pragma once

// The foreign languages of one pupil of an exchange file, derived from the
// enrolments of its year data: one language per subject with its year
// levels, and per year level the kind, the language position and the grade.

#include "domain/kolvistypes.h"
#include "exchange/txmlschueler.h"
#include "platform/util/freelist.h"

#include <QString>
#include <QVariant>

namespace orvik {

class TFremdsprachenBelegung {
public:
    int Jahrgang = 0;
    TFremdsprachenTyp Typ = fstNichtZutreffend;
    QVariant Note;   // null, or the integer grade
    TBelegungsArt Belegungsart = baPflicht;
};

// Object lists that own their items; Remove and SetItem free the item
// they drop.
template <typename T>
class TKolViSObjektListe : public TFreeList<T> {
public:
    T* GetItem(int index) const { return this->Items(index); }
    void SetItem(int index, T* item)
    {
        T* alt = this->items().at(std::size_t(index));
        this->items()[std::size_t(index)] = item;
        if (alt != item)
            delete alt;
    }
    int Remove(T* item)
    {
        const int i = this->IndexOf(item);
        if (i >= 0)
            this->Erase(i);
        return i;
    }
};

class TFremdsprachenBelegungenListe : public TKolViSObjektListe<TFremdsprachenBelegung> {
public:
    // The first enrolment of that year level, or null.
    TFremdsprachenBelegung* Find(int AJahrgang) const;
    // Ascending by year level, equal levels in their order.
    void Sortiere();
};

class TKolViSFremdsprache {
public:
    QString Fach;
    QString Kennzahl;
    int Von = 0;
    int Bis = 0;
    TFremdsprachenBelegungenListe Belegungen;

    // -1: the last enrolment (highest year level); null when none.
    TFremdsprachenBelegung* GetBelegung(int AJahrgang) const;
    // GetBelegung, else the last enrolment.
    TFremdsprachenBelegung* GetBelegungLast(int AJahrgang) const;
    TBelegungsArt GetBelegungsArt(int AJahrgang) const;
    TFremdsprachenTyp GetTyp(int AJahrgang) const;
    // No fallback to the last enrolment except for -1.
    QVariant GetNote(int AJahrgang) const;
};

class TFremdsprachenListe : public TKolViSObjektListe<TKolViSFremdsprache> {
public:
    // Adds the languages of the pupil element (which must be given).
    void GeneriereFSDaten(const TXMLSchueler& AXMLSchueler);
    // The first language whose Fach equals the element's "fach" text,
    // ignoring case; null without "fach" or match.
    TKolViSFremdsprache* FindForBel(const TXMLBelegung& ABelegung) const;

private:
    void nimmAuf(const TXMLBelegung& b, int stufe);
};

} // namespace orvik

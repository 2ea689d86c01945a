#pragma once

#include <QHash>
#include <QString>

namespace orvik {

class Dataset;
class TKW;
class TKWKurs;
class TKWKursWahl;
class TKWLeiste;
class TKWSchueler;
class TKWValenzenListe;

// Reads the current row of a year-group dataset into a planner object.
// Abbreviations that name no bar, course or teacher of the model give none.
class TKWLeser {
public:
    // kategorien: subject abbreviation -> its category (faecher.Kategorie).
    explicit TKWLeser(const QHash<QString, int>& kategorien) : m_kategorien(kategorien) {}

    // Without the hours; the callers take them from the row themselves.
    void Leiste(const Dataset& d, TKWLeiste& l) const;
    // Without the valences (see Valenz) and without bars.
    void Kurs(const Dataset& d, TKW& kw, TKWKurs& k) const;
    // Appends one valence from a valenzen row.
    void Valenz(const Dataset& d, TKWValenzenListe& liste) const;
    void Schueler(const Dataset& d, TKWSchueler& s) const;
    // Without the course; keeps the sport half-year count of the pupil right
    // when the choice is already in its pupil's list.
    void Kurswahl(const Dataset& d, TKW& kw, TKWKursWahl& w) const;

    bool istSport(const QString& fach) const;

private:
    const QHash<QString, int>& m_kategorien;
};

} // namespace orvik

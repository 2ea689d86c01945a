#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>

namespace orvik {

class TAbiQuery;

// The five queries of the grade overview of one class of the introductory
// phase and one of its half-years: the subject columns of the class
// teaching and of the course teaching, the pupils, and the grades of both.
// The class is bound as a value; the grade and range columns of the
// half-year are chosen from fixed names.
class TKlassenUebersAbfragen : public QObject {
    Q_OBJECT
public:
    explicit TKlassenUebersAbfragen(const QSqlDatabase& db, QObject* parent = nullptr);

    // (SortKey, Fach) of leistg11, by SortKey
    TAbiQuery* KlSpalten;
    // (Fach, Art, SortKey) of the sld rows of the introductory phase, by SortKey
    TAbiQuery* KursSpalten;
    // the pupils by Nachname, Vorname, Geburtsdatum, with their behaviour
    // short forms and absences of both half-years
    TAbiQuery* Pers;
    // (SchuelerNr, Fach, Leistung) of leistg11
    TAbiQuery* Klasse;
    // (SchuelerNr, Fach, Art, Leistung) of the sld rows of the introductory phase
    TAbiQuery* Kurs;

    // Sets the macros and values of all five for class and half-year
    // (1 or 2; another half-year raises) and opens them.
    void Oeffnen(const QString& klasse, int hj);
    void Schliessen();
};

} // namespace orvik

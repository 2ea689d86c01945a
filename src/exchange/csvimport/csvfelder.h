#pragma once

// The 55 target fields of the CSV pupil import, by position, and the value
// fields whose values go through a value list.

#include <QList>
#include <QString>
#include <QStringList>

namespace orvik {

constexpr int CSVFeldAnzahl = 55;

// "Schüler.Nachname" ... "Schüler.Sprache4"; empty outside 0..54.
QString CSVFeldName(int pos);
// Position of a field name, -1 when none.
int CSVFeldPosition(const QString& name);
// Positions 0, 1, 3 and 4.
bool CSVFeldPflicht(int pos);

// The twelve value-column names in order ("SchuelerGeschlecht_" ... "Ende_").
const QStringList& CSVWertSpalten();
// The value column of a position; empty for a plain field.
QString CSVWertSpalte(int pos);
bool CSVIstWertFeld(int pos);
// The eleven value positions in conversion order: 3, 9, 8, 36, 50, 25, 39, 51-54.
const QList<int>& CSVWertFeldReihenfolge();
// The positions sharing one value list with pos (pos alone when none).
QList<int> CSVGeteiltePositionen(int pos);

// The value lists and their sections of the assignment file.
enum TCSVWerteListe {
    wlGeschlecht, wlStaat, wlKonfession, wlVerantwGeschlecht, wlVerantwArt, wlSprachen, wlEmpfehlung
};
constexpr int CSVWerteListenAnzahl = 7;
// The list of a value position; -1 for a plain field.
int CSVWerteListeVon(int pos);
QString CSVWerteListeAbschnitt(int liste);
// The lists in the order the assignment file writes them.
const QList<int>& CSVWerteListenSpeicherfolge();

constexpr const char* CSVLeeresFeld = "LEERES__FELD";

} // namespace orvik

#pragma once

#include "domain/abitypes.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>

namespace orvik {

class TFehlerSammler;

// Writes one Abitur certificate date into the pupils of the year group,
// whatever the pupil filter.
class TZeugnisDatum {
public:
    // The choices of "Für welche Schüler soll das Zeugnisdatum überschrieben werden?".
    enum Auswahl { OhneZusatzpruefungen, MitZusatzpruefungen, AlleSchueler };

    struct Pruefung {
        int kennung;
        int mdlPruefungsArt; // mpaKeine when none is set
    };
    // An oral exam set in one of the written exam subjects of the
    // regulation (PLK1..PP3 under VOGO2002, pkP1..pkP4 after it).
    static bool HatZusatzpruefungen(GeltendeVOGO vogo, const QList<Pruefung>& pruefungen);

    // One transaction: pupils that fail are listed under "Zeugnisdatum
    // setzen" ("Schüler-Nr.", "Name", "Fehler"), the others written.
    // Returns the number of pupils written.
    static int Setze(const QSqlDatabase& db, Auswahl auswahl, const QDate& datum, TFehlerSammler& fehler);
};

} // namespace orvik

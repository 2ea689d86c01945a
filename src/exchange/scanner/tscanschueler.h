#pragma once

#include "domain/abitypes.h"
#include "exchange/scanner/tscanbelegung.h"

#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace orvik {

// A pupil's course choices as scanned from the choice sheet.
class TScanSchueler {
public:
    QString SchuelerNr; // the stored number once found
    QString Name;       // first name, blank, surname
    TSchwerpunkt Schwerpunkt = swpOhne;
    GeltendeVOGO VOGO = VOGO2016;
    std::vector<TScanBelegung> Belegungen;

    // Parses the scanned text (line breaks removed) and finds the pupil in
    // the year group's `schueler` on db; raises Exception with the first fault.
    static TScanSchueler CreateFromBarcode(const QString& ACode, const QSqlDatabase& db);
};

} // namespace orvik

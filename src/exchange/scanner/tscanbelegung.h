#pragma once

#include "domain/abitypes.h"

#include <QString>

namespace orvik {

// One scanned course choice: subject, course type, half-years, exam mark.
class TScanBelegung {
public:
    QString FachKuerzel;
    KursTypen Typ = ktGNiv2;
    SemesterSet Semester;
    PKennungen Kennung = pkOhne;

    // Three characters: two letters (their case gives the type) and one
    // lower-case hexadecimal digit (bit 8 half-year 1 ... bit 1 half-year 4).
    static TScanBelegung CreateFromBarcode(const QString& ACode, PKennungen APKennung);
};

} // namespace orvik

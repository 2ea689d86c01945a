#pragma once

#include "domain/abitypes.h"

#include <QString>

namespace orvik {

// Result of one evaluation of the pupil; copied whole.
struct TSchuelerOptErg
{
    int psblock1 = 0;
    int block1 = 0;
    int block2 = 0;
    int block3 = 0;
    int gesamtpunkte = 0;
    int KurseEingebracht = 0;
    double durchschnitt = 0.0;
    QString AbiZeugnisBemerkungen;
    AbiBedingungenSet ErfuellteBedingungen;
    LatinumArten latinum = lakein;
    bool graecum = false;
    bool hebraicum = false;
    QString InfoText;
    QString SchuelerNr;
};

} // namespace orvik

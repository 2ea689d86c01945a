#pragma once

#include "domain/abitypes.h"

#include <QString>

namespace orvik {

// The captions that follow the pupil's regulation: the title of the
// multiplied exam result and the three Abitur conditions (bit values 1, 2, 4).
struct TAbiBedingungsTexte {
    QString mehrfach;
    QString bedingung1;
    QString bedingung2;
    QString bedingung4;

    static TAbiBedingungsTexte fuer(GeltendeVOGO vogo);
};

} // namespace orvik

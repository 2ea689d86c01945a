#pragma once

#include "domain/abitypes.h"

#include <QColor>
#include <QPixmap>
#include <QVariant>

namespace orvik {

class Dataset;

// The regulation of the current pupil row; throws the regulation's error.
GeltendeVOGO KarteiVOGO(const Dataset& schueler);
// The entry year's last two digits differ from the year group's (a repeater).
bool KarteiWiederholer(const QVariant& eintrittsjahr, int jahrgang);
// Colours of the legend of the pupil list.
QColor KarteiBlau();
QColor KarteiOrange();
QColor KarteiRot();
// The pictures of the check panel: "warnung", "laecheln", "desktop",
// "neutral", "unsicher", "verlegen", "traurig", "ueberrascht".
QPixmap KarteiBild(const QString& name, int groesse);

} // namespace orvik

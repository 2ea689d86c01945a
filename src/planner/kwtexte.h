#pragma once

#include "domain/abitypes.h"

#include <QString>

namespace orvik {

// Key texts of a subject with mark and kind, e.g. SP(TH)[FP].
QString KursArtKurztext(KursArten art);
QString FachKennzArtText(const QString& fach, const QString& kennz, KursArten art);
QString FachAusText(const QString& text);
QString KennzAusText(const QString& text);
int KursArtAusText(const QString& text);
// base ^ exponent as exp(exponent * ln base).
double Potenz(double exponent, double basis);

} // namespace orvik

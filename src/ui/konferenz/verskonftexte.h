#pragma once

#include "domain/abitypes.h"

#include <QString>
#include <QStringList>

namespace orvik {

// The sentences of the promotion conference: Latinum, subjects taught only
// in the first half-year and the automatic certificate remark.
class TVersKonfTexte {
public:
    // "Kleine Latinum", "Latinum", "Große Latinum"; empty for lakein.
    static QString LatinumName(LatinumArten art);
    // The reasons' sentences for the Latinum with (plus) and without (minus)
    // promotion.
    static QStringList LatinumSaetze(LatinumArten plus, LatinumArten minus);
    // The plain sentence of one Latinum kind; empty for lakein.
    static QString LatinumSatz(LatinumArten art);
    // One line per subject (regulation 2002).
    static QString EpochalZeilen(const QStringList& faecher);
    // One sentence naming all subjects, the last joined by " und ".
    static QString EpochalSatz(const QStringList& faecher);
    // The lines of the automatic remark, empty parts left out.
    static QString Bemerkung(const QString& epochal, const QString& latinum, const QString& standard);
};

} // namespace orvik

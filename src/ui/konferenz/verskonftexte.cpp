/*
 * Composes the German sentences of the conference from enum values and subject lists; the
 * functions read no data and keep no state. LatinumSaetze builds on LatinumSatz and LatinumName,
 * both subject functions share one sentence ending, and Bemerkung joins finished parts into one
 * text.
 */
#include "ui/konferenz/verskonftexte.h"

namespace orvik {

namespace {
// Starts with a space because it is appended directly to a subject name.
const QString NurErstesHalbjahr = QStringLiteral(" wurde nur im 1. Halbjahr erteilt.");
}

QString TVersKonfTexte::LatinumName(LatinumArten art)
{
    switch (art) {
    case laklein: return QStringLiteral("Kleine Latinum");
    case lanormal: return QStringLiteral("Latinum");
    case lagross: return QStringLiteral("Große Latinum");
    default: return {};
    }
}

QString TVersKonfTexte::LatinumSatz(LatinumArten art)
{
    if (art == lakein)
        return {};
    return QStringLiteral("Dieses Zeugnis schließt den Nachweis über das %1 ein.").arg(LatinumName(art));
}

QStringList TVersKonfTexte::LatinumSaetze(LatinumArten plus, LatinumArten minus)
{
    QStringList s;
    // The same Latinum on both sides needs no condition, so one plain sentence is enough, or none
    // for lakein. With lanormal and lakein only the "bei Versetzung" sentence results.
    if (plus == minus) {
        if (plus != lakein)
            s << LatinumSatz(plus);
        return s;
    }
    if (plus != lakein)
        s << QStringLiteral("Dieses Zeugnis schließt bei Versetzung den Nachweis über das %1 ein.").arg(LatinumName(plus));
    if (minus != lakein)
        s << QStringLiteral("Dieses Zeugnis schließt bei Nicht-Versetzung den Nachweis über das %1 ein.").arg(LatinumName(minus));
    return s;
}

QString TVersKonfTexte::EpochalZeilen(const QStringList& faecher)
{
    QStringList zeilen;
    for (const QString& f : faecher)
        zeilen << QStringLiteral("Unterricht im Fach ") + f + NurErstesHalbjahr;
    return zeilen.join(u'\n');
}

QString TVersKonfTexte::EpochalSatz(const QStringList& faecher)
{
    if (faecher.isEmpty())
        return {};
    if (faecher.size() == 1)
        return QStringLiteral("Unterricht im Fach ") + faecher.first() + NurErstesHalbjahr;
    // Three subjects A, B, C become "A, B und C"; the cases of none and one are settled above.
    return QStringLiteral("Unterricht in den Fächern ") + faecher.mid(0, faecher.size() - 1).join(QStringLiteral(", "))
           + QStringLiteral(" und ") + faecher.last() + NurErstesHalbjahr;
}

QString TVersKonfTexte::Bemerkung(const QString& epochal, const QString& latinum, const QString& standard)
{
    QStringList zeilen;
    for (const QString& z : {epochal, latinum, standard})
        if (!z.isEmpty())
            zeilen << z;
    return zeilen.join(u'\n');
}

} // namespace orvik

/*
 * Formats an exam result with two-digit padding: 7.5 and 6 give "[07,50 / 06]" in German.
 */
#include "exchange/klausurnoten/tleistung.h"

#include <QLocale>

namespace orvik {

QString TLeistung::AsString() const
{
    QString klausur = QString::asprintf("%05.2f", Klausur);
    // asprintf writes a point whatever the locale.
    klausur.replace(QLatin1Char('.'), QLocale().decimalPoint());
    const QString abiBed = AbiBed ? QString::asprintf("%02.0f", *AbiBed) : QStringLiteral("--");
    return QStringLiteral("[%1 / %2]").arg(klausur, abiBed);
}

} // namespace orvik

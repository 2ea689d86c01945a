/*
 * Keeps a short list of exports as text in one info value per teacher. The export appends a number
 * and a time with add, and the import asks find for the time belonging to the number in a file.
 */
#include "exchange/markelo/markeloexportstamps.h"

#include <QStringList>

namespace orvik {

namespace {
// "number:time;number:time;…", newest last
QStringList entries(const QString& stored)
{
    return stored.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}
} // namespace

QString TMarkeloExportStamps::key(const QString& kuerzel)
{
    return QStringLiteral("MarkeloExport_") + kuerzel;
}

QString TMarkeloExportStamps::add(const QString& stored, qint64 number, qint64 serverTime)
{
    QStringList e = entries(stored);
    e << QStringLiteral("%1:%2").arg(number).arg(serverTime);
    // With eight entries stored, a ninth drops the oldest, and that export's file is no longer
    // recognised.
    while (e.size() > kKept)
        e.removeFirst();
    return e.join(QLatin1Char(';'));
}

std::optional<qint64> TMarkeloExportStamps::find(const QString& stored, qint64 number)
{
    // Zero is what SQLite reports for a file whose user_version was never set.
    if (number <= 0)
        return std::nullopt;
    for (const QString& entry : entries(stored)) {
        // From "17:1000;42:2000" the number 42 yields 2000. An entry that does not parse is passed
        // over.
        const QStringList p = entry.split(QLatin1Char(':'));
        bool okNumber = false;
        bool okTime = false;
        if (p.size() == 2 && p[0].toLongLong(&okNumber) == number && okNumber) {
            const qint64 t = p[1].toLongLong(&okTime);
            if (okTime)
                return t;
        }
    }
    return std::nullopt;
}

} // namespace orvik

/*
 * Replaces placeholders such as :fw1 in an SQL text with their values from a map. The function
 * walks the matches from left to right and copies the text between them. With a driver, its
 * formatValue writes the value; without one, literal() does.
 */
#include "datamodel/filter.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>

namespace orvik {

namespace {

// Without a driver: quotes and backslashes doubled, as the server reads them.
QString literal(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.metaType().id()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong: return v.toString();
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), FilterFormatSettings().DecimalSeparator);
    default: {
        QString s = v.toString();
        s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        s.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

} // namespace

QString FilterSQLMitWerten(const QString& sql, const QVariantMap& werte, const QSqlDriver* driver)
{
    // The greedy digits and \b take the whole number, so :fw12 is never read as :fw1 followed by a
    // 2.
    static const QRegularExpression name(QStringLiteral(":(fw\\d+)\\b"));
    QString out;
    qsizetype von = 0;
    for (auto it = name.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const auto w = werte.constFind(m.captured(1));
        // A name without a value stays as it is: von does not move, so the next copy carries the
        // placeholder along.
        if (w == werte.constEnd())
            continue;
        out += sql.mid(von, m.capturedStart() - von);
        if (driver) {
            QSqlField f(QString(), w->metaType());
            f.setValue(*w);
            out += driver->formatValue(f);
        } else {
            out += literal(*w);
        }
        von = m.capturedEnd();
    }
    return out + sql.mid(von);
}

} // namespace orvik

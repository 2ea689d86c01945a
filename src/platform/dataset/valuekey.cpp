/*
 * Turns field values into text keys for hashing and orders them for sorting. Both ways deal with
 * NULL first and then branch on the type id, sharing isIntegral() as the test for whole numbers.
 * part() writes one value as text, while compare() brings two values to a common type.
 */
#include "platform/dataset/valuekey.h"

#include <QDate>
#include <QDateTime>

namespace orvik {

bool ValueKey::isIntegral(int t)
{
    switch (t) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QString ValueKey::part(const QVariant& v, bool ci)
{
    // The control character keeps NULL apart from an empty text, whose key is empty.
    if (v.isNull())
        return QStringLiteral("\x01");
    const int t = v.typeId();
    if (t == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (isIntegral(t))
        return QString::number(v.toLongLong());
    // A whole double is written like an integer, so 5.0 gives "5"; others get 17 significant
    // digits, enough to keep different doubles apart.
    if (t == QMetaType::Double || t == QMetaType::Float) {
        const double d = v.toDouble();
        if (d == double(qlonglong(d)))
            return QString::number(qlonglong(d));
        return QString::number(d, 'g', 17);
    }
    if (t == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (t == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODateWithMs);
    const QString s = t == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
    return ci ? s.toCaseFolded() : s;
}

int ValueKey::compare(const QVariant& a, const QVariant& b, bool ci)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const int ta = a.typeId(), tb = b.typeId();
    const bool numA = isIntegral(ta) || ta == QMetaType::Double || ta == QMetaType::Bool || ta == QMetaType::Float;
    const bool numB = isIntegral(tb) || tb == QMetaType::Double || tb == QMetaType::Bool || tb == QMetaType::Float;
    if (numA && numB) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if ((ta == QMetaType::QDate || ta == QMetaType::QDateTime) && (tb == QMetaType::QDate || tb == QMetaType::QDateTime)) {
        // A plain date becomes midnight, so it equals a date-time of 00:00 on that day.
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Mixed types are compared as text: the number 10 against the text "9" gives -1, because '1'
    // sorts before '9'.
    const int c = QString::compare(a.toString(), b.toString(), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace orvik

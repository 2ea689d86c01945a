/*
 * Reads, converts, stores and formats the value of one dataset column. Reading goes through
 * value(), which picks either the value under validation or a slot in the buffer the dataset
 * offers. Writing goes through setValue(), which converts with coerce(), gives the validation
 * handler and the range check a chance to refuse, and then hands the result to the dataset. A
 * field keeps no row data itself apart from the value under validation; m_index addresses the rest
 * in the dataset's buffers. Text output goes through formatValue(), with or without a mask.
 */
#include "platform/dataset/field.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/datasetexception.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace orvik {

Field::Field(Dataset* dataset, const QString& name, Kind kind, QMetaType::Type type)
    : m_dataset(dataset), m_name(name), m_kind(kind), m_type(type)
{
}

// Yields an invalid (null) QVariant when there is no buffer, when m_index is still its initial -1,
// or when the buffer is shorter than the index.
QVariant Field::value() const
{
    if (m_validating)
        return m_proposed;
    const std::vector<QVariant>* buf = m_dataset->readBuffer();
    if (!buf || m_index < 0 || size_t(m_index) >= buf->size())
        return {};
    return (*buf)[size_t(m_index)];
}

bool Field::isNull() const { return value().isNull(); }

QString Field::asString() const
{
    const QVariant v = value();
    // Raw bytes are taken as UTF-8, the same reading that coerce() and formatValue() use.
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// The numeric readers give 0 for null or unconvertible values, so call isNull() where 0 and null
// must differ.
int Field::asInt() const { return value().toInt(); }
qlonglong Field::asLongLong() const { return value().toLongLong(); }
double Field::asDouble() const { return value().toDouble(); }

// Text gets its own rule because QVariant::toBool() takes nearly every non-empty text as true.
// Here " 2 " and "TRUE" are true, while "0", "" and "yes" are false.
bool Field::asBool() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QString s = v.toString().trimmed();
        bool ok = false;
        const long long n = s.toLongLong(&ok);
        if (ok)
            return n != 0;
        return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return v.toBool();
}

QDate Field::asDate() const
{
    const QVariant v = value();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

QDateTime Field::asDateTime() const { return value().toDateTime(); }

QVariant Field::oldValue() const
{
    const std::vector<QVariant>& old = m_dataset->m_oldBuffer;
    // An index of -1 becomes a huge size_t, fails the bounds test and falls through to value(),
    // which answers null.
    if (m_dataset->m_state == dsEdit && size_t(m_index) < old.size())
        return old[size_t(m_index)];
    if (m_dataset->m_state == dsInsert)
        return {};
    return value();
}

// The checks run from dataset state to field state to value, and each throws before the buffer is
// touched, so a refused write leaves the old value in place.
void Field::setValue(const QVariant& v)
{
    // Calculated and lookup fields can be written only while the dataset has set m_calcTarget. The
    // value goes straight into that row, without validation, range check or events.
    if (m_kind != Data) {
        if (!m_dataset->m_calcTarget)
            throw DatasetError(QStringLiteral("Feld '%1' kann nicht geändert werden").arg(displayLabel()));
        (*m_dataset->m_calcTarget)[size_t(m_index)] = coerce(v);
        return;
    }
    if (m_dataset->m_calcTarget)
        throw DatasetError(QStringLiteral("Feld '%1' kann beim Berechnen nicht geändert werden").arg(displayLabel()));
    if (!m_dataset->isEditing())
        throw DatasetError(QStringLiteral("Datenmenge nicht im Bearbeitungs- oder Einfügemodus (Feld '%1')").arg(displayLabel()));
    if (m_readOnly)
        throw DatasetError(QStringLiteral("Feld '%1' kann nicht geändert werden").arg(displayLabel()));
    // Conversion comes first, so the handler and the range check see the typed value rather than
    // the raw input.
    const QVariant nv = coerce(v);
    if (onValidate) {
        // Ends the validation view even if the handler throws; otherwise value() would go on
        // returning the refused value. It is gone before the store, so onChange reads from the
        // buffer again.
        struct Guard {
            Field& f;
            ~Guard() { f.m_validating = false; f.m_proposed = QVariant(); }
        } guard{*this};
        m_validating = true;
        m_proposed = nv;
        onValidate(*this);
    }
    checkRange(nv);
    m_dataset->setBufferValue(*this, nv);
    if (onChange)
        onChange(*this);
    m_dataset->fieldValueChanged(*this);
}

// Null passes, either bound may be missing, and both bounds are inclusive: with 0 to 100, 100 is
// accepted and 100.5 throws.
void Field::checkRange(const QVariant& v) const
{
    if (v.isNull() || (!m_min && !m_max))
        return;
    const double d = v.toDouble();
    if ((m_min && d < *m_min) || (m_max && d > *m_max)) {
        const QString lo = m_min ? QString::number(*m_min) : QString();
        const QString hi = m_max ? QString::number(*m_max) : QString();
        // The four texts go into one arg() call, which substitutes in a single pass, so a "%2"
        // inside the value or the label is not expanded again.
        throw DatasetError(QStringLiteral("%1 ist kein gültiger Wert für das Feld '%2'. Der erlaubte Bereich ist %3 bis %4")
                               .arg(v.toString(), displayLabel(), lo, hi));
    }
}

// Only records the definition; no lookup is run here. The key lists keep their order and lose
// blanks around names, so "A; B" gives "A" and "B". The result field name is stored as passed.
void Field::setLookup(Dataset* source, const QString& sourceKeys, const QString& resultField, const QString& keyFields)
{
    m_lookupSource = source;
    m_sourceKeys = sourceKeys.split(u';', Qt::SkipEmptyParts);
    for (QString& s : m_sourceKeys)
        s = s.trimmed();
    m_keyFields = keyFields.split(u';', Qt::SkipEmptyParts);
    for (QString& s : m_keyFields)
        s = s.trimmed();
    m_resultField = resultField;
}

namespace {

// Always throws. The QVariant return type only lets callers write it in a return statement or as
// one branch of a conditional.
QVariant badValue(const QVariant& v, const Field& f)
{
    throw DatasetError(QStringLiteral("'%1' ist kein gültiger Wert für das Feld '%2'").arg(v.toString(), f.displayLabel()));
}

// The first matching format wins and slashed dates are day first, so "03/04/2024" is 3 April. The
// last attempt accepts an ISO date with a time and drops the time. Without a match the result is
// an invalid QDate, which callers must check.
QDate parseDate(const QString& s)
{
    for (const char* fmt : {"yyyy-MM-dd", "dd.MM.yyyy", "d.M.yyyy", "dd/MM/yyyy"}) {
        const QDate d = QDate::fromString(s, QLatin1String(fmt));
        if (d.isValid())
            return d;
    }
    return QDateTime::fromString(s, Qt::ISODate).date();
}

} // namespace

// Null or blank input for a non-text type becomes null, while text that cannot be read throws
// through badValue(). Text and byte array fields keep blanks as they are.
QVariant Field::coerce(const QVariant& v) const
{
    if (!v.isValid() || v.isNull())
        return {};
    const bool textIn = v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
    const QString text = v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
    switch (m_type) {
    case QMetaType::QString:
        return text;
    case QMetaType::QByteArray:
        return v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
    case QMetaType::Bool: {
        if (textIn) {
            const QString t = text.trimmed();
            if (t.isEmpty())
                return {};
            bool ok = false;
            const long long n = t.toLongLong(&ok);
            if (ok)
                return n != 0;
            if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return true;
            if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                return false;
            // Stricter than asBool(): "yes" is refused here instead of being taken as false.
            return badValue(v, *this);
        }
        return v.toBool();
    }
    case QMetaType::Int: case QMetaType::Short: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar: case QMetaType::UShort: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Long: case QMetaType::ULong: {
        bool ok = false;
        long long n = 0;
        if (textIn) {
            const QString t = text.trimmed();
            if (t.isEmpty())
                return {};
            n = t.toLongLong(&ok);
        } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            const double d = v.toDouble(&ok);
            // Only whole numbers are accepted, so 2.0 becomes 2 but 2.5 is refused rather than
            // rounded.
            if (ok && d != std::floor(d))
                ok = false;
            n = static_cast<long long>(d);
        } else {
            n = v.toLongLong(&ok);
        }
        if (!ok)
            return badValue(v, *this);
        // UInt shares the 64-bit representation because a value such as 3000000000 does not fit in
        // an int.
        if (m_type == QMetaType::LongLong || m_type == QMetaType::ULongLong || m_type == QMetaType::UInt
            || m_type == QMetaType::Long || m_type == QMetaType::ULong)
            return QVariant(qlonglong(n));
        return QVariant(int(n));
    }
    case QMetaType::Double: case QMetaType::Float: {
        bool ok = false;
        double d = 0;
        if (textIn) {
            const QString t = text.trimmed();
            if (t.isEmpty())
                return {};
            // The order decides ambiguous text. The plain form with a decimal point is tried
            // first, so "1.234" is 1.234 and not 1234. "1.234,5" fails there and is read as 1234.5
            // by the German locale at the latest.
            d = t.toDouble(&ok);
            if (!ok)
                d = QLocale().toDouble(t, &ok);
            if (!ok)
                d = QLocale(QLocale::German).toDouble(t, &ok);
        } else {
            d = v.toDouble(&ok);
        }
        if (!ok)
            return badValue(v, *this);
        return d;
    }
    case QMetaType::QDate: {
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date();
        if (textIn) {
            if (text.trimmed().isEmpty())
                return {};
            const QDate d = parseDate(text.trimmed());
            return d.isValid() ? QVariant(d) : badValue(v, *this);
        }
        return v.toDate();
    }
    case QMetaType::QDateTime: {
        // A date without a time becomes the first moment of that day.
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().startOfDay();
        if (textIn) {
            if (text.trimmed().isEmpty())
                return {};
            QDateTime dt = QDateTime::fromString(text.trimmed(), Qt::ISODate);
            if (!dt.isValid())
                dt = QDateTime::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy hh:mm:ss"));
            // Text holding only a date is accepted last: "05.03.2024" becomes the start of 5
            // March.
            if (!dt.isValid()) {
                const QDate d = parseDate(text.trimmed());
                if (d.isValid())
                    dt = d.startOfDay();
            }
            return dt.isValid() ? QVariant(dt) : badValue(v, *this);
        }
        return v.toDateTime();
    }
    case QMetaType::QTime: {
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().time();
        if (textIn) {
            if (text.trimmed().isEmpty())
                return {};
            const QTime t = QTime::fromString(text.trimmed(), Qt::ISODate);
            return t.isValid() ? QVariant(t) : badValue(v, *this);
        }
        return v.toTime();
    }
    // Types without a case above are stored unconverted.
    default:
        return v;
    }
}

namespace {

// Translates a mask into Qt's format letters, where "M" is month and "m" is minute. An "m" run
// means minutes once an hour has been seen and months again after a day or year: "hh:mm
// dd.mm.yyyy" becomes "hh:mm dd.MM.yyyy". "n" is minutes everywhere.
QString qtDateFormat(const QString& delphi)
{
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < delphi.size(); ++i) {
        const QChar c = delphi[i].toLower();
        if (c == u'm') {
            qsizetype n = 1;
            while (i + n < delphi.size() && delphi[i + n].toLower() == u'm')
                ++n;
            out += QString(n, afterHour ? u'm' : u'M');
            // The whole run is consumed at once; the loop's own increment supplies the last step.
            i += n - 1;
            continue;
        }
        if (c == u'h') {
            afterHour = true;
            out += u'h';
        } else if (c == u'n') {
            out += u'm';
        } else if (c == u'd' || c == u'y' || c == u's') {
            out += c;
            if (c != u's')
                afterHour = false;
        } else {
            out += delphi[i];
        }
    }
    return out;
}

} // namespace

QString Field::formatValue(const QVariant& v, const QString& format)
{
    if (v.isNull())
        return {};
    const int t = v.typeId();
    if (format.isEmpty()) {
        if (t == QMetaType::QByteArray)
            return QString::fromUtf8(v.toByteArray());
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 shows as 0.3.
        if (t == QMetaType::Double)
            return QLocale().toString(v.toDouble(), 'g', 15);
        return v.toString();
    }
    if (t == QMetaType::QDate)
        return v.toDate().toString(qtDateFormat(format));
    if (t == QMetaType::QDateTime)
        return v.toDateTime().toString(qtDateFormat(format));
    if (t == QMetaType::QTime)
        return v.toTime().toString(qtDateFormat(format));
    bool ok = false;
    const double d = v.toDouble(&ok);
    // A value that is not a number ignores the mask and is shown as plain text.
    if (!ok)
        return v.toString();
    // Numeric mask: '0' = digit shown always, '#' = optional digit, ',' = grouping.
    const qsizetype dot = format.indexOf(u'.');
    // With "#,##0.00", 1234.5 gives minInt 1, minFrac 2 and maxFrac 2. The digits "1234.50" split
    // into "1234" and "50", and a German locale shows "1.234,50".
    const QString intPart = dot < 0 ? format : format.left(dot);
    const QString fracPart = dot < 0 ? QString() : format.mid(dot + 1);
    const int minInt = int(intPart.count(u'0'));
    const int minFrac = int(fracPart.count(u'0'));
    const int maxFrac = minFrac + int(fracPart.count(u'#'));
    const bool group = intPart.contains(u',');
    const QLocale loc;
    // The sign is left out until the end so that padding and grouping handle digits only.
    // QString::number() writes a point in any locale, which the split below relies on.
    QString s = QString::number(std::fabs(d), 'f', maxFrac);
    QString ip = s, fp;
    if (const qsizetype p = s.indexOf(u'.'); p >= 0) {
        ip = s.left(p);
        fp = s.mid(p + 1);
    }
    // Drops zeros only from optional places: 2.5 under "0.0#" goes from "2.50" to "2.5".
    while (fp.size() > minFrac && fp.endsWith(u'0'))
        fp.chop(1);
    // A mask with no "0" before the point shows no leading zero, so 0.5 under "#.00" starts with
    // the decimal separator.
    if (ip == QLatin1String("0") && minInt == 0)
        ip.clear();
    while (ip.size() < minInt)
        ip.prepend(u'0');
    if (group) {
        // Works from right to left, so an inserted separator does not shift the positions still to
        // come.
        for (qsizetype i = ip.size() - 3; i > 0; i -= 3)
            ip.insert(i, loc.groupSeparator());
    }
    QString out = ip;
    if (!fp.isEmpty())
        out += loc.decimalPoint() + fp;
    // A value that rounds to zero gets no minus sign: -0.001 under "0.00" shows zero.
    const bool negative = d < 0 && out.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negative ? u'-' + out : out;
}

// A handler replaces the mask entirely; its second argument tells display (true) from editing
// (false).
QString Field::displayText() const
{
    if (onGetText)
        return onGetText(*this, true);
    return formatValue(value(), m_displayFormat);
}

QString Field::editText() const
{
    if (onGetText)
        return onGetText(*this, false);
    // The mask is left out on purpose: 3.14159 shown as "3.14" must still be edited with all its
    // digits.
    return formatValue(value(), QString());
}

} // namespace orvik

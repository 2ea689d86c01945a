/*
 * Encodes and decodes the tagged binary values of query files. The writer appends to one growing
 * buffer and picks the smallest fitting form for integers and a compact one for text. The reader
 * keeps a position in its buffer: take() is the one place that checks the length and moves
 * forward, readValue() turns a tag into a QVariant, and the typed reads check that variant's type.
 * A component is read in the order it is written: beginComponent(), then a name and a value per
 * property, until nextPropertyName() returns an empty name.
 */
#include "data/abffile.h"

#include "platform/util/exception.h"

#include <cmath>

namespace orvik {

namespace {

// These numbers are the tag bytes stored in the files, so changing one makes existing files
// unreadable. There is no tag for a boolean value as such: vaFalse and vaTrue are the whole value,
// without data after them.
enum ValueType : quint8 {
    vaNull = 0,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaSet = 11,
    vaLString = 12,
    vaWString = 18,
    vaUTF8String = 20
};

bool isAscii(const QByteArray& bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

// --- writer

void TAbfStreamWriter::writeUInt32(quint32 v)
{
    for (int i = 0; i < 4; ++i)
        m_out += char((v >> (8 * i)) & 0xff);
}

// The length takes one byte, so 255 bytes is the limit and a longer name throws before anything is
// appended. A length of zero doubles as an end marker in sets and property lists.
void TAbfStreamWriter::writeShortString(const QByteArray& bytes)
{
    if (bytes.size() > 255)
        throw Exception(QStringLiteral("Der Name \"%1\" ist zu lang.").arg(QString::fromUtf8(bytes)));
    m_out += char(bytes.size());
    m_out += bytes;
}

void TAbfStreamWriter::writeInteger(qint32 value)
{
    // The narrowest form that holds the value is used: 127 takes two bytes with its tag, 128 takes
    // three and 40000 takes five.
    if (value >= -128 && value <= 127) {
        m_out += char(vaInt8);
        m_out += char(qint8(value));
    } else if (value >= -32768 && value <= 32767) {
        m_out += char(vaInt16);
        m_out += char(value & 0xff);
        m_out += char((value >> 8) & 0xff);
    } else {
        m_out += char(vaInt32);
        writeUInt32(quint32(value));
    }
}

// Builds the 80-bit form: 8 bytes of mantissa, then 15 bits of exponent and the sign on top. Zero
// keeps mantissa and exponent at 0, and signbit() preserves the sign of -0.0.
QByteArray TAbfStreamWriter::extendedBytes(double value)
{
    QByteArray out(10, '\0');
    const bool negative = std::signbit(value);
    int exponent = 0;
    quint64 mantissa = 0;
    if (value != 0.0) {
        const double m = std::frexp(std::fabs(value), &exponent); // [0.5, 1)
        // Scaling by 2^64 puts the leading 1 in bit 63, which this format stores explicitly. For
        // 1.0, frexp gives 0.5 and exponent 1, so the mantissa is 2^63 and the stored exponent 1 +
        // 16382 = 16383, the bias for 2^0.
        mantissa = quint64(std::ldexp(m, 64));
        exponent += 16382;
    }
    for (int i = 0; i < 8; ++i)
        out[i] = char((mantissa >> (8 * i)) & 0xff);
    const quint16 head = quint16(exponent & 0x7fff) | (negative ? 0x8000 : 0);
    out[8] = char(head & 0xff);
    out[9] = char(head >> 8);
    return out;
}

void TAbfStreamWriter::writeExtended(double value)
{
    m_out += char(vaExtended);
    m_out += extendedBytes(value);
}

void TAbfStreamWriter::writeBoolean(bool value) { m_out += char(value ? vaTrue : vaFalse); }

void TAbfStreamWriter::writeString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // UTF-8 is used only where it is shorter than two bytes per UTF-16 unit. "Größe" has 5 units
    // and 7 UTF-8 bytes, so 7 < 10 selects vaUTF8String; "ä" has 2 bytes against 2 and goes out as
    // vaWString. Empty text also takes the wide form, with length 0.
    if (utf8.size() < 2 * text.size()) {
        const bool ascii = isAscii(utf8);
        if (ascii && utf8.size() <= 255) {
            m_out += char(vaString);
            m_out += char(utf8.size());
        } else {
            m_out += char(ascii ? vaLString : vaUTF8String);
            writeUInt32(quint32(utf8.size()));
        }
        m_out += utf8;
        return;
    }
    m_out += char(vaWString);
    writeUInt32(quint32(text.size()));
    for (QChar c : text) {
        m_out += char(c.unicode() & 0xff);
        m_out += char(c.unicode() >> 8);
    }
}

void TAbfStreamWriter::writeIdent(const QString& ident)
{
    m_out += char(vaIdent);
    writeShortString(ident.toLatin1());
}

// Members follow each other as short strings up to a zero length byte, so an empty member would
// end the set early for readSet().
void TAbfStreamWriter::writeSet(const QStringList& members)
{
    m_out += char(vaSet);
    for (const QString& m : members)
        writeShortString(m.toLatin1());
    m_out += char(0);
}

void TAbfStreamWriter::beginComponent(const QString& className, const QString& name)
{
    m_out += "TPF0";
    writeShortString(className.toLatin1());
    writeShortString(name.toLatin1());
}

void TAbfStreamWriter::writePropertyName(const QString& name) { writeShortString(name.toLatin1()); }

void TAbfStreamWriter::endComponent()
{
    m_out += char(vaNull); // end of the properties
    m_out += char(vaNull); // end of the children
}

// --- reader

void TAbfStreamReader::fail(const QString& why) const
{
    throw Exception(QStringLiteral("Die Abfrage-Datei ist beschädigt oder unvollständig (Byte %1): %2").arg(m_pos).arg(why));
}

// Checks before it moves, so a failed read leaves m_pos where the missing bytes should have begun
// and the message reports that place.
QByteArray TAbfStreamReader::take(qsizetype n)
{
    if (n < 0 || m_pos + n > m_in.size())
        fail(QStringLiteral("die Datei endet vorzeitig."));
    const QByteArray out = m_in.mid(m_pos, n);
    m_pos += n;
    return out;
}

quint8 TAbfStreamReader::readType() { return quint8(take(1).at(0)); }

quint32 TAbfStreamReader::readUInt32()
{
    const QByteArray b = take(4);
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
        v |= quint32(quint8(b[i])) << (8 * i);
    return v;
}

QString TAbfStreamReader::readShortString()
{
    const int n = quint8(take(1).at(0));
    return QString::fromLatin1(take(n));
}

double TAbfStreamReader::fromExtendedBytes(const QByteArray& ten)
{
    quint64 mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa |= quint64(quint8(ten[i])) << (8 * i);
    const quint16 head = quint16(quint8(ten[8]) | (quint8(ten[9]) << 8));
    const int exponent = head & 0x7fff;
    if (exponent == 0 && mantissa == 0)
        return (head & 0x8000) ? -0.0 : 0.0;
    // Undoes the scaling of extendedBytes(): 16383 is the exponent bias and 63 the number of bits
    // below the leading 1. Mantissa 2^63 with exponent 16384 gives 2^63 * 2^(1 - 63) = 2.0.
    const double v = std::ldexp(double(mantissa), exponent - 16383 - 63);
    return (head & 0x8000) ? -v : v;
}

// All three integer widths come back as int and all text forms, identifiers included, as QString.
// The typed reads rely on this, as they compare only the variant's type.
QVariant TAbfStreamReader::readValue()
{
    const qsizetype at = m_pos;
    const quint8 type = readType();
    switch (type) {
    case vaInt8:
        return int(qint8(take(1).at(0)));
    case vaInt16: {
        const QByteArray b = take(2);
        return int(qint16(quint16(quint8(b[0]) | (quint8(b[1]) << 8))));
    }
    case vaInt32:
        return int(qint32(readUInt32()));
    case vaExtended:
        return fromExtendedBytes(take(10));
    case vaFalse:
        return false;
    case vaTrue:
        return true;
    case vaString:
    case vaIdent:
        return readShortString();
    case vaLString:
        return QString::fromLatin1(take(readUInt32()));
    case vaUTF8String:
        return QString::fromUtf8(take(readUInt32()));
    case vaWString: {
        const quint32 n = readUInt32();
        // Widened before doubling, because the count is 32 bits and counts characters, not bytes.
        const QByteArray b = take(qsizetype(n) * 2);
        QString s(qsizetype(n), Qt::Uninitialized);
        for (quint32 i = 0; i < n; ++i)
            s[i] = QChar(quint16(quint8(b[2 * i]) | (quint8(b[2 * i + 1]) << 8)));
        return s;
    }
    case vaSet: {
        QStringList members;
        for (QString m = readShortString(); !m.isEmpty(); m = readShortString())
            members << m;
        return members;
    }
    default:
        // Steps back over the tag so that the error names the byte where the unknown value starts.
        m_pos = at;
        fail(QStringLiteral("unbekannter Werttyp %1.").arg(type));
    }
}

namespace {

bool isInteger(const QVariant& v) { return v.typeId() == QMetaType::Int; }

} // namespace

qint32 TAbfStreamReader::readInteger()
{
    const qsizetype at = m_pos;
    const QVariant v = readValue();
    if (!isInteger(v)) {
        // The value is already consumed here. Going back makes the message point at its start, and
        // the other typed reads do the same.
        m_pos = at;
        fail(QStringLiteral("eine Ganzzahl erwartet."));
    }
    return v.toInt();
}

double TAbfStreamReader::readExtended()
{
    const qsizetype at = m_pos;
    const QVariant v = readValue();
    // Whole numbers are accepted too, so a property stored as an integer can still be read as a
    // floating-point value.
    if (v.typeId() != QMetaType::Double && !isInteger(v)) {
        m_pos = at;
        fail(QStringLiteral("eine Zahl erwartet."));
    }
    return v.toDouble();
}

bool TAbfStreamReader::readBoolean()
{
    const qsizetype at = m_pos;
    const QVariant v = readValue();
    if (v.typeId() != QMetaType::Bool) {
        m_pos = at;
        fail(QStringLiteral("ein Wahrheitswert erwartet."));
    }
    return v.toBool();
}

QString TAbfStreamReader::readString()
{
    const qsizetype at = m_pos;
    const QVariant v = readValue();
    if (v.typeId() != QMetaType::QString) {
        m_pos = at;
        fail(QStringLiteral("ein Text erwartet."));
    }
    return v.toString();
}

QStringList TAbfStreamReader::readSet()
{
    const qsizetype at = m_pos;
    const QVariant v = readValue();
    if (v.typeId() != QMetaType::QStringList) {
        m_pos = at;
        fail(QStringLiteral("eine Menge erwartet."));
    }
    return v.toStringList();
}

QString TAbfStreamReader::beginComponent(QString* name)
{
    if (take(4) != "TPF0") {
        m_pos -= 4;
        fail(QStringLiteral("eine Komponente (TPF0) erwartet."));
    }
    const QString className = readShortString();
    const QString n = readShortString();
    if (name)
        *name = n;
    return className;
}

QString TAbfStreamReader::nextPropertyName()
{
    const QString name = readShortString();
    // The empty name was the first end marker written by endComponent(); the second must follow at
    // once. Any other byte there would start a child component.
    if (name.isEmpty() && readType() != vaNull)
        fail(QStringLiteral("Unterkomponenten werden nicht unterstützt."));
    return name;
}

} // namespace orvik

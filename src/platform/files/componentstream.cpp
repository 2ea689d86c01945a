/*
 * Encodes and decodes strings, integers, list markers and raw bytes on top of a zlib stream. A
 * value starts with a tag byte that tells the reader its type and width, while raw bytes carry no
 * tag, so both sides must agree on their length beforehand. The writer collects small pieces in a
 * buffer and passes them on in blocks. The reader can hold back one tag it has looked at, which
 * lets a caller test for the end of a list before reading the next value.
 */
#include "platform/files/componentstream.h"

#include "platform/files/fileerror.h"
#include "platform/files/zlibstream.h"

namespace orvik {

namespace {

// Writer and reader share these values, and they are stored in packed files, so changing one makes
// existing files unreadable. vaNull doubles as the end marker of a list.
enum : uint8_t {
    vaNull = 0x00,
    vaList = 0x01,
    vaInt8 = 0x02,
    vaInt16 = 0x03,
    vaInt32 = 0x04,
    vaString = 0x06,
    vaLString = 0x0C,
    vaWString = 0x12,
    vaUTF8String = 0x14,
};

constexpr qsizetype kBufferLimit = 64 * 1024;

} // namespace

// Does not flush: bytes still in m_buffer are lost unless Flush was called before.
ComponentStreamWriter::~ComponentStreamWriter() = default;

void ComponentStreamWriter::put(const char* data, qint64 size)
{
    m_buffer.append(data, size);
    if (m_buffer.size() >= kBufferLimit)
        Flush();
}

void ComponentStreamWriter::Flush()
{
    if (!m_buffer.isEmpty()) {
        m_out.write(m_buffer.constData(), m_buffer.size());
        m_buffer.clear();
    }
}

void ComponentStreamWriter::putInt32(uint32_t v)
{
    // Shifting fixes the byte order whatever the host uses: 300 is written as 2C 01 00 00.
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    put(b, 4);
}

void ComponentStreamWriter::WriteListBegin()
{
    putByte(vaList);
}

void ComponentStreamWriter::WriteListEnd()
{
    putByte(vaNull);
}

void ComponentStreamWriter::WriteString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // Picks the shorter of UTF-8 and UTF-16. "Größe" takes 7 bytes against 10 and goes out as
    // UTF-8; a lone "ö" takes 2 against 2 and goes out as UTF-16, as does the empty string, with
    // length 0.
    if (utf8.size() < 2 * text.size()) {
        bool ascii = true;
        for (char c : utf8)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii && utf8.size() <= 255) {
            putByte(vaString);
            putByte(static_cast<uint8_t>(utf8.size()));
        } else {
            putByte(ascii ? vaLString : vaUTF8String);
            putInt32(static_cast<uint32_t>(utf8.size()));
        }
        put(utf8.constData(), utf8.size());
        return;
    }
    putByte(vaWString);
    // The length counts UTF-16 units here, but bytes for the other string tags.
    putInt32(static_cast<uint32_t>(text.size()));
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const char b[2] = {char(u & 0xFF), char(u >> 8)};
        put(b, 2);
    }
}

void ComponentStreamWriter::WriteInteger(int32_t value)
{
    // Uses the smallest width that holds the value: -1 becomes 02 FF, 200 becomes 03 C8 00, and
    // 40000 becomes 04 40 9C 00 00.
    if (value >= -128 && value <= 127) {
        putByte(vaInt8);
        putByte(static_cast<uint8_t>(value));
    } else if (value >= -32768 && value <= 32767) {
        putByte(vaInt16);
        const auto v = static_cast<uint16_t>(value);
        putByte(static_cast<uint8_t>(v & 0xFF));
        putByte(static_cast<uint8_t>(v >> 8));
    } else {
        putByte(vaInt32);
        putInt32(static_cast<uint32_t>(value));
    }
}

void ComponentStreamWriter::WriteRaw(const char* data, qint64 size)
{
    if (size >= kBufferLimit) {
        // The buffered bytes come earlier in the stream, so they must go out before the large
        // block that bypasses the buffer.
        Flush();
        m_out.write(data, size);
    } else {
        put(data, size);
    }
}

void ComponentStreamReader::invalid(const QString& what) const
{
    throw EFileError(QStringLiteral("Das gepackte Verzeichnis \"%1\" ist beschädigt: %2").arg(m_fileName, what));
}

uint8_t ComponentStreamReader::nextTag()
{
    // A tag held back by EndOfList is used up first. ReadRaw and SkipRaw do not look at m_peeked,
    // so they must not be called while a tag is held back.
    if (m_peeked >= 0) {
        const auto t = static_cast<uint8_t>(m_peeked);
        m_peeked = -1;
        return t;
    }
    char b;
    m_in.read(&b, 1);
    return static_cast<uint8_t>(b);
}

uint32_t ComponentStreamReader::readUInt32()
{
    unsigned char b[4];
    m_in.read(reinterpret_cast<char*>(b), 4);
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

void ComponentStreamReader::ReadListBegin()
{
    if (nextTag() != vaList)
        invalid(QStringLiteral("Listenanfang erwartet."));
}

void ComponentStreamReader::ReadListEnd()
{
    if (nextTag() != vaNull)
        invalid(QStringLiteral("Listenende erwartet."));
}

bool ComponentStreamReader::EndOfList()
{
    // Repeated calls read only one byte. "Nothing held back" is -1 because 0 is a real tag,
    // vaNull.
    if (m_peeked < 0)
        m_peeked = nextTag();
    return m_peeked == vaNull;
}

QString ComponentStreamReader::ReadString()
{
    const uint8_t tag = nextTag();
    uint32_t length = 0;
    switch (tag) {
    case vaString: {
        char b;
        m_in.read(&b, 1);
        length = static_cast<unsigned char>(b);
        break;
    }
    case vaLString:
    case vaUTF8String:
    case vaWString:
        length = readUInt32();
        break;
    default:
        invalid(QStringLiteral("Zeichenkette erwartet."));
    }
    // Names are short; a huge length means damaged data.
    if (length > 1u << 20)
        invalid(QStringLiteral("Zeichenkette zu lang."));
    if (tag == vaWString) {
        QByteArray raw(static_cast<qsizetype>(length) * 2, '\0');
        m_in.read(raw.data(), raw.size());
        QString text(static_cast<qsizetype>(length), Qt::Uninitialized);
        for (uint32_t i = 0; i < length; ++i)
            text[i] = QChar(char16_t(static_cast<unsigned char>(raw[2 * i]) |
                                     (static_cast<unsigned char>(raw[2 * i + 1]) << 8)));
        return text;
    }
    QByteArray raw(static_cast<qsizetype>(length), '\0');
    m_in.read(raw.data(), raw.size());
    // Serves vaString too, since the writer uses that tag only for ASCII, which is valid UTF-8.
    return QString::fromUtf8(raw);
}

int32_t ComponentStreamReader::ReadInteger()
{
    switch (nextTag()) {
    case vaInt8: {
        char b;
        m_in.read(&b, 1);
        // The cast through int8_t restores the sign: FF becomes -1, not 255. The 16-bit case does
        // the same through int16_t.
        return static_cast<int8_t>(b);
    }
    case vaInt16: {
        unsigned char b[2];
        m_in.read(reinterpret_cast<char*>(b), 2);
        return static_cast<int16_t>(uint16_t(b[0] | (b[1] << 8)));
    }
    case vaInt32:
        return static_cast<int32_t>(readUInt32());
    default:
        invalid(QStringLiteral("Ganzzahl erwartet."));
    }
}

void ComponentStreamReader::ReadRaw(char* data, qint64 size)
{
    m_in.read(data, size);
}

void ComponentStreamReader::SkipRaw(qint64 size)
{
    m_in.skip(size);
}

} // namespace orvik

#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace orvik {

class ZlibReader;
class ZlibWriter;

// Tagged values of the packed directory stream: list markers, strings
// (8-bit, UTF-8 or UTF-16LE) and integers (1, 2 or 4 bytes, little-endian).
class ComponentStreamWriter {
public:
    explicit ComponentStreamWriter(ZlibWriter& out) : m_out(out) {}
    ~ComponentStreamWriter();

    void WriteListBegin();
    void WriteListEnd();
    void WriteString(const QString& text);
    void WriteInteger(int32_t value);
    void WriteRaw(const char* data, qint64 size);
    void Flush();

private:
    void put(const char* data, qint64 size);
    void putByte(uint8_t b) { put(reinterpret_cast<const char*>(&b), 1); }
    void putInt32(uint32_t v);

    ZlibWriter& m_out;
    QByteArray m_buffer;
};

class ComponentStreamReader {
public:
    ComponentStreamReader(ZlibReader& in, const QString& fileName) : m_in(in), m_fileName(fileName) {}

    void ReadListBegin();
    void ReadListEnd();
    bool EndOfList();          // peeks at the next tag
    QString ReadString();
    int32_t ReadInteger();
    void ReadRaw(char* data, qint64 size);
    void SkipRaw(qint64 size);

private:
    uint8_t nextTag();
    uint32_t readUInt32();
    [[noreturn]] void invalid(const QString& what) const;

    ZlibReader& m_in;
    QString m_fileName;
    int m_peeked = -1;
};

} // namespace orvik

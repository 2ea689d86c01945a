#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace orvik {

// A single-byte code page decoded through a table of 256 characters built
// once with iconv. A byte the code page leaves undefined (0x81 in Windows
// 1252) becomes the character of the same number, as Windows does, so
// every byte survives a round trip.
class Codepage {
public:
    static const Codepage& windows1252();
    static const Codepage& cp437();
    static const Codepage& cp850();

    QString decode(const QByteArray& bytes) const;
    QString decode(const char* data, qsizetype length) const;
    // Characters the code page lacks become '?'.
    QByteArray encode(const QString& text) const;
    QChar at(unsigned char byte) const { return m_chars[byte]; }

private:
    explicit Codepage(const char* iconvName);
    std::array<QChar, 256> m_chars{};
};

} // namespace orvik

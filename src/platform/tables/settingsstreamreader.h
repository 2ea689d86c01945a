#pragma once

#include "platform/util/exception.h"

#include <QByteArray>
#include <QString>

namespace orvik {

// A settings file that does not fit the expected layout.
class SettingsStreamError : public Exception {
public:
    using Exception::Exception;
};

// Reads the values SettingsStreamWriter writes. An integer accepts any of
// the three integer tags, a text any of the four text tags (0x06 and 0x0C
// in Windows 1252), a character a text of at most one character. An
// unexpected tag raises "Ungültiger Eigenschaftswert", the end of the data
// "Stream-Lesefehler".
class SettingsStreamReader {
public:
    explicit SettingsStreamReader(QByteArray data) : m_data(std::move(data)) {}

    qint32 readInteger();
    QString readText();
    QChar readChar();
    void readListBegin() { expect(0x01); }
    void readListEnd() { expect(0x00); }
    // Whether the next value is the end of a list.
    bool endOfList();

private:
    uchar tag();
    void expect(uchar t);
    const char* take(qsizetype n);
    [[noreturn]] static void invalid();

    QByteArray m_data;
    qsizetype m_pos = 0;
};

} // namespace orvik

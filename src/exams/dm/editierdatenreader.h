#pragma once

#include <QByteArray>
#include <QString>

namespace orvik {

// Reads a settings file of the exam plan as TEditierDatenWriter writes it;
// a short file or an unexpected tag raises a read error.
class TEditierDatenReader
{
public:
    // Raises when the file cannot be opened.
    explicit TEditierDatenReader(const QString& filename);

    quint8 ReadByte();
    qint32 ReadInt32();
    // Reads one tag and raises when it differs.
    void ReadListBegin() { pruefeTag(1); }
    void ReadListEnd() { pruefeTag(0); }
    // The next byte is the list end (not consumed).
    bool EndOfList();
    // Any of the four string forms.
    QString ReadString();
    void ReadBeguenstigung(int& t, int& z, int& r, qint32& beguenstigung);
    void SkipBeguenstigung() { braucht(7); m_pos += 7; }

private:
    void braucht(qsizetype n) const;
    void pruefeTag(quint8 tag);
    [[noreturn]] void ungueltig() const;

    QString m_name;
    QByteArray m_daten;
    qsizetype m_pos = 0;
};

} // namespace orvik

#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace orvik {

// Writes a settings file of the exam plan: one-byte value tags, strings in
// the component-stream form, little-endian integers and raw preference
// records. The file is replaced only by Commit; a writer that goes without
// it leaves the old file as it was.
class TEditierDatenWriter
{
public:
    // Raises when the file cannot be created.
    explicit TEditierDatenWriter(const QString& filename);
    ~TEditierDatenWriter();
    TEditierDatenWriter(const TEditierDatenWriter&) = delete;
    TEditierDatenWriter& operator=(const TEditierDatenWriter&) = delete;

    void WriteListBegin() { WriteByte(1); }
    void WriteListEnd() { WriteByte(0); }
    void WriteByte(quint8 b) { m_puffer.append(char(b)); }
    void WriteInt32(qint32 v);
    void WriteString(const QString& text);
    void WriteBeguenstigung(int t, int z, int r, qint32 beguenstigung);
    // Flushes and replaces the file; raises on a write failure.
    void Commit();

    // The bytes of a string value as WriteString writes them.
    static QByteArray StringBytes(const QString& text);

private:
    void flush();

    QSaveFile m_datei;
    QByteArray m_puffer;
};

} // namespace orvik

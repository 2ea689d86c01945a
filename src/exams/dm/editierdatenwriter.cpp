/*
 * Collects values in a memory buffer and passes it in portions to a QSaveFile, which writes to a
 * temporary file until Commit replaces the target. Commit must be the last call; without it the
 * destructor discards what was written. The byte layout must stay in step with
 * TEditierDatenReader.
 */
#include "exams/dm/editierdatenwriter.h"

#include "platform/util/exception.h"

#include <QtEndian>

namespace orvik {

namespace {

// A threshold, not a limit: a long string goes into the buffer whole, and WriteByte does not check
// the size at all.
constexpr qsizetype Puffergroesse = 1024;

void haengeInt32An(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

[[noreturn]] void schreibFehler(const QSaveFile& datei)
{
    throw Exception(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                        .arg(datei.fileName(), datei.errorString()));
}

} // namespace

TEditierDatenWriter::TEditierDatenWriter(const QString& filename) : m_datei(filename)
{
    if (!m_datei.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Die Datei \"%1\" kann nicht erstellt werden: %2")
                            .arg(filename, m_datei.errorString()));
}

TEditierDatenWriter::~TEditierDatenWriter()
{
    // After a successful Commit the file is closed and there is nothing to cancel.
    if (m_datei.isOpen())
        m_datei.cancelWriting();
}

void TEditierDatenWriter::WriteInt32(qint32 v)
{
    haengeInt32An(m_puffer, quint32(v));
    if (m_puffer.size() >= Puffergroesse)
        flush();
}

void TEditierDatenWriter::WriteString(const QString& text)
{
    m_puffer.append(StringBytes(text));
    if (m_puffer.size() >= Puffergroesse)
        flush();
}

void TEditierDatenWriter::WriteBeguenstigung(int t, int z, int r, qint32 beguenstigung)
{
    // The record has seven bytes and no tag. Each index must fit into 0 to 255, because the cast
    // would turn 256 into 0.
    WriteByte(quint8(t));
    WriteByte(quint8(z));
    WriteByte(quint8(r));
    WriteInt32(beguenstigung);
}

// Chooses the form by content: plain ASCII gets tag 6 up to 255 characters and tag 12 above; other
// text gets UTF-8 (20) if that is shorter than UTF-16 (18). "Müller" has 7 UTF-8 bytes against 12,
// so it gets tag 20.
QByteArray TEditierDatenWriter::StringBytes(const QString& text)
{
    QByteArray out;
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 128) {
            ascii = false;
            break;
        }
    if (!text.isEmpty() && ascii) {
        if (text.size() <= 255) {
            out.append(char(6));
            out.append(char(text.size()));
        } else {
            out.append(char(12));
            haengeInt32An(out, quint32(text.size()));
        }
        out.append(text.toLatin1());
        return out;
    }
    if (!text.isEmpty()) {
        const QByteArray utf8 = text.toUtf8();
        // On a tie UTF-16 wins: a lone "ä" takes 2 bytes either way and gets tag 18.
        if (utf8.size() < 2 * text.size()) {
            out.append(char(20));
            haengeInt32An(out, quint32(utf8.size()));
            out.append(utf8);
            return out;
        }
    }
    // Empty text also ends here, as tag 18 with length 0.
    out.append(char(18));
    haengeInt32An(out, quint32(text.size()));
    for (QChar c : text) {
        char b[2];
        qToLittleEndian(c.unicode(), b);
        out.append(b, 2);
    }
    return out;
}

void TEditierDatenWriter::flush()
{
    if (m_puffer.isEmpty())
        return;
    // A partial write counts as a failure too.
    if (m_datei.write(m_puffer) != m_puffer.size())
        schreibFehler(m_datei);
    m_puffer.clear();
}

void TEditierDatenWriter::Commit()
{
    flush();
    if (!m_datei.commit())
        schreibFehler(m_datei);
}

} // namespace orvik

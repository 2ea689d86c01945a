/*
 * Copies a Paradox table into a MemoryTable through pxlib. Document checks and opens the file,
 * then readInto() makes one field per column, notes each column's offset in the record and
 * converts the records one at a time from a shared buffer. Blob values go through ParadoxBlobFile
 * instead of the library. Field types and lengths are checked before the first record is read,
 * because the conversion relies on them for its reads.
 */
#include "platform/tables/paradoxtablereader.h"

#include "platform/dataset/memorytable.h"
#include "platform/tables/codepage.h"
#include "platform/tables/paradoxblobfile.h"
#include "platform/tables/paradoxfilecheck.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include <optional>

// pxlib's header declares its functions without C linkage.
extern "C" {
#include <paradox.h>
}

namespace orvik {

namespace {

// pxlib reports through a callback; the last message is kept for the error.
void keepMessage(pxdoc_t*, int, const char* msg, void* data)
{
    *static_cast<QString*>(data) = QString::fromLocal8Bit(msg);
}

// Owns one open pxlib document for the length of a scope. The constructor either opens it or
// throws, so get() is not null on a finished object. Copying is barred because two owners would
// close the same document twice, and because the library holds the address of m_message.
class Document {
public:
    explicit Document(const QString& path)
    {
        // A static local is initialised once, even with several threads, so PX_boot() runs once
        // and before the first document is created.
        static const bool booted = [] {
            PX_boot();
            return true;
        }();
        (void)booted;
        // the library would walk a looping or truncated block chain forever
        ParadoxFileCheck::check(path);
        m_doc = PX_new3(keepMessage, nullptr, nullptr, nullptr, &m_message);
        if (!m_doc || PX_open_file(m_doc, QFile::encodeName(path).constData()) < 0) {
            // No destructor runs for an object whose constructor throws, so the document is
            // released here.
            if (m_doc)
                PX_delete(m_doc);
            m_doc = nullptr;
            throw TableReadError(QStringLiteral("Die Paradox-Tabelle %1 kann nicht geöffnet werden. %2").arg(path, m_message));
        }
    }
    ~Document()
    {
        if (m_doc) {
            PX_close(m_doc);
            PX_delete(m_doc);
        }
    }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    pxdoc_t* get() const { return m_doc; }
    QString message() const { return m_message; }

private:
    pxdoc_t* m_doc = nullptr;
    QString m_message;
};

// The length a field of this type has in the record; 0 for the types of
// variable length (text up to 255 bytes, blobs with their ten-byte tail).
int fixedLength(char type)
{
    switch (type) {
    case pxfShort: return 2;
    case pxfDate: case pxfLong: case pxfAutoInc: case pxfTime: return 4;
    case pxfCurrency: case pxfNumber: return 8;
    case pxfLogical: return 1;
    default: return 0;
    }
}

// These types end in the ten-byte tail that readInto() reads at px_flen - 10, so the list must
// match its blob case.
bool isBlob(char type)
{
    switch (type) {
    case pxfMemoBLOb: case pxfFmtMemoBLOb: case pxfBLOb: case pxfOLE: case pxfGraphic: case pxfBytes: return true;
    default: return false;
    }
}

QDate fromDays(long days)
{
    // Shifts the stored day count to the serial day number the library function takes: day 1
    // becomes 1721426, the first of January of year 1.
    int y = 0, m = 0, d = 0;
    PX_SdnToGregorian(days + 1721425, &y, &m, &d);
    return QDate(y, m, d);
}

} // namespace

ParadoxTableReader::ParadoxTableReader(const QString& path, const Codepage& codepage) : m_path(path), m_codepage(codepage) {}

int ParadoxTableReader::languagePosition(const QString& path)
{
    // A file that cannot be opened gives 0, the same as an unlisted code page; the reason is
    // dropped here and comes up again when readInto() opens the file.
    try {
        Document doc(path);
        switch (doc.get()->px_head->px_doscodepage) {
        case 437: return 1;
        case 850: return 2;
        default: return 0;
        }
    } catch (const TableReadError&) {
        return 0;
    }
}

void ParadoxTableReader::readInto(MemoryTable& table)
{
    Document doc(m_path);
    pxdoc_t* px = doc.get();
    // pxlib's own blob reading fails on the files it writes; ours reads them.
    std::optional<ParadoxBlobFile> blobs;
    // With no .mb file blobs stays empty, which is an error only once a record names a place in
    // it.
    const QString mb = ParadoxBlobFile::forTable(m_path);
    if (!mb.isEmpty())
        blobs.emplace(mb);
    // The table is emptied only after both files are open, so a failure before this point leaves
    // the caller's data as it was.
    table.close();
    table.clearFields();
    const int count = PX_get_num_fields(px);
    pxfield_t* fields = PX_get_fields(px);
    // The start of each field in the record, the sum of the lengths before it: lengths 10, 4 and 8
    // give 0, 10 and 14.
    std::vector<int> offsets;
    int offset = 0;
    for (int i = 0; i < count; ++i) {
        const pxfield_t& f = fields[i];
        const QString name = m_codepage.decode(f.px_fname, qstrlen(f.px_fname));
        QMetaType::Type t = QMetaType::QString;
        int size = 0;
        switch (f.px_ftype) {
        case pxfAlpha: size = f.px_flen; break;
        case pxfMemoBLOb: case pxfFmtMemoBLOb: break;
        case pxfDate: t = QMetaType::QDate; break;
        case pxfShort: case pxfLong: case pxfAutoInc: t = QMetaType::Int; break;
        case pxfCurrency: case pxfNumber: t = QMetaType::Double; break;
        case pxfLogical: t = QMetaType::Bool; break;
        case pxfTime: t = QMetaType::QTime; break;
        case pxfBLOb: case pxfOLE: case pxfGraphic: case pxfBytes: t = QMetaType::QByteArray; break;
        default:
            throw TableReadError(QStringLiteral("Das Feld %1 der Paradox-Tabelle %2 hat einen Typ, der nicht gelesen werden kann.")
                                     .arg(name, m_path));
        }
        // every field must lie inside the record buffer with the length its type reads
        const int fixed = fixedLength(f.px_ftype);
        // The space left shrinks with each field: in a record of 20 bytes, a field of 4 at offset
        // 18 is refused. The minimum of 10 for blobs keeps their tail from being read before the
        // field's start.
        const bool fits = f.px_flen > 0 && f.px_flen <= PX_get_recordsize(px) - offset
                          && (fixed == 0 || f.px_flen == fixed) && (!isBlob(f.px_ftype) || f.px_flen >= 10)
                          && (f.px_ftype != pxfAlpha || f.px_flen <= 255);
        if (!fits)
            throw TableReadError(QStringLiteral("Das Feld %1 der Paradox-Tabelle %2 passt nicht in den Datensatz.")
                                     .arg(name, m_path));
        // Must come before addField(), while the table holds only the earlier fields.
        refuseRepeatedField(table, name, m_path);
        table.addField(name, t, size);
        offsets.push_back(offset);
        offset += f.px_flen;
    }
    table.open();
    table.disableControls();
    // One buffer serves all records, so each value has to be converted before the next record
    // overwrites it.
    QByteArray record(PX_get_recordsize(px), '\0');
    QVariantList values;
    // Spares decoding a shared value again, where the cache in ParadoxBlobFile spares only reading
    // it.
    QHash<quint32, QVariant> decoded;
    for (int r = 0; r < PX_get_num_records(px); ++r) {
        if (!PX_get_record(px, r, record.data()))
            throw TableReadError(QStringLiteral("Der Datensatz %1 der Paradox-Tabelle %2 kann nicht gelesen werden. %3")
                                     .arg(r + 1).arg(m_path, doc.message()));
        values.clear();
        // Each case adds exactly one value, null included, so that the positions in values match
        // the fields.
        for (int i = 0; i < count; ++i) {
            const pxfield_t& f = fields[i];
            char* data = record.data() + offsets[size_t(i)];
            switch (f.px_ftype) {
            case pxfAlpha: {
                char* s = nullptr;
                // The library allocates the string, so it is decoded first and then released
                // through the document's own free function.
                if (PX_get_data_alpha(px, data, f.px_flen, &s) > 0 && s) {
                    values << m_codepage.decode(s, qstrlen(s));
                    px->free(px, s);
                } else {
                    values << QVariant();
                }
                break;
            }
            case pxfMemoBLOb: case pxfFmtMemoBLOb: case pxfBLOb: case pxfOLE: case pxfGraphic: case pxfBytes: {
                const bool text = f.px_ftype == pxfMemoBLOb || f.px_ftype == pxfFmtMemoBLOb;
                // The tail starts with the place, and the length follows four bytes later: in a
                // field of 20 bytes they are at 10 and 14. The value lies outside under the same
                // condition by which ParadoxBlobFile::value() goes to the file. Values inside the
                // record have no place of their own and must stay out of the cache.
                const quint32 place = qFromLittleEndian<quint32>(data + f.px_flen - 10);
                // a value in the blob file is decoded once for every record that names it
                const bool outside = blobs && place != 0
                                     && qFromLittleEndian<quint32>(data + f.px_flen - 6) > quint32(f.px_flen - 10);
                // For a value inside the record this is the end iterator, so the lookup counts as
                // a miss.
                const auto known = outside ? decoded.constFind(place) : decoded.constEnd();
                if (known != decoded.constEnd()) {
                    values << *known;
                    break;
                }
                QByteArray b;
                // Without a blob file only fields with place 0 can be read, from the bytes in the
                // record.
                if (blobs)
                    b = blobs->value(data, f.px_flen);
                else if (place == 0)
                    b = ParadoxBlobFile::inlineValue(data, f.px_flen);
                else
                    throw TableReadError(QStringLiteral("Zur Paradox-Tabelle %1 fehlt die Blob-Datei (.mb).").arg(m_path));
                // An empty blob becomes null, so the table does not tell an empty memo from a
                // missing one.
                const QVariant v = b.isEmpty() ? QVariant() : text ? QVariant(m_codepage.decode(b)) : QVariant(b);
                if (outside)
                    decoded.insert(place, v);
                values << v;
                break;
            }
            case pxfDate: case pxfLong: case pxfAutoInc: case pxfTime: {
                long v = 0;
                // A result of 0 or less gives null, so an empty field and one the library fails to
                // convert look the same. Times count milliseconds from midnight: 3600000 is one
                // o'clock.
                if (PX_get_data_long(px, data, f.px_flen, &v) <= 0)
                    values << QVariant();
                else if (f.px_ftype == pxfDate)
                    values << fromDays(v);
                else if (f.px_ftype == pxfTime)
                    values << QTime::fromMSecsSinceStartOfDay(int(v));
                else
                    values << int(v);
                break;
            }
            case pxfShort: {
                short v = 0;
                values << (PX_get_data_short(px, data, f.px_flen, &v) > 0 ? QVariant(int(v)) : QVariant());
                break;
            }
            case pxfCurrency: case pxfNumber: {
                double v = 0;
                values << (PX_get_data_double(px, data, f.px_flen, &v) > 0 ? QVariant(v) : QVariant());
                break;
            }
            case pxfLogical: {
                char v = 0;
                values << (PX_get_data_byte(px, data, f.px_flen, &v) > 0 ? QVariant(v != 0) : QVariant());
                break;
            }
            }
        }
        table.appendRecord(values);
    }
    table.first();
    table.enableControls();
}

} // namespace orvik

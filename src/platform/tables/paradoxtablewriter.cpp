/*
 * Creates a Paradox table through pxlib and fills it row by row. The constructor turns the columns
 * into pxlib fields and creates the table file and, if a memo or byte column exists, the blob
 * file; append() then converts one row into pxlib values and inserts it. Both take the field kind
 * from the same function, so declaration and data agree. finish() must come last, since only it
 * commits the file set; the destructor merely closes the document.
 */
#include "platform/tables/paradoxtablewriter.h"

#include "platform/tables/codepage.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

// pxlib's header declares its functions without C linkage.
extern "C" {
#include <paradox.h>
}

namespace orvik {

namespace {

// Inline bytes of a memo or blob column besides pxlib's 10 bytes of reference.
constexpr int kBlobInline = 10;

struct Art {
    char type;
    int size;
};

Art artOf(const ExportColumn& c)
{
    switch (c.type) {
    // A text is either a memo or a fixed-width field; the memo takes 10 inline bytes plus 10 of
    // reference, so 20 in the record.
    case QMetaType::QString: return c.isMemo() ? Art{char(pxfMemoBLOb), kBlobInline + 10} : Art{char(pxfAlpha), c.size};
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return {char(pxfShort), 2};
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Long: return {char(pxfLong), 4};
    case QMetaType::Bool: return {char(pxfLogical), 1};
    case QMetaType::QDate: return {char(pxfDate), 4};
    case QMetaType::QTime: return {char(pxfTime), 4};
    case QMetaType::QDateTime: return {char(pxfTimestamp), 8};
    case QMetaType::QByteArray: return {char(pxfBLOb), kBlobInline + 10};
    default: return {char(pxfNumber), 8}; // 64-bit integers and floating point
    }
}

constexpr long kSdnOffset = 1721425; // pxlib's day numbers start one day before 1.1.1

} // namespace

ParadoxTableWriter::ParadoxTableWriter(const QString& path, const std::vector<ExportColumn>& columns, const Codepage& codepage,
                                       int codepageNumber)
    : m_path(path), m_columns(columns), m_codepage(codepage)
{
    m_doc = PX_new();
    if (!m_doc)
        throw TableWriteError(QStringLiteral("Die Paradox-Tabelle %1 kann nicht erstellt werden.").arg(path));
    const int n = int(columns.size());
    // The field array and the names come from the document's allocator and are not freed in this
    // class. At least one element is requested, so that an empty column list does not ask for zero
    // bytes.
    auto* f = static_cast<pxfield_t*>(m_doc->malloc(m_doc, size_t(std::max(n, 1)) * sizeof(pxfield_t), "fields"));
    bool blobs = false;
    for (int i = 0; i < n; ++i) {
        const Art a = artOf(columns[size_t(i)]);
        // The cut follows the encoding, so the limit of 25 counts bytes in the target code page.
        QByteArray name = codepage.encode(columns[size_t(i)].name).left(25);
        f[i] = {PX_strdup(m_doc, name.data()), a.type, a.size, 0};
        blobs = blobs || a.type == char(pxfMemoBLOb) || a.type == char(pxfBLOb);
    }
    const QString temp = m_files.add(path);
    if (PX_create_file(m_doc, f, n, QFile::encodeName(temp).constData(), pxfFileTypNonIndexDB) < 0) {
        // A destructor does not run for an object whose constructor throws, so the document has to
        // be released here.
        PX_delete(m_doc);
        m_doc = nullptr;
        throw TableWriteError(QStringLiteral("Die Paradox-Tabelle %1 kann nicht erstellt werden.").arg(path));
    }
    PX_set_value(m_doc, "codepage", float(codepageNumber));
    const QFileInfo info(path);
    PX_set_tablename(m_doc, QFile::encodeName(info.completeBaseName()).constData());
    const QString mb = info.dir().filePath(info.completeBaseName() + QStringLiteral(".mb"));
    if (blobs) {
        pxblob_t* blob = PX_new_blob(m_doc);
        if (!blob || PX_create_blob_file(blob, QFile::encodeName(m_files.add(mb)).constData()) < 0) {
            close();
            throw TableWriteError(QStringLiteral("Die Blob-Datei %1 kann nicht erstellt werden.").arg(mb));
        }
        m_doc->px_blob = blob;
    } else {
        m_files.replaces(mb);
    }
}

ParadoxTableWriter::~ParadoxTableWriter()
{
    close();
}

void ParadoxTableWriter::close()
{
    if (!m_doc)
        return;
    PX_close(m_doc); // closes and frees the blob file too
    PX_delete(m_doc);
    // Clearing the pointer lets the destructor call close() again after finish() without effect.
    m_doc = nullptr;
}

void ParadoxTableWriter::append(const QVariantList& values)
{
    const int n = int(m_columns.size());
    // The vectors get their full size before the loop because p points into v and the values point
    // into texts; growing them later would leave those pointers dangling. All three must live
    // until PX_insert_record returns.
    std::vector<pxval_t> v(static_cast<size_t>(n));
    std::vector<pxval_t*> p(static_cast<size_t>(n));
    std::vector<QByteArray> texts(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const ExportColumn& c = m_columns[size_t(i)];
        const QVariant x = values.value(i);
        pxval_t& val = v[size_t(i)];
        p[size_t(i)] = &val;
        val.type = artOf(c).type;
        // A value missing from a short list is an invalid QVariant and so null; an empty string is
        // stored as null too.
        val.isnull = x.isNull() || (x.typeId() == QMetaType::QString && x.toString().isEmpty());
        if (val.isnull)
            continue;
        switch (val.type) {
        case pxfAlpha: case pxfMemoBLOb: case pxfBLOb:
            texts[size_t(i)] = c.type == QMetaType::QByteArray ? x.toByteArray() : m_codepage.encode(x.toString());
            // Only fixed-width fields are cut, in encoded bytes: "Schmidt" in a field of 5 becomes
            // "Schmi".
            if (val.type == pxfAlpha)
                texts[size_t(i)].truncate(c.size);
            val.value.str.val = texts[size_t(i)].data();
            val.value.str.len = int(texts[size_t(i)].size());
            break;
        case pxfShort: case pxfLong: case pxfLogical: val.value.lval = x.toInt(); break;
        case pxfDate: {
            const QDate d = x.toDate();
            // 1 January of year 1 has the serial day number 1721426 and is thus stored as 1.
            val.value.lval = PX_GregorianToSdn(d.year(), d.month(), d.day()) - kSdnOffset;
            break;
        }
        case pxfTime: val.value.lval = x.toTime().msecsSinceStartOfDay(); break;
        case pxfTimestamp: {
            const QDateTime t = x.toDateTime();
            const QDate d = t.date();
            const double days = double(PX_GregorianToSdn(d.year(), d.month(), d.day()) - kSdnOffset);
            // Milliseconds on the same day count: one second past midnight on 1 January of year 1
            // gives 1 * 86400000 + 1000 = 86401000.
            val.value.dval = days * 86400000.0 + t.time().msecsSinceStartOfDay();
            break;
        }
        default: val.value.dval = x.toDouble(); break;
        }
    }
    if (PX_insert_record(m_doc, p.data()) < 0)
        throw TableWriteError(QStringLiteral("Ein Datensatz der Paradox-Tabelle %1 kann nicht geschrieben werden.").arg(m_path));
}

void ParadoxTableWriter::finish()
{
    // Closed first, so that pxlib has let go of the files before they are put in place.
    close();
    m_files.commit();
}

} // namespace orvik

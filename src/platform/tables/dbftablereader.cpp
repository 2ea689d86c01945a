/*
 * Recognises dBase files by their header and reads them through shapelib into a MemoryTable.
 * readInto first turns the field descriptions into table fields and a column list, then opens the
 * memo file if a memo field exists, and last converts the records column by column. The header
 * checks work on the raw first 32 bytes and need no reader object. A table that cannot be read
 * ends in a TableReadError, while a single number, date or logical value that cannot be parsed
 * becomes null.
 */
#include "platform/tables/dbftablereader.h"

#include "platform/dataset/memorytable.h"
#include "platform/tables/codepage.h"
#include "platform/tables/memofile.h"

#include <QDate>
#include <QFile>
#include <QHash>

#include <shapefil.h>

#include <memory>
#include <optional>

namespace orvik {

DbfTableReader::DbfTableReader(const QString& path, const Codepage& codepage) : m_path(path), m_codepage(codepage) {}

int DbfTableReader::languageDriver(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = f.read(32);
    // The language driver is byte 29, so at least 30 bytes are needed; -1 keeps a short or
    // unreadable file apart from driver 0.
    return head.size() < 30 ? -1 : int(uchar(head.at(29)));
}

bool DbfTableReader::looksLikeDbase(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray h = f.read(32);
    if (h.size() < 32)
        return false;
    const auto u = [&h](int i) { return quint32(uchar(h.at(i))); };
    switch (u(0)) {
    case 0x02: case 0x03: case 0x30: case 0x31: case 0x83: case 0x8B: case 0x8E: case 0xF5: case 0xFB: break;
    default: return false;
    }
    // Little-endian: bytes 10 27 00 00 are 0x2710, or 10,000 records.
    const quint64 records = u(4) | u(5) << 8 | u(6) << 16 | u(7) << 24;
    const quint32 headerLength = u(8) | u(9) << 8, recordLength = u(10) | u(11) << 8;
    // 32 bytes of header and the mark that ends the field list are the least a table can have.
    if (headerLength < 33 || recordLength < 1)
        return false;
    // Computed in 64 bits so that a huge record count cannot wrap. One missing byte is tolerated:
    // a header of 65 and 2 records of 10 need 85 bytes, and 84 still pass. Longer files pass too.
    return quint64(headerLength) + records * recordLength <= quint64(f.size()) + 1;
}

int DbfTableReader::languagePosition(const QString& path)
{
    switch (languageDriver(path)) {
    case 0x01: return 1; // DOS USA
    case 0x02: return 2; // DOS multilingual
    default: return 0;
    }
}

namespace {

struct Column {
    char type;
    int offset, width, decimals;
};

// Anything else, such as "?", is null and so stays distinct from false.
QVariant logical(char c)
{
    switch (c) {
    case 'T': case 't': case 'Y': case 'y': return true;
    case 'F': case 'f': case 'N': case 'n': return false;
    default: return {};
    }
}

} // namespace

void DbfTableReader::readInto(MemoryTable& table)
{
    const QByteArray name = QFile::encodeName(m_path);
    // The smart pointer closes the file on each of the throws below.
    std::unique_ptr<DBFInfo, void (*)(DBFHandle)> dbf(DBFOpen(name.constData(), "rb"), DBFClose);
    if (!dbf)
        throw TableReadError(QStringLiteral("Die dBase-Tabelle %1 kann nicht geöffnet werden.").arg(m_path));
    // Cleared only after the file has opened, so a failed open leaves the table untouched; later
    // errors leave it cleared or partly filled.
    table.close();
    table.clearFields();
    std::vector<Column> columns;
    bool hasMemo = false;
    for (int i = 0; i < DBFGetFieldCount(dbf.get()); ++i) {
        char fieldName[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        DBFGetFieldInfo(dbf.get(), i, fieldName, &width, &decimals);
        const char type = DBFGetNativeFieldType(dbf.get(), i);
        const QString fn = m_codepage.decode(fieldName, qstrlen(fieldName));
        refuseRepeatedField(table, fn, m_path);
        switch (type) {
        case 'C': table.addField(fn, QMetaType::QString, width); break;
        case 'N':
            // Nine digits reach 999,999,999 and fit an int; ten digits may exceed 2,147,483,647.
            table.addField(fn, decimals > 0 ? QMetaType::Double : width > 9 ? QMetaType::LongLong : QMetaType::Int);
            break;
        case 'F': table.addField(fn, QMetaType::Double); break;
        case 'L': table.addField(fn, QMetaType::Bool); break;
        case 'D': table.addField(fn, QMetaType::QDate); break;
        case 'M': table.addField(fn, QMetaType::QString); hasMemo = true; break;
        default:
            throw TableReadError(QStringLiteral("Das Feld %1 der dBase-Tabelle %2 hat den unbekannten Typ '%3'.")
                                     .arg(fn, m_path, QString(QLatin1Char(type))));
        }
        // the record buffer is as long as the header says, whatever the fields claim
        if (width <= 0 || dbf->panFieldOffset[i] < 0 || dbf->panFieldOffset[i] + width > dbf->nRecordLength)
            throw TableReadError(QStringLiteral("Das Feld %1 der dBase-Tabelle %2 passt nicht in den Datensatz.").arg(fn, m_path));
        columns.push_back({type, dbf->panFieldOffset[i], width, decimals});
    }
    std::optional<MemoFile> memo;
    // Checked before any record is read, so a missing memo file refuses the table even if no
    // record has a memo.
    if (hasMemo) {
        const QString memoPath = MemoFile::forTable(m_path);
        if (memoPath.isEmpty())
            throw TableReadError(QStringLiteral("Zur dBase-Tabelle %1 fehlt die Memo-Datei (.dbt).").arg(m_path));
        memo.emplace(memoPath);
    }
    table.open();
    table.disableControls();
    QVariantList values;
    QHash<quint32, QVariant> memos; // decoded once, shared by every record naming the block
    for (int r = 0; r < DBFGetRecordCount(dbf.get()); ++r) {
        // Skipped records still count in r, so the number in the error message below is the
        // position in the file, not in the table.
        if (DBFIsRecordDeleted(dbf.get(), r))
            continue;
        const char* rec = DBFReadTuple(dbf.get(), r);
        if (!rec)
            throw TableReadError(QStringLiteral("Der Datensatz %1 der dBase-Tabelle %2 kann nicht gelesen werden.").arg(r + 1).arg(m_path));
        values.clear();
        for (const Column& c : columns) {
            const QByteArray raw(rec + c.offset, c.width);
            const QByteArray t = raw.trimmed();
            switch (c.type) {
            case 'C': {
                // Only trailing blanks and zero bytes are padding; leading blanks belong to the
                // text, which is why raw is used and not t.
                int n = int(raw.size());
                while (n > 0 && (raw[n - 1] == ' ' || raw[n - 1] == '\0'))
                    --n;
                values << m_codepage.decode(raw.constData(), n);
                break;
            }
            case 'N': case 'F': {
                bool ok = false;
                // Blank fields fail the conversion and become null, not 0. So does "12.5" in an N
                // column without decimals, as it is parsed as a whole number.
                const QVariant v = c.type == 'N' && c.decimals == 0 ? QVariant(t.toLongLong(&ok)) : QVariant(t.toDouble(&ok));
                values << (ok ? v : QVariant());
                break;
            }
            case 'L': values << (t.isEmpty() ? QVariant() : logical(t[0])); break;
            case 'D': {
                // Blank dates and impossible ones such as 20000230 are both invalid and become
                // null.
                const QDate d = QDate::fromString(QString::fromLatin1(t), QStringLiteral("yyyyMMdd"));
                values << (d.isValid() ? QVariant(d) : QVariant());
                break;
            }
            case 'M': {
                // A blank or non-numeric reference gives block 0, which is looked up like any
                // other.
                const quint32 block = t.toUInt();
                auto known = memos.constFind(block);
                if (known == memos.constEnd()) {
                    const QByteArray m = memo->read(block);
                    // An empty memo is remembered as null too, so its block is not read again. The
                    // remembered text is implicitly shared: 20,000 records naming one block add
                    // references to it here, not copies.
                    known = memos.insert(block, m.isEmpty() ? QVariant() : QVariant(m_codepage.decode(m)));
                }
                values << *known;
                break;
            }
            }
        }
        // Each column type adds exactly one value, null included, which keeps the values in line
        // with the fields added above.
        table.appendRecord(values);
    }
    table.first();
    table.enableControls();
}

} // namespace orvik

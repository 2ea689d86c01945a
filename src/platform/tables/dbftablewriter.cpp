/*
 * Writes a dBase table record by record, with its memo texts in a second file. The constructor
 * opens the files and writes a header with a row count of 0; append() builds each record from
 * cell(), which passes memo texts to memo() and keeps only their block number. finish() adds the
 * end mark, goes back to write the final header and the memo file's head, and commits the file set
 * last. Rows can be appended only before finish(), and both files are written strictly in sequence
 * until then.
 */
#include "platform/tables/dbftablewriter.h"

#include "platform/tables/codepage.h"
#include "platform/tables/tablereader.h"
#include "platform/tables/tablewriter.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace orvik {

namespace {

constexpr int kBlock = 512;

// Both helpers write straight into the array's buffer, so the array must already reach past the
// last byte written.
void put16(QByteArray& b, int at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void put32(QByteArray& b, int at, quint32 v) { qToLittleEndian(v, b.data() + at); }

// The file is opened under its temporary name, but the error names the target, which is the name
// the user knows.
void openFile(QFile& f, const QString& temp, const QString& target)
{
    f.setFileName(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw TableWriteError(QStringLiteral("Die Datei %1 kann nicht erstellt werden. %2").arg(target, f.errorString()));
}

void write(QFile& f, const QByteArray& bytes)
{
    // QFile::write returns -1 or the bytes taken, so comparing with the size catches a partial
    // write as well as a failed one.
    if (f.write(bytes) != bytes.size())
        throw TableWriteError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden. %2").arg(f.fileName(), f.errorString()));
}

} // namespace

unsigned char DbfTableWriter::languageDriver(int position)
{
    switch (position) {
    case 1: return 0x01; // DOS USA
    case 2: return 0x02; // DOS multilingual
    default: return 0x57; // Windows ANSI
    }
}

DbfTableWriter::DbfTableWriter(const QString& path, std::vector<Column> columns, const Codepage& codepage,
                               unsigned char languageDriver)
    : m_path(path), m_columns(std::move(columns)), m_codepage(codepage), m_languageDriver(languageDriver)
{
    // The sum starts at 1 for the deletion mark that leads each record: widths 10 and 8 give
    // records of 19 bytes.
    for (const Column& c : m_columns)
        m_recordSize += c.width;
    const QFileInfo info(path);
    const QString dbtPath = info.dir().filePath(info.completeBaseName() + QStringLiteral(".dbt"));
    openFile(m_dbf, m_files.add(path), path);
    // This first header reserves the space before the records; its row count is replaced in
    // finish().
    write(m_dbf, header());
    if (hasMemo()) {
        openFile(m_dbt, m_files.add(dbtPath), dbtPath);
        // Block 0 is reserved for the memo file's head, so the first memo lands at block 1, where
        // m_nextBlock starts.
        write(m_dbt, QByteArray(kBlock, '\0'));
    } else {
        m_files.replaces(dbtPath);
    }
}

DbfTableWriter::~DbfTableWriter() = default;

bool DbfTableWriter::hasMemo() const
{
    for (const Column& c : m_columns)
        if (c.type == 'M')
            return true;
    return false;
}

QByteArray DbfTableWriter::header() const
{
    // 32 fixed bytes, 32 per column and one end byte: three columns give 129.
    const int headerSize = 32 + 32 * int(m_columns.size()) + 1;
    QByteArray h(headerSize, '\0');
    const QDate today = QDate::currentDate();
    // The version byte tells readers whether a memo file belongs to the table.
    h[0] = char(hasMemo() ? 0x8B : 0x03);
    h[1] = char(today.year() - 1900);
    h[2] = char(today.month());
    h[3] = char(today.day());
    put32(h, 4, m_rows);
    put16(h, 8, quint16(headerSize));
    put16(h, 10, quint16(m_recordSize));
    h[29] = char(m_languageDriver);
    for (int i = 0; i < int(m_columns.size()); ++i) {
        const Column& c = m_columns[size_t(i)];
        const int at = 32 + 32 * i;
        // The name is cut after encoding, so the limit counts bytes; the eleventh byte stays zero
        // and ends the name.
        const QByteArray name = m_codepage.encode(c.name).left(10);
        std::copy(name.begin(), name.end(), h.begin() + at);
        h[at + 11] = c.type;
        h[at + 16] = char(c.width);
        h[at + 17] = char(c.decimals);
    }
    h[headerSize - 1] = 0x0D;
    return h;
}

// Appends one memo and returns its first block. The number is right only while the file position
// equals m_nextBlock * kBlock, so nothing may seek in m_dbt before finish().
quint32 DbfTableWriter::memo(const QByteArray& text)
{
    QByteArray block(8, '\0');
    block[0] = char(0xFF);
    block[1] = char(0xFF);
    block[2] = 0x08;
    // the length counts the 8 bytes of the block head (dBase IV, LibreOffice);
    // readers that take it as the text's length stop at the 0x1F marks
    put32(block, 4, quint32(text.size() + 8));
    block += text;
    block += "\x1F\x1F";
    // Fills the last block; the outer modulo adds nothing when it is already full. A text of 500
    // bytes makes 510 with head and marks and takes one block, one of 503 makes 513 and takes two.
    block.append(QByteArray((kBlock - block.size() % kBlock) % kBlock, '\0'));
    write(m_dbt, block);
    const quint32 at = m_nextBlock;
    m_nextBlock += quint32(block.size() / kBlock);
    return at;
}

// Returns exactly c.width bytes, blanks for an empty value. It is not const because an 'M' column
// writes to the memo file on the way.
QByteArray DbfTableWriter::cell(const Column& c, const QVariant& v)
{
    const bool empty = v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    QByteArray out;
    switch (c.type) {
    case 'C': out = empty ? QByteArray() : m_codepage.encode(v.toString()).left(c.width); break;
    case 'N':
        if (!empty) {
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (!ok)
                throw TableWriteError(QStringLiteral("'%1' ist kein gültiger Wert für das Feld '%2'").arg(v.toString(), c.name));
            // Whole numbers in a column without decimals skip the double, which would lose digits
            // above 2^53; a double of 12.6 is rounded to 13 there.
            out = c.decimals > 0 || v.typeId() == QMetaType::Double ? QByteArray::number(d, 'f', c.decimals)
                                                                     : QByteArray::number(v.toLongLong());
            // Refused here because the final truncation would silently turn 12345 into 1234 in a
            // field of width 4.
            if (out.size() > c.width)
                throw TableWriteError(QStringLiteral("Der Wert %1 passt nicht in das Feld '%2'").arg(QString::fromLatin1(out), c.name));
            out = out.rightJustified(c.width, ' ');
        }
        break;
    case 'L': out = empty ? QByteArray(" ") : QByteArray(v.toBool() ? "T" : "F"); break;
    case 'D': out = empty ? QByteArray() : v.toDate().toString(QStringLiteral("yyyyMMdd")).toLatin1(); break;
    case 'M': out = empty ? QByteArray() : QByteArray::number(memo(m_codepage.encode(v.toString()))).rightJustified(10, ' '); break;
    }
    return out.leftJustified(c.width, ' ', true);
}

void DbfTableWriter::append(const QVariantList& values)
{
    // The leading blank marks the record as not deleted. A row shorter than the column list gives
    // null values, and so blank cells, for the rest.
    QByteArray record(" ");
    for (int i = 0; i < int(m_columns.size()); ++i)
        record += cell(m_columns[size_t(i)], values.value(i));
    write(m_dbf, record);
    ++m_rows;
}

void DbfTableWriter::finish()
{
    write(m_dbf, QByteArray(1, '\x1A'));
    if (!m_dbf.seek(0))
        throw TableWriteError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(m_path));
    // The columns have not changed, so this header is as long as the first and ends just before
    // the first record.
    write(m_dbf, header());
    m_dbf.close();
    if (m_dbt.isOpen()) {
        QByteArray head(24, '\0');
        put32(head, 0, m_nextBlock);
        const QByteArray base = QFileInfo(m_path).completeBaseName().toLatin1().left(8);
        std::copy(base.begin(), base.end(), head.begin() + 8);
        // MemoFile's constructor reads the block size back from this offset.
        put16(head, 20, quint16(kBlock));
        if (!m_dbt.seek(0))
            throw TableWriteError(QStringLiteral("Die Memo-Datei zu %1 kann nicht geschrieben werden.").arg(m_path));
        write(m_dbt, head);
        m_dbt.close();
    }
    // Reached only when both files are completely written and closed; an exception earlier skips
    // it.
    m_files.commit();
}

} // namespace orvik

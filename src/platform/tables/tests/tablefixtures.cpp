/*
 * Builds dBase and Paradox tables and raw byte files on disk for tests, using shapelib and pxlib.
 * A table writer creates the file, declares its fields, fills the records by position and closes
 * the handle; a failure seen by check ends it with an exception. The dBase memo file is put
 * together in memory beside the records and saved through writeBytes once the table is closed. Two
 * further functions rework finished files: one reopens a table made by writeDbf, the other
 * overwrites two bytes of a Paradox table.
 */
#include "tablefixtures.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

// pxlib's header declares its functions without C linkage.
extern "C" {
#include <paradox.h>
}
#include <shapefil.h>

#include <stdexcept>

namespace orvik::testing {

namespace {

// Throws std::runtime_error with the name of the step; unlike an assert, the checked call also
// runs in release builds.
void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(what);
}

// shapelib takes "LDID/n" in place of a code page name and stores n as the language driver, so 3
// is passed as "LDID/3". The caller closes the handle.
DBFHandle create(const QString& path, int languageDriver)
{
    const QByteArray ldid = "LDID/" + QByteArray::number(languageDriver);
    DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), ldid.constData());
    check(h != nullptr, "DBFCreateEx");
    return h;
}

} // namespace

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    check(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "open");
    f.write(bytes);
}

void writeDbf(const QString& path, const std::vector<DbfRow>& rows, int languageDriver)
{
    DBFHandle h = create(path, languageDriver);
    check(DBFAddNativeFieldType(h, "NAME", 'C', 20, 0) >= 0, "NAME");
    check(DBFAddNativeFieldType(h, "ALTER", 'N', 3, 0) >= 0, "ALTER");
    check(DBFAddNativeFieldType(h, "GEWICHT", 'F', 8, 2) >= 0, "GEWICHT");
    check(DBFAddNativeFieldType(h, "AKTIV", 'L', 1, 0) >= 0, "AKTIV");
    check(DBFAddNativeFieldType(h, "GEBDAT", 'D', 8, 0) >= 0, "GEBDAT");
    check(DBFAddNativeFieldType(h, "BEMERK", 'M', 10, 0) >= 0, "BEMERK");
    // Block 0 is the memo file's header, so the first memo goes to block 1.
    QByteArray memo(512, '\0');
    quint32 next = 1;
    for (int r = 0; r < int(rows.size()); ++r) {
        const DbfRow& row = rows[size_t(r)];
        DBFWriteStringAttribute(h, r, 0, row.name.constData());
        // Nulls are tested first because toInt() would turn them into a stored 0.
        if (row.alter.isNull())
            DBFWriteNULLAttribute(h, r, 1);
        else
            DBFWriteIntegerAttribute(h, r, 1, row.alter.toInt());
        if (row.gewicht.isNull())
            DBFWriteNULLAttribute(h, r, 2);
        else
            DBFWriteDoubleAttribute(h, r, 2, row.gewicht.toDouble());
        if (row.aktiv.isNull())
            DBFWriteNULLAttribute(h, r, 3);
        else
            DBFWriteLogicalAttribute(h, r, 3, row.aktiv.toBool() ? 'T' : 'F');
        // An invalid date becomes eight blanks, which keeps the raw write at the full field width.
        QByteArray date = row.gebdat.isValid() ? row.gebdat.toString(QStringLiteral("yyyyMMdd")).toLatin1() : QByteArray(8, ' ');
        DBFWriteAttributeDirectly(h, r, 4, date.data()); // shapelib formats D fields as numbers
        if (row.bemerk.isEmpty()) {
            DBFWriteStringAttribute(h, r, 5, "");
            continue;
        }
        // The table holds only the memo's block number, right-aligned as text in ten characters.
        DBFWriteStringAttribute(h, r, 5, QByteArray::number(next).rightJustified(10, ' ').constData());
        QByteArray block = row.bemerk + "\x1A\x1A";
        // Pads to whole blocks: 600 bytes of text plus the two end marks make 602, so 422 zeros
        // follow and next grows by 2. The outer modulo adds nothing when the size already fits, as
        // with 510 bytes of text.
        block.append(QByteArray((512 - block.size() % 512) % 512, '\0'));
        memo.append(block);
        next += quint32(block.size() / 512);
    }
    DBFClose(h);
    // The header starts with the number of the next free block, known only after the last row.
    qToLittleEndian(next, memo.data());
    memo[16] = 0x03;
    const QFileInfo info(path);
    writeBytes(info.dir().filePath(info.completeBaseName() + QStringLiteral(".dbt")), memo);
}

void writeDbfText(const QString& path, const std::vector<std::pair<QByteArray, int>>& fields,
                  const std::vector<std::vector<QByteArray>>& rows, int languageDriver)
{
    DBFHandle h = create(path, languageDriver);
    for (const auto& [name, width] : fields)
        check(DBFAddNativeFieldType(h, name.constData(), 'C', width, 0) >= 0, "field");
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[size_t(r)].size()); ++c)
            DBFWriteStringAttribute(h, r, c, rows[size_t(r)][size_t(c)].constData());
    DBFClose(h);
}

void writeParadox(const QString& path, const std::vector<PxRow>& rows, int codepage)
{
    pxdoc_t* doc = PX_new();
    check(doc != nullptr, "PX_new");
    char n1[] = "NAME", n2[] = "NR", n3[] = "BETRAG", n4[] = "GEBDAT", n5[] = "AKTIV", n6[] = "NOTIZ";
    // Array and names come from the document's own allocator because pxlib keeps using them after
    // the file is created. The loop below also reads the field types from this array.
    pxfield_t* f = static_cast<pxfield_t*>(doc->malloc(doc, 6 * sizeof(pxfield_t), "fields"));
    f[0] = {PX_strdup(doc, n1), pxfAlpha, 20, 0};
    f[1] = {PX_strdup(doc, n2), pxfLong, 4, 0};
    f[2] = {PX_strdup(doc, n3), pxfNumber, 8, 0};
    f[3] = {PX_strdup(doc, n4), pxfDate, 4, 0};
    f[4] = {PX_strdup(doc, n5), pxfLogical, 1, 0};
    f[5] = {PX_strdup(doc, n6), pxfMemoBLOb, 20, 0};
    check(PX_create_file(doc, f, 6, QFile::encodeName(path).constData(), pxfFileTypNonIndexDB) >= 0, "PX_create_file");
    PX_set_value(doc, "codepage", float(codepage));
    const QFileInfo info(path);
    pxblob_t* blob = PX_new_blob(doc);
    check(PX_create_blob_file(blob, QFile::encodeName(info.dir().filePath(info.completeBaseName() + QStringLiteral(".mb"))).constData()) >= 0,
          "PX_create_blob_file");
    // The blob file must be attached before the first insert, which may have a memo to store.
    doc->px_blob = blob;
    for (const PxRow& r : rows) {
        // Copies, because pxval_t wants writable pointers; they have to live until the record is
        // inserted.
        QByteArray name = r.name, notiz = r.notiz;
        pxval_t v[6] = {};
        pxval_t* p[6];
        for (int i = 0; i < 6; ++i) {
            p[i] = &v[i];
            v[i].type = f[i].px_ftype;
        }
        v[0].value.str.val = name.data();
        v[0].value.str.len = int(name.size());
        v[1].value.lval = r.nr;
        v[2].value.dval = r.betrag;
        // Paradox counts days from 1 January of year 1 as day 1. That date has the serial number
        // 1721426, and 1721426 - 1721425 = 1.
        v[3].value.lval = PX_GregorianToSdn(r.gebdat.year(), r.gebdat.month(), r.gebdat.day()) - 1721425;
        v[4].value.lval = r.aktiv ? 1 : 0;
        v[5].isnull = notiz.isEmpty();
        v[5].value.str.val = notiz.data();
        v[5].value.str.len = int(notiz.size());
        check(PX_insert_record(doc, p) >= 0, "PX_insert_record");
    }
    PX_close(doc); // closes and frees the blob file too
    PX_delete(doc);
}

void writeDbfSharingOneMemo(const QString& path, int records, int memoBytes)
{
    std::vector<DbfRow> rows{{"Erster", 1, 1.0, true, QDate(2000, 1, 1), QByteArray(memoBytes, 'm')}};
    // The added rows have no memo of their own, so writeDbf leaves their memo field blank for now.
    rows.resize(size_t(records), {"Weitere", 2, 2.0, false, QDate(2000, 1, 2), {}});
    writeDbf(path, rows, 3);
    DBFHandle h = DBFOpen(QFile::encodeName(path).constData(), "r+b");
    check(h != nullptr, "DBFOpen");
    // Copied into a QByteArray because shapelib returns a pointer into a buffer of the handle.
    // Writing this block number into the other records makes them share the memo without touching
    // the .dbt file.
    const QByteArray first = DBFReadStringAttribute(h, 0, 5);
    for (int r = 1; r < records; ++r)
        DBFWriteStringAttribute(h, r, 5, first.constData());
    DBFClose(h);
}

void loopParadoxChain(const QString& path)
{
    QFile f(path);
    check(f.open(QIODevice::ReadWrite), "open");
    const QByteArray head = f.read(6);
    // Bytes 2 and 3 hold the header size, byte 5 the block size in units of 1024 bytes.
    const qint64 headerSize = qFromLittleEndian<quint16>(head.constData() + 2);
    const qint64 blockSize = qint64(uchar(head[5])) * 1024;
    check(f.size() >= headerSize + 2 * blockSize, "two blocks");
    // A data block begins with the number of its successor, so 1 in little endian leads back to
    // the first block. With a header and blocks of 2048 bytes each, the write lands at offset
    // 4096.
    const char first[2] = {1, 0};
    check(f.seek(headerSize + blockSize) && f.write(first, 2) == 2, "write");
}

} // namespace orvik::testing

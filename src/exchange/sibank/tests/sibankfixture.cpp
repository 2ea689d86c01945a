/*
 * Writes a dBase pupil table with shapelib, so that the reader is tested against a file from
 * another library. It creates the columns, then writes the rows field by field by index, and
 * closes the handle to finish the file.
 */
#include "sibankfixture.h"

#include "exchange/sibank/sibanktabelle.h"
#include "platform/tables/codepage.h"

#include <QFile>

#include <shapefil.h>

#include <stdexcept>

namespace orvik::testing {

void writeSibank(const QString& path, const std::vector<SibankZeile>& zeilen, int languageDriver)
{
    QFile::remove(path);
    const QByteArray ldid = languageDriver ? "LDID/" + QByteArray::number(languageDriver) : QByteArray();
    DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), ldid.constData());
    if (!h)
        throw std::runtime_error("DBFCreateEx");
    // The order here must match the texte array below, because values are written by column index.
    const std::pair<const char*, int> felder[] = {
        {"NAME", 24}, {"VORNAME", 24}, {"KLASSE", 10}, {"GEBOREN", 8}, {"GEB_ORT", 20}, {"GESCHLECHT", 1},
        {"KONFESSION", 12}, {"STAAT", 25}, {"STRASSE", 25}, {"PLZ", 10}, {"ORT", 25}, {"TELEFON", 100},
        {"NAME_W", 24}, {"VORNAME_W", 20}, {"NAME_M", 24}, {"VORNAME_M", 20}, {"IDENT", 16}, {"FREMDSPR", 14}};
    for (const auto& [name, breite] : felder)
        DBFAddNativeFieldType(h, name, qstrcmp(name, "GEBOREN") == 0 ? 'D' : 'C', breite, 0);
    const Codepage& cp = languageDriver == 1 ? Codepage::cp437()
                         : languageDriver == 3 ? Codepage::windows1252()
                                               : Codepage::cp850();
    for (int r = 0; r < int(zeilen.size()); ++r) {
        const SibankZeile& z = zeilen[size_t(r)];
        // The empty fourth entry holds the place of GEBOREN and keeps the later indexes in step
        // with felder.
        const QString texte[] = {z.name, z.vorname, z.klasse, {}, z.gebOrt, z.geschlecht, z.konfession, z.staat,
                                 z.strasse, z.plz, z.ort, z.telefon, z.nameW, z.vornameW, z.nameM, z.vornameM,
                                 z.ident, z.fremdspr};
        for (int f = 0; f < int(std::size(texte)); ++f) {
            // The date goes in as its eight raw characters: 4 March 2008 becomes "20080304". An
            // invalid date becomes eight blanks, which gives tests a record without a birth date.
            if (f == 3) {
                QByteArray d = z.geboren.isValid() ? z.geboren.toString(QStringLiteral("yyyyMMdd")).toLatin1()
                                                   : QByteArray(8, ' ');
                DBFWriteAttributeDirectly(h, r, f, d.data());
                continue;
            }
            DBFWriteStringAttribute(h, r, f, cp.encode(texte[f]).constData());
        }
        // Marked after its fields are written, so a deleted record still carries full data.
        if (z.geloescht)
            DBFMarkRecordDeleted(h, r, 1);
    }
    DBFClose(h);
}

} // namespace orvik::testing

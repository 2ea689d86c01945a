/*
 * Reads a dBase pupil table into plain records and answers lookups from memory afterwards. The
 * constructor checks that the file is dBase, chooses the code page from its header, decodes it
 * into a temporary MemoryTable and copies each row into a TSibankSatz, filling the ident index
 * along the way. Columns are found by name, so their order in the file does not matter.
 */
#include "exchange/sibank/sibanktabelle.h"

#include "platform/dataset/field.h"
#include "platform/dataset/memorytable.h"
#include "platform/tables/codepage.h"
#include "platform/tables/dbftablereader.h"
#include "platform/tables/tablereader.h"

#include <QDir>

namespace orvik {

// The surnames alone decide. When both are empty the first test wins and the _M pair is returned,
// which is a lone blank if VornameM is empty too.
QString TSibankSatz::Erziehungsberechtigt() const
{
    const QString m = VornameM + QLatin1Char(' ') + NameM;
    const QString w = VornameW + QLatin1Char(' ') + NameW;
    if (NameW.isEmpty())
        return m;
    if (NameM.isEmpty())
        return w;
    return w + QStringLiteral(", ") + m;
}

const Codepage& TSibankTabelle::CodepageVon(const QString& path)
{
    switch (DbfTableReader::languageDriver(path)) {
    case 0x01: return Codepage::cp437();
    case 0x03: case 0x57: return Codepage::windows1252();
    default: return Codepage::cp850();
    }
}

namespace {

// A null field stands for a column the file lacks; it reads as empty text, so such a table still
// loads.
QString text(const Field* field)
{
    return field ? field->value().toString() : QString();
}

// Takes a real date as it is and otherwise parses yyyyMMdd text. A missing column, blanks or
// malformed text give an invalid QDate, not an error.
QDate datum(const Field* field)
{
    if (!field)
        return {};
    const QVariant v = field->value();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().trimmed(), QStringLiteral("yyyyMMdd"));
}

} // namespace

TSibankTabelle::TSibankTabelle(const QString& path) : m_pfad(path)
{
    if (!DbfTableReader::looksLikeDbase(path))
        throw TableReadError(QStringLiteral("Die Datei %1 ist keine dBase-Tabelle.").arg(QDir::toNativeSeparators(path)));
    MemoryTable t;
    DbfTableReader(path, CodepageVon(path)).readInto(t);
    const auto feld = [&t](const char* name) { return t.findField(QString::fromLatin1(name)); };
    // Looked up once before the loop: the pointers belong to t, and each yields the value of the
    // row t stands on at that moment.
    const Field *name = feld("NAME"), *vorname = feld("VORNAME"), *klasse = feld("KLASSE"), *geboren = feld("GEBOREN"),
                *gebOrt = feld("GEB_ORT"), *geschlecht = feld("GESCHLECHT"), *konfession = feld("KONFESSION"),
                *staat = feld("STAAT"), *strasse = feld("STRASSE"), *plz = feld("PLZ"), *ort = feld("ORT"),
                *telefon = feld("TELEFON"), *nameW = feld("NAME_W"), *vornameW = feld("VORNAME_W"),
                *nameM = feld("NAME_M"), *vornameM = feld("VORNAME_M"), *ident = feld("IDENT"),
                *fremdspr = feld("FREMDSPR");
    m_saetze.reserve(size_t(t.recordCount()));
    for (t.first(); !t.eof(); t.next()) {
        TSibankSatz s;
        s.Name = text(name);
        s.Vorname = text(vorname);
        s.Klasse = text(klasse);
        s.Geboren = datum(geboren);
        s.GebOrt = text(gebOrt);
        s.Geschlecht = text(geschlecht);
        s.Konfession = text(konfession);
        s.Staat = text(staat);
        s.Strasse = text(strasse);
        s.PLZ = text(plz);
        s.Ort = text(ort);
        s.Telefon = text(telefon);
        s.NameW = text(nameW);
        s.VornameW = text(vornameW);
        s.NameM = text(nameM);
        s.VornameM = text(vornameM);
        s.Ident = text(ident);
        s.Fremdspr = text(fremdspr);
        // The index keeps the position, not a pointer, because push_back may move the records. It
        // must be taken before the push, while the size still equals the new record's position. A
        // repeated ident keeps its first record.
        if (!s.Ident.isEmpty() && !m_nachIdent.contains(s.Ident))
            m_nachIdent.insert(s.Ident, qsizetype(m_saetze.size()));
        m_saetze.push_back(std::move(s));
    }
}

// The pointer goes into m_saetze, so it is valid only as long as this table lives.
const TSibankSatz* TSibankTabelle::NachIdent(const QString& ident) const
{
    const auto it = m_nachIdent.constFind(ident);
    return it == m_nachIdent.constEnd() ? nullptr : &m_saetze[size_t(*it)];
}

} // namespace orvik

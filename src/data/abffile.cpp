/*
 * Converts a query definition to the bytes of a query file and back, and saves or loads such
 * files. The outer values carry no names, so `toBytes` and `fromBytes` must handle them in exactly
 * the same order. Fonts and fields are nested components with named properties, which may come in
 * any order and may include unknown ones. Failures are reported as exceptions with a German text.
 */
#include "data/abffile.h"

#include "platform/util/exception.h"
#include "platform/util/fileerrortext.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace orvik {

namespace {

// The position in the list is the alignment number kept in memory: 0 left, 1 right, 2 centred.
// Reordering the list would change the meaning of stored numbers.
const QStringList kAlignments{QStringLiteral("taLeftJustify"), QStringLiteral("taRightJustify"),
                              QStringLiteral("taCenter")};

// A font travels as a label component that carries it. Name and caption are only written;
// `readFont` does not return them.
void writeFont(TAbfStreamWriter& w, const QString& name, const QString& caption, const TAbfFont& f)
{
    w.beginComponent(QStringLiteral("TLabel"), name);
    w.writePropertyName(QStringLiteral("Caption"));
    w.writeString(caption);
    w.writePropertyName(QStringLiteral("Font.Color"));
    w.writeInteger(f.color);
    w.writePropertyName(QStringLiteral("Font.Height"));
    w.writeInteger(f.height);
    w.writePropertyName(QStringLiteral("Font.Name"));
    w.writeString(f.name);
    // Only the styles that are on are listed, so a plain font writes an empty set.
    QStringList style;
    if (f.bold)
        style << QStringLiteral("fsBold");
    if (f.italic)
        style << QStringLiteral("fsItalic");
    if (f.underline)
        style << QStringLiteral("fsUnderline");
    w.writePropertyName(QStringLiteral("Font.Style"));
    w.writeSet(style);
    w.endComponent();
}

// Reads properties until an empty name marks the end of the component. A property that does not
// occur leaves the default of TAbfFont.
TAbfFont readFont(TAbfStreamReader& r)
{
    r.beginComponent();
    TAbfFont f;
    for (QString p = r.nextPropertyName(); !p.isEmpty(); p = r.nextPropertyName()) {
        if (p == QLatin1String("Font.Color"))
            f.color = r.readInteger();
        else if (p == QLatin1String("Font.Height"))
            f.height = r.readInteger();
        else if (p == QLatin1String("Font.Name"))
            f.name = r.readString();
        else if (p == QLatin1String("Font.Style")) {
            const QStringList style = r.readSet();
            f.bold = style.contains(QStringLiteral("fsBold"));
            f.italic = style.contains(QStringLiteral("fsItalic"));
            f.underline = style.contains(QStringLiteral("fsUnderline"));
        } else {
            // The value of an unknown property must still be consumed, or the next read would
            // start in the middle of it.
            r.readValue();
        }
    }
    return f;
}

void writeStringProperty(TAbfStreamWriter& w, const char* name, const QString& value)
{
    w.writePropertyName(QString::fromLatin1(name));
    w.writeString(value);
}

void writeField(TAbfStreamWriter& w, const TAbfField& a)
{
    const TQueryField& f = a.field;
    // The field type is not written as a property; the class name alone carries it, and
    // `readField` derives the type from it.
    w.beginComponent(TAbfFile::fieldClassName(f.fieldType), QStringLiteral("A") + f.name);
    w.writePropertyName(QStringLiteral("FieldKind"));
    w.writeIdent(f.lookup ? QStringLiteral("fkLookup") : QStringLiteral("fkData"));
    writeStringProperty(w, "FieldName", f.name);
    writeStringProperty(w, "DisplayLabel", a.displayLabel);
    w.writePropertyName(QStringLiteral("Tag"));
    // The column width is kept in the Tag property, and `readField` takes it from there.
    w.writeInteger(a.width);
    w.writePropertyName(QStringLiteral("Visible"));
    w.writeBoolean(a.visible);
    w.writePropertyName(QStringLiteral("Alignment"));
    // A number outside the list is written as left-aligned.
    w.writeIdent(kAlignments.value(a.alignment, kAlignments.first()));
    w.writePropertyName(QStringLiteral("Size"));
    w.writeInteger(f.size);
    // Precision is optional: without the property, the field read back has none set.
    if (f.precision) {
        w.writePropertyName(QStringLiteral("Precision"));
        w.writeInteger(*f.precision);
    }
    // Only lookup fields name their key and table. The lookup key and the shown column are
    // constants, which is why reading can skip them.
    if (f.lookup) {
        writeStringProperty(w, "KeyFields", f.keyFields);
        w.writePropertyName(QStringLiteral("LookupDataSet"));
        w.writeIdent(f.lookupTable);
        writeStringProperty(w, "LookupKeyFields", QStringLiteral("ID"));
        writeStringProperty(w, "LookupResultField", QStringLiteral("Bezeichnung"));
    }
    w.endComponent();
}

TAbfField readField(TAbfStreamReader& r)
{
    const QString className = r.beginComponent();
    TAbfField a;
    // The type must be known before the properties are read; a class without a matching type stops
    // the whole file with an exception.
    a.field.fieldType = TAbfFile::fieldTypeOfClass(className);
    if (a.field.fieldType < 0)
        throw Exception(QStringLiteral("Die Abfrage-Datei enthält die unbekannte Feldklasse \"%1\".").arg(className));
    for (QString p = r.nextPropertyName(); !p.isEmpty(); p = r.nextPropertyName()) {
        if (p == QLatin1String("FieldKind"))
            a.field.lookup = r.readString() == QLatin1String("fkLookup");
        else if (p == QLatin1String("FieldName"))
            a.field.name = r.readString();
        else if (p == QLatin1String("DisplayLabel"))
            a.displayLabel = r.readString();
        else if (p == QLatin1String("Tag"))
            a.width = r.readInteger();
        else if (p == QLatin1String("Visible"))
            a.visible = r.readBoolean();
        else if (p == QLatin1String("Alignment"))
            a.alignment = std::max(0, int(kAlignments.indexOf(r.readString())));
        else if (p == QLatin1String("Size"))
            a.field.size = r.readInteger();
        else if (p == QLatin1String("Precision"))
            a.field.precision = r.readInteger();
        else if (p == QLatin1String("KeyFields"))
            a.field.keyFields = r.readString();
        else if (p == QLatin1String("LookupDataSet"))
            a.field.lookupTable = r.readString();
        else
            r.readValue(); // lookup key and shown field are always ID and Bezeichnung
    }
    return a;
}

} // namespace

// Drops the two-letter prefix of the type name and wraps the rest: a name such as ftString gives
// TStringField. Type 0, negative numbers and numbers past the list give the plain TField.
QString TAbfFile::fieldClassName(int fieldType)
{
    const QStringList& names = TQueryFile::fieldTypeNames();
    if (fieldType < 1 || fieldType >= names.size())
        return QStringLiteral("TField");
    return QStringLiteral("T") + names[fieldType].mid(2) + QStringLiteral("Field");
}

// Searches by building the class name of each type from 1 on, so it stays the inverse of
// `fieldClassName` without a second table. Case is ignored, the first match wins if two types
// share a class name, and -1 means no match.
int TAbfFile::fieldTypeOfClass(const QString& className)
{
    const QStringList& names = TQueryFile::fieldTypeNames();
    for (int t = 1; t < names.size(); ++t)
        if (fieldClassName(t).compare(className, Qt::CaseInsensitive) == 0)
            return t;
    return -1;
}

// The order of the calls is the file format. A value added, removed or moved here needs the same
// change in `fromBytes`, or what follows is read wrongly.
QByteArray TAbfFile::toBytes(const TAbfContent& c)
{
    TAbfStreamWriter w;
    w.writeExtended(FileVersion);
    w.writeString(c.title);
    w.writeString(c.subtitle);
    w.writeInteger(c.widthMode);
    w.writeInteger(c.orientation);
    w.writeBoolean(c.headings);
    writeFont(w, QStringLiteral("UeberschriftLabel"), QStringLiteral("Überschrift"), c.headingFont);
    writeFont(w, QStringLiteral("DatenLabel"), QStringLiteral("Daten"), c.dataFont);
    w.writeBoolean(c.horizontalRule);
    w.writeBoolean(c.verticalRule);
    w.writeString(c.leftMargin);
    w.writeInteger(c.kind);
    // A list of lines is packed into one string as comma text, so it takes a single value in the
    // stream.
    w.writeString(TQueryFile::toCommaText(c.description));
    w.writeString(TQueryFile::toCommaText(c.sql));
    // The number of sub-queries is not written. `fromBytes` reads as many as its target holds in
    // `subSql`, so both sides must have the same number.
    for (const QStringList& sub : c.subSql)
        w.writeString(TQueryFile::toCommaText(sub));
    w.writeString(TQueryFile::toCommaText(c.total));
    // The fields have no end mark, so their number goes first.
    w.writeInteger(qint32(c.fields.size()));
    for (const TAbfField& f : c.fields)
        writeField(w, f);
    return w.bytes();
}

// Fills `c` step by step: if an exception comes midway, the values read up to then remain in it.
void TAbfFile::fromBytes(const QByteArray& bytes, TAbfContent& c)
{
    TAbfStreamReader r(bytes);
    // Checked before anything else is read, as the unnamed values can only be interpreted for this
    // one version. A different version leaves `c` untouched.
    if (r.readExtended() != FileVersion)
        throw Exception(QStringLiteral("Falsche File-Version"));
    c.title = r.readString();
    c.subtitle = r.readString();
    c.widthMode = r.readInteger();
    c.orientation = r.readInteger();
    c.headings = r.readBoolean();
    c.headingFont = readFont(r);
    c.dataFont = readFont(r);
    c.horizontalRule = r.readBoolean();
    c.verticalRule = r.readBoolean();
    c.leftMargin = r.readString();
    c.kind = r.readInteger();
    c.description = TQueryFile::fromCommaText(r.readString());
    c.sql = TQueryFile::fromCommaText(r.readString());
    for (QStringList& sub : c.subSql)
        sub = TQueryFile::fromCommaText(r.readString());
    c.total = TQueryFile::fromCommaText(r.readString());
    const int n = r.readInteger();
    // The fields are appended below, so those of a content object used before must go first. A
    // count of zero leaves the list empty.
    c.fields.clear();
    for (int i = 0; i < n; ++i)
        c.fields << readField(r);
}

void TAbfFile::save(const QString& fileName, const TAbfContent& content)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit. The conditions
    // run from left to right, so a failed open or write never reaches the commit and an existing
    // file keeps its content.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(toBytes(content)) < 0 || !f.commit())
        throw Exception(QStringLiteral("Die Abfrage kann nicht unter \"%1\" gespeichert werden: %2")
                            .arg(QDir::toNativeSeparators(fileName), FileErrorText::german(f)));
}

// An unreadable file is reported with its name before `content` is touched. Errors in the data
// itself come from `fromBytes` and do not name the file.
void TAbfFile::load(const QString& fileName, TAbfContent& content)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Die Abfrage-Datei \"%1\" kann nicht gelesen werden: %2")
                            .arg(QDir::toNativeSeparators(fileName), FileErrorText::german(f)));
    fromBytes(f.readAll(), content);
}

} // namespace orvik

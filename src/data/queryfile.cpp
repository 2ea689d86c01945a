/*
 * Converts a query file between its XML bytes and TQueryFileContent, and picks the place where a
 * save goes. Reading runs from read through parse, which loads the document into an SFXmlNode tree
 * and then takes the values out with readField, commaChild and readLayout. toXml writes the same
 * elements back and save puts its bytes on disk. String lists travel as comma text and the report
 * layout as Base64, so each encoder must stay readable by its decoder. The content's kind decides
 * in both directions whether SubSQL or SQL holds the statements.
 */
#include "data/queryfile.h"

#include "data/sfoperator.h"
#include "platform/util/exception.h"
#include "platform/util/fileerrortext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace orvik {

namespace {

// Blank covers the space and every control character below it, so tabs and line breaks count too.
// Writer and reader of the comma text share this test and must keep doing so, or a line would be
// split at a character the writer left unquoted.
bool isBlank(QChar c) { return c.unicode() <= u' '; }

bool needsQuotes(const QString& line)
{
    for (QChar c : line)
        if (isBlank(c) || c == u',' || c == u'"')
            return true;
    return false;
}

// Surrounding blanks are allowed, but an empty text is an error and not 0. The name passed as what
// appears only in the message, to tell the user which element is wrong.
int integerOf(const QString& text, const QString& what)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("Die Abfrage-Datei ist ungültig: \"%1\" ist kein gültiger Ganzzahlwert (%2).")
                            .arg(text, what));
    return value;
}

// Field types the result query has no column class for.
bool hasFieldClass(int type)
{
    // These are ordinals into fieldTypeNames: ftUnknown, ftCursor, ftConnection, ftParams,
    // ftStream and ftObject. The table has 52 names, so the range test accepts 0 to 51 before this
    // list is consulted.
    static const QList<int> none{0, 22, 46, 47, 48, 50};
    return type >= 0 && type < TQueryFile::fieldTypeNames().size() && !none.contains(type);
}

TQueryField readField(const SFXmlNode& f)
{
    TQueryField field;
    field.name = f.childText(QStringLiteral("Name"));
    field.fieldType = integerOf(f.childText(QStringLiteral("FieldType")), QStringLiteral("FieldType"));
    // The type is checked right after it is read, so a column that cannot be loaded is reported by
    // name before its other values are looked at.
    if (!hasFieldClass(field.fieldType))
        throw Exception(QStringLiteral("Die Spalte \"%1\" hat den Feldtyp %2, der nicht geladen werden kann.")
                            .arg(field.name)
                            .arg(field.fieldType));
    field.size = integerOf(f.childText(QStringLiteral("Size")), QStringLiteral("Size"));
    // Precision is optional: without the element the field keeps an empty optional, which differs
    // from a stored 0. Name, FieldType and Size have no such test, and the two numbers must be
    // valid integers.
    if (f.child(QStringLiteral("Precision")))
        field.precision = integerOf(f.childText(QStringLiteral("Precision")), QStringLiteral("Precision"));
    // The presence of LookupInfo alone makes the column a lookup column; its two texts are taken
    // as they stand and are first checked when the query is opened.
    if (const SFXmlNode* l = f.child(QStringLiteral("LookupInfo"))) {
        field.lookup = true;
        field.keyFields = l->childText(QStringLiteral("SchluesselFeld"));
        field.lookupTable = l->childText(QStringLiteral("SchluesselTabelle"));
    }
    return field;
}

QStringList commaChild(const SFXmlNode* parent, const QString& name)
{
    return parent ? TQueryFile::fromCommaText(parent->childText(name)) : QStringList();
}

void readLayout(const SFXmlNode& doc, TQueryFileContent& c)
{
    // A layout that cannot be decoded is recorded in layoutError instead of thrown, so title,
    // fields and SQL of the file stay usable. Characters outside Latin-1 turn into question marks
    // here, which the strict decoding then rejects.
    QByteArray text = doc.childText(QStringLiteral("Layout")).toLatin1();
    // The line breaks of toBase64Lines and any XML indentation must go first, because decoding
    // with AbortOnBase64DecodingErrors refuses every character outside the alphabet, white space
    // included.
    text.replace('\r', QByteArray()).replace('\n', QByteArray()).replace(' ', QByteArray()).replace('\t', QByteArray());
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded)
        c.layout = *decoded;
    else
        c.layoutError = QStringLiteral("Der Text ist kein gültiges Base64.");
}

void writeField(QXmlStreamWriter& w, const TQueryField& f)
{
    w.writeStartElement(QStringLiteral("Feld"));
    w.writeTextElement(QStringLiteral("Name"), f.name);
    w.writeTextElement(QStringLiteral("FieldType"), QString::number(f.fieldType));
    w.writeTextElement(QStringLiteral("Size"), QString::number(f.size));
    // Both conditions are needed: readField accepts a precision on any type, but it is written for
    // floating-point types only.
    if (f.precision && TQueryFile::isFloatType(f.fieldType))
        w.writeTextElement(QStringLiteral("Precision"), QString::number(*f.precision));
    if (f.lookup) {
        w.writeStartElement(QStringLiteral("LookupInfo"));
        w.writeTextElement(QStringLiteral("SchluesselFeld"), f.keyFields);
        w.writeTextElement(QStringLiteral("SchluesselTabelle"), f.lookupTable);
        w.writeEndElement();
    }
    w.writeEndElement();
}

} // namespace

TQueryField TQueryField::data(const QString& name, int fieldType, int size, std::optional<int> precision)
{
    TQueryField f;
    f.name = name;
    f.fieldType = fieldType;
    f.size = size;
    f.precision = precision;
    return f;
}

TQueryField TQueryField::lookupColumn(const QString& name, const QString& keyFields, const QString& lookupTable)
{
    TQueryField f = data(name, 24, 40);
    f.lookup = true;
    f.keyFields = keyFields;
    f.lookupTable = lookupTable;
    return f;
}

const QStringList& TQueryFile::fieldTypeNames()
{
    // The position in this list is the number stored as FieldType, so the order is part of the
    // file format. Inserting or moving a name would change the meaning of existing files and of
    // the literal ordinals used in isFloatType, hasFieldClass, lookupColumn and
    // TQueryRun::columnOf.
    static const QStringList names = QStringLiteral(
        "ftUnknown ftString ftSmallint ftInteger ftWord ftBoolean ftFloat ftCurrency ftBCD ftDate ftTime "
        "ftDateTime ftBytes ftVarBytes ftAutoInc ftBlob ftMemo ftGraphic ftFmtMemo ftParadoxOle ftDBaseOle "
        "ftTypedBinary ftCursor ftFixedChar ftWideString ftLargeint ftADT ftArray ftReference ftDataSet "
        "ftOraBlob ftOraClob ftVariant ftInterface ftIDispatch ftGuid ftTimeStamp ftFMTBcd ftFixedWideChar "
        "ftWideMemo ftOraTimeStamp ftOraInterval ftLongWord ftShortint ftByte ftExtended ftConnection "
        "ftParams ftStream ftTimeStampOffset ftObject ftSingle").split(u' ');
    return names;
}

bool TQueryFile::isFloatType(int fieldType)
{
    // ftFloat, ftCurrency, ftExtended and ftSingle by their place in fieldTypeNames.
    return fieldType == 6 || fieldType == 7 || fieldType == 45 || fieldType == 51;
}

QString TQueryFile::toCommaText(const QStringList& lines)
{
    // A single empty line needs explicit quotes: joined plainly it would give an empty text, which
    // fromCommaText reads as no lines at all.
    if (lines.size() == 1 && lines.first().isEmpty())
        return QStringLiteral("\"\"");
    QStringList items;
    items.reserve(lines.size());
    for (const QString& line : lines) {
        // Quotes inside a quoted line are doubled. The lines a, b c and d"e become a,"b c","d""e".
        if (needsQuotes(line)) {
            QString quoted = line;
            quoted.replace(u'"', QStringLiteral("\"\""));
            items << u'"' + quoted + u'"';
        } else {
            items << line;
        }
    }
    return items.join(u',');
}

// Scans once from left to right, taking one quoted or plain item per round. Blanks outside quotes
// separate items just as commas do, so a b gives two lines, while "a b" gives one. A comma with
// nothing before it yields an empty line: ,x is read as an empty line and x.
QStringList TQueryFile::fromCommaText(const QString& text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < n && isBlank(text[i]))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == u'"') {
            // Two quotes in a row stand for one quote character, and a single one ends the item.
            // If the closing quote is missing, the rest of the text belongs to the item.
            for (++i; i < n; ++i) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i];
            }
        } else {
            const qsizetype start = i;
            while (i < n && !isBlank(text[i]) && text[i] != u',')
                ++i;
            item = text.mid(start, i - start);
        }
        lines << item;
        skipBlanks();
        if (i < n && text[i] == u',') {
            // A comma as the very last character announces one more, empty line. This restores the
            // list a and empty, which toCommaText writes as a, with nothing behind the comma.
            if (i + 1 == n)
                lines << QString();
            ++i;
            skipBlanks();
        }
    }
    return lines;
}

QByteArray TQueryFile::toBase64Lines(const QByteArray& bytes)
{
    const QByteArray flat = bytes.toBase64();
    QByteArray out;
    out.reserve(flat.size() + flat.size() / 76 * 2);
    // The break goes in front of each line but the first, which leaves the last line without one.
    // For example, 100 bytes give 136 Base64 characters, written as lines of 76 and 60.
    for (qsizetype i = 0; i < flat.size(); i += 76) {
        if (i > 0)
            out += "\r\n";
        out += flat.mid(i, 76);
    }
    return out;
}

TQueryFileContent TQueryFile::parse(const QByteArray& xml)
{
    QXmlStreamReader r(xml);
    // Skips the XML declaration, comments and the like up to the root element. Ending the loop
    // without a start element means the input is empty or broken before the root.
    while (!r.atEnd() && !r.isStartElement())
        r.readNext();
    if (!r.isStartElement())
        throw Exception(QStringLiteral("Die Abfrage-Datei ist kein gültiges XML: %1").arg(r.errorString()));
    // The attributes belong to the reader's current token, so the version must be copied before
    // SFXmlNode::read moves on. It is converted only after the whole document has proved
    // well-formed, so that a broken file reports its XML error first.
    const QString version = r.attributes().value(QLatin1String("version")).toString();
    const SFXmlNode doc = SFXmlNode::read(r, QStringLiteral("Die Abfrage-Datei"));
    // Reads on past the root element so that errors behind it, such as a second root or stray
    // text, are noticed too.
    while (!r.atEnd())
        r.readNext();
    if (r.hasError())
        throw Exception(QStringLiteral("Die Abfrage-Datei ist kein gültiges XML (Zeile %1): %2")
                            .arg(r.lineNumber())
                            .arg(r.errorString()));

    TQueryFileContent c;
    c.version = integerOf(version, QStringLiteral("version"));
    c.kind = integerOf(doc.childText(QStringLiteral("AbfrageTyp")), QStringLiteral("AbfrageTyp"));
    c.title = doc.childText(QStringLiteral("Titel"));
    c.subtitle = doc.childText(QStringLiteral("Untertitel"));
    c.description = fromCommaText(doc.childText(QStringLiteral("Beschreibung")));
    if (const SFXmlNode* felder = doc.child(QStringLiteral("Felder")))
        for (const SFXmlNode& f : felder->children)
            if (f.name == QLatin1String("Feld"))
                c.fields << readField(f);
    // Only the parts that belong to the kind are filled. The SQL lists of the other form stay
    // empty, even when the file has both elements.
    if (c.kind == qkMehrschritt) {
        const SFXmlNode* sub = doc.child(QStringLiteral("SubSQL"));
        // The array counts from 0 and the elements from 1, so Lines1 lands in subSql[0] and Lines4
        // in subSql[3]. If SubSQL is missing, commaChild returns empty lists.
        for (int n = 0; n < 4; ++n)
            c.subSql[size_t(n)] = commaChild(sub, QStringLiteral("Lines%1").arg(n + 1));
        c.total = commaChild(sub, QStringLiteral("Gesamt"));
    } else {
        c.sql = fromCommaText(doc.childText(QStringLiteral("SQL")));
    }
    readLayout(doc, c);
    return c;
}

TQueryFileContent TQueryFile::read(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Die Abfrage-Datei \"%1\" kann nicht gelesen werden: %2")
                            .arg(QDir::toNativeSeparators(fileName), FileErrorText::german(f)));
    return parse(f.readAll());
}

// The counterpart of parse: an element renamed here has to be renamed there as well. The kind is
// tested in the same way, so exactly one of SubSQL and SQL is written.
QByteArray TQueryFile::toXml(const TQueryFileContent& c)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("SevranoAbfrage"));
    w.writeAttribute(QStringLiteral("version"), QString::number(c.version));
    w.writeTextElement(QStringLiteral("AbfrageTyp"), QString::number(c.kind));
    w.writeTextElement(QStringLiteral("Titel"), c.title);
    w.writeTextElement(QStringLiteral("Untertitel"), c.subtitle);
    w.writeStartElement(QStringLiteral("Felder"));
    for (const TQueryField& f : c.fields)
        writeField(w, f);
    w.writeEndElement();
    w.writeTextElement(QStringLiteral("Beschreibung"), toCommaText(c.description));
    if (c.kind == qkMehrschritt) {
        w.writeStartElement(QStringLiteral("SubSQL"));
        for (int n = 0; n < 4; ++n)
            w.writeTextElement(QStringLiteral("Lines%1").arg(n + 1), toCommaText(c.subSql[size_t(n)]));
        w.writeTextElement(QStringLiteral("Gesamt"), toCommaText(c.total));
        w.writeEndElement();
    } else {
        w.writeTextElement(QStringLiteral("SQL"), toCommaText(c.sql));
    }
    // A constant entry of the format; parse does not read it.
    w.writeTextElement(QStringLiteral("WholeReportSaved"), QStringLiteral("true"));
    w.writeTextElement(QStringLiteral("Layout"), QString::fromLatin1(toBase64Lines(c.layout)));
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

QString TQueryFile::targetPath(const QString& fileName, const QString& standardDir, const QString& userDir)
{
    // An empty standard folder would count as the prefix of every path, so it is handled as no
    // redirection. Paths that do not start with the standard folder are returned unchanged.
    if (standardDir.isEmpty() || !fileName.startsWith(standardDir, Qt::CaseInsensitive))
        return fileName;
    QString path = fileName;
    // The folder name is escaped because dots, backslashes or brackets in a path would otherwise
    // act as pattern syntax. With the standard folder C:/Std and the user folder D:/Me,
    // c:/std/a/x.xml becomes D:/Me/a/x.xml.
    path.replace(QRegularExpression(QRegularExpression::escape(standardDir),
                                    QRegularExpression::CaseInsensitiveOption),
                 userDir);
    return path;
}

QString TQueryFile::save(const QString& fileName, const TQueryFileContent& content, const QString& standardDir,
                         const QString& userDir)
{
    const QString target = targetPath(fileName, standardDir, userDir);
    // Builds the exception without throwing it, so each caller throws it at the point of failure.
    // The message names the redirected target, not the file name that was passed in.
    const auto fail = [&](const QString& why) {
        return Exception(QStringLiteral("Die Abfrage kann nicht unter \"%1\" gespeichert werden: %2")
                             .arg(QDir::toNativeSeparators(target), why));
    };
    // The user's folder may lack the subfolder a standard query came from. mkpath creates all
    // missing levels and also succeeds when the folder is already there.
    const QString dir = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(dir))
        throw fail(QStringLiteral("der Ordner kann nicht angelegt werden."));
    QSaveFile f(target);
    if (!f.open(QIODevice::WriteOnly))
        throw fail(FileErrorText::german(f));
    // The result of write is not needed here: QSaveFile remembers a write error and commit then
    // returns false. Until commit succeeds, an existing file at the target keeps its old content.
    f.write(toXml(content));
    if (!f.commit())
        throw fail(FileErrorText::german(f));
    return target;
}

} // namespace orvik

/*
 * Reads an .xlsx workbook as a zip archive of XML parts. The constructor follows the relationship
 * files from the archive root to the workbook part, notes the entry of each listed sheet and loads
 * the shared strings, but no cells. cell() goes through sheetCells, which parses a sheet on first
 * use and keeps it in m_cells. Every read opens the archive anew in readEntry, so the file must
 * stay in place while sheets may still be loaded.
 */
#include "exchange/workbook/xlsxworkbook.h"

#include "exchange/workbook/workbookerror.h"
#include "platform/xml/xmlsafeparser.h"

#include <QFile>
#include <QScopeGuard>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <memory>

namespace orvik {

namespace {

// Row and column do not overlap in the key, so (1, 2) and (2, 1) stay apart: 4294967298 and
// 8589934593.
quint64 key(int row, int column)
{
    return (quint64(quint32(row)) << 32) | quint32(column);
}

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

// A part of the workbook, or null when it is no well-formed XML with a root
// element; a part with a document type declaration is refused before its
// entities are read.
// The parser's reason goes to `reason`.
Doc parseSafely(const QByteArray& data, QString& reason)
{
    try {
        Doc doc(XmlSafeParser::parse(data, QString()));
        return xmlDocGetRootElement(doc.get()) ? std::move(doc) : nullptr;
    } catch (const EValidateXMLError& e) {
        reason = QStringLiteral(" ") + e.Reason();
        return nullptr;
    }
}

// libxml2 keeps a declared namespace prefix apart from the name, so "x:row" matches "row" as well.
// The type test passes over the text nodes between elements.
bool is(const xmlNode* node, const char* localName)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, BAD_CAST localName) == 0;
}

// Compares the name without its prefix, which is how "id" finds r:id on a sheet. The node must be
// an element, since properties are read without a check; a missing attribute gives a null string.
QString attribute(const xmlNode* node, const char* localName)
{
    for (const xmlAttr* a = node->properties; a; a = a->next) {
        if (xmlStrcmp(a->name, BAD_CAST localName) == 0) {
            xmlChar* v = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(a));
            const QString s = QString::fromUtf8(reinterpret_cast<const char*>(v));
            xmlFree(v);
            return s;
        }
    }
    return {};
}

QString content(const xmlNode* node)
{
    xmlChar* v = xmlNodeGetContent(node);
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

const xmlNode* child(const xmlNode* node, const char* localName)
{
    for (const xmlNode* c = node->children; c; c = c->next)
        if (is(c, localName))
            return c;
    return nullptr;
}

// The text of a string item: its <t>, or the <t> of each run; phonetic runs
// are left out.
QString itemText(const xmlNode* item)
{
    QString text;
    for (const xmlNode* c = item->children; c; c = c->next) {
        if (is(c, "t"))
            text += content(c);
        else if (is(c, "r"))
            if (const xmlNode* t = child(c, "t"))
                text += content(t);
    }
    return text;
}

// "xl/worksheets/../x.xml" -> "xl/x.xml"; a leading "/" is the archive root.
QString resolve(const QString& baseDir, const QString& target)
{
    QStringList parts = target.startsWith(QLatin1Char('/')) ? QStringList()
                                                            : baseDir.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Steps above the archive root are ignored: "../../x.xml" from "xl" gives "x.xml". The result
    // has no leading slash, as zip entry names have none.
    for (const QString& p : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String(".."))
            parts.isEmpty() ? void() : parts.removeLast();
        else if (p != QLatin1String("."))
            parts << p;
    }
    return parts.join(QLatin1Char('/'));
}

QString dirOf(const QString& entry)
{
    const int slash = entry.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : entry.left(slash);
}

} // namespace

XlsxWorkbook::XlsxWorkbook(const QString& path) : m_path(path)
{
    // An absent part gives null and leaves the decision to the caller; one that is present but
    // malformed raises an error.
    const auto parse = [&](const QString& entry) -> Doc {
        const QByteArray data = readEntry(entry);
        if (data.isNull())
            return nullptr;
        QString reason;
        Doc doc = parseSafely(data, reason);
        if (!doc)
            throw EWorkbookError(
                QStringLiteral("Der Teil \"%1\" der Arbeitsmappe \"%2\" ist fehlerhaft.%3").arg(entry, m_path, reason));
        return doc;
    };

    // Stays in use when _rels/.rels is absent or names no officeDocument part.
    QString workbookEntry = QStringLiteral("xl/workbook.xml");
    if (Doc rels = parse(QStringLiteral("_rels/.rels"))) {
        for (const xmlNode* r = xmlDocGetRootElement(rels.get())->children; r; r = r->next)
            if (is(r, "Relationship") && attribute(r, "Type").endsWith(QLatin1String("/officeDocument")))
                workbookEntry = resolve(QString(), attribute(r, "Target"));
    }
    Doc workbook = parse(workbookEntry);
    if (!workbook)
        throw EWorkbookError(QStringLiteral("Die Datei \"%1\" ist keine Arbeitsmappe.").arg(path));
    const QString baseDir = dirOf(workbookEntry);
    // For "xl/workbook.xml" this gives "xl/_rels/workbook.xml.rels".
    const QString relsEntry = baseDir + QStringLiteral("/_rels/")
                              + workbookEntry.mid(workbookEntry.lastIndexOf(QLatin1Char('/')) + 1)
                              + QStringLiteral(".rels");
    QHash<QString, QString> targets;
    QString sharedEntry;
    if (Doc rels = parse(relsEntry)) {
        for (const xmlNode* r = xmlDocGetRootElement(rels.get())->children; r; r = r->next) {
            if (!is(r, "Relationship"))
                continue;
            const QString target = resolve(baseDir, attribute(r, "Target"));
            targets.insert(attribute(r, "Id"), target);
            if (attribute(r, "Type").endsWith(QLatin1String("/sharedStrings")))
                sharedEntry = target;
        }
    }
    if (const xmlNode* sheets = child(xmlDocGetRootElement(workbook.get()), "sheets")) {
        for (const xmlNode* s = sheets->children; s; s = s->next)
            if (is(s, "sheet"))
                m_sheetEntries << targets.value(attribute(s, "id"));
    }
    if (!sharedEntry.isEmpty()) {
        if (Doc shared = parse(sharedEntry))
            for (const xmlNode* si = xmlDocGetRootElement(shared.get())->children; si; si = si->next)
                if (is(si, "si"))
                    m_sharedStrings << itemText(si);
    }
    // The vectors keep this size from here on, so a reference returned by sheetCells stays valid
    // as long as the workbook.
    m_cells.resize(size_t(m_sheetEntries.size()));
    m_loaded.assign(size_t(m_sheetEntries.size()), false);
}

// Unpacks one entry completely. A null array means that the entry could not be opened, while an
// empty entry gives an array that is empty but not null; callers tell the two apart with isNull().
QByteArray XlsxWorkbook::readEntry(const QString& name) const
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(m_path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        throw EWorkbookError(QStringLiteral("Die Datei \"%1\" ist keine Arbeitsmappe.").arg(m_path));
    const auto closeZip = qScopeGuard([zip] { zip_discard(zip); });
    zip_file_t* file = zip_fopen(zip, name.toUtf8().constData(), 0);
    if (!file)
        return QByteArray();
    // Declared after closeZip and so run before it: the entry is closed while its archive is still
    // open.
    const auto closeFile = qScopeGuard([file] { zip_fclose(file); });
    QByteArray data("");
    char buffer[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0)
            throw EWorkbookError(
                QStringLiteral("Der Teil \"%1\" der Arbeitsmappe \"%2\" kann nicht gelesen werden.").arg(name, m_path));
        if (n == 0)
            break;
        // Counts the bytes really unpacked, before they are stored, so a small archive that swells
        // beyond 64 MiB is stopped whatever size it declares.
        if (data.size() + n > maxEntrySize)
            throw EWorkbookError(
                QStringLiteral("Der Teil \"%1\" der Arbeitsmappe \"%2\" ist zu groß.").arg(name, m_path));
        data.append(buffer, qsizetype(n));
    }
    return data;
}

int XlsxWorkbook::sheetCount() const
{
    return int(m_sheetEntries.size());
}

// Fills the cache inside a const method, so threads that share a workbook need a lock. A sheet
// that fails to load is not marked as loaded, and the next call tries again.
const XlsxWorkbook::Cells& XlsxWorkbook::sheetCells(int sheet) const
{
    if (sheet < 1 || sheet > sheetCount())
        throw EWorkbookError(QStringLiteral("Die Arbeitsmappe \"%1\" hat keine Tabelle %2.").arg(m_path).arg(sheet));
    const size_t index = size_t(sheet - 1);
    if (m_loaded[index])
        return m_cells[index];
    const QString entry = m_sheetEntries[qsizetype(index)];
    const QByteArray data = entry.isEmpty() ? QByteArray() : readEntry(entry);
    QString reason;
    Doc doc = data.isNull() ? nullptr : parseSafely(data, reason);
    if (!doc)
        throw EWorkbookError(QStringLiteral("Die Tabelle %1 der Arbeitsmappe \"%2\" kann nicht gelesen werden.%3")
                                 .arg(sheet).arg(m_path, reason));
    Cells& cells = m_cells[index];
    if (const xmlNode* sheetData = child(xmlDocGetRootElement(doc.get()), "sheetData")) {
        int rowNumber = 0;
        for (const xmlNode* r = sheetData->children; r; r = r->next) {
            if (!is(r, "row"))
                continue;
            bool ok = false;
            const int given = attribute(r, "r").toInt(&ok);
            // A row without a usable number follows the one before it: after row 5 comes 6, and a
            // first row becomes 1.
            rowNumber = ok && given > 0 ? given : rowNumber + 1;
            int column = 0;
            for (const xmlNode* c = r->children; c; c = c->next) {
                if (!is(c, "c"))
                    continue;
                int refRow = 0;
                int refColumn = 0;
                // Columns work the same way: after C4, a cell without a reference is column 4. The
                // row in the reference is not used; the row element decides.
                if (Workbook::parseReference(attribute(c, "r"), &refRow, &refColumn))
                    column = refColumn;
                else
                    ++column;
                const QString type = attribute(c, "t");
                // A cell that carries only formatting has no v element and stays empty; inline
                // text sits in an is element instead.
                const xmlNode* v = child(c, "v");
                WorkbookCell cell;
                if (type == QLatin1String("inlineStr")) {
                    if (const xmlNode* is = child(c, "is"))
                        cell = WorkbookCell::fromText(itemText(is));
                } else if (!v) {
                } else if (type == QLatin1String("s")) {
                    // The index counts from 0; one outside the list leaves the cell empty.
                    const int i = content(v).toInt(&ok);
                    if (ok && i >= 0 && i < m_sharedStrings.size())
                        cell = WorkbookCell::fromText(m_sharedStrings[i]);
                } else if (type.isEmpty() || type == QLatin1String("n")) {
                    const double number = content(v).trimmed().toDouble(&ok);
                    if (ok)
                        cell = WorkbookCell::fromNumber(number);
                } else if (type != QLatin1String("e")) { // str, b, d
                    // A boolean comes out as the text 1 or 0, not as a number; an error value
                    // (type e) leaves the cell empty.
                    cell = WorkbookCell::fromText(content(v));
                }
                // Empty cells are not stored. When two cells share a position, the later one with
                // a value wins.
                if (!cell.isEmpty())
                    cells.insert(key(rowNumber, column), cell);
            }
        }
    }
    m_loaded[index] = true;
    return cells;
}

WorkbookCell XlsxWorkbook::cell(int sheet, int row, int column) const
{
    return sheetCells(sheet).value(key(row, column));
}

} // namespace orvik

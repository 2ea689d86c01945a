/*
 * Compiles XML schema files with libxml2 and keeps the results for the whole process, keyed by
 * absolute path. A stored result is reused while the file's modification time stays the same; it
 * holds the parsed documents beside the schemas built from them, with a second pair under https
 * for an http target namespace. Results are handed out as shared pointers, so clearing or
 * replacing an entry leaves a result still in use alive. One mutex guards the map and the counter,
 * but not the compiling.
 */
#include "platform/xml/xmlschemacache.h"

#include "platform/xml/xmlerror.h"
#include "platform/xml/xmlnode.h"
#include "platform/xml/xmlsafeparser.h"

#include <QFile>
#include <QFileInfo>

namespace orvik {

namespace {

// Null when the document is no valid schema. The schema goes on pointing into doc, which libxml2
// leaves to the caller, so doc has to outlive it.
xmlSchemaPtr compileDoc(xmlDocPtr doc)
{
    xmlSchemaParserCtxtPtr ctxt = xmlSchemaNewDocParserCtxt(doc);
    if (!ctxt)
        return nullptr;
    XmlFirstError errors;   // keeps libxml2 from printing; the message is ours
    xmlSchemaSetParserStructuredErrors(ctxt, XmlFirstError::handler, &errors);
    xmlSchemaPtr schema = xmlSchemaParse(ctxt);
    xmlSchemaFreeParserCtxt(ctxt);
    return schema;
}

// Every namespace declaration of `from` in the tree now names `to`.
void renameNamespace(xmlNodePtr node, const xmlChar* from, const QByteArray& to)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next)
            if (xmlStrEqual(ns->href, from)) {
                // Elements share this xmlNs record by pointer, so a new href moves them along with
                // the declaration. The old string is freed, so `from` must be a separate copy and
                // not one of these hrefs.
                xmlFree(const_cast<xmlChar*>(ns->href));
                ns->href = xmlStrdup(toXml(to));
            }
        renameNamespace(node->children, from, to);
    }
}

} // namespace

XmlSchemaCache::Schema::~Schema()
{
    for (Compiled& c : m_compiled) {
        if (c.schema)
            xmlSchemaFree(c.schema);
        if (c.doc)
            xmlFreeDoc(c.doc);
    }
}

xmlSchemaPtr XmlSchemaCache::Schema::forNamespace(const QString& documentNamespace) const
{
    for (const Compiled& c : m_compiled)
        if (c.ns == documentNamespace)
            return c.schema;
    // Reached without an exact match: for an http target, a document that spells its scheme HTTPS
    // gets the https twin here.
    for (const Compiled& c : m_compiled)
        if (c.ns.compare(documentNamespace, Qt::CaseInsensitive) == 0)
            return c.schema;
    return m_compiled.front().schema;
}

XmlSchemaCache& XmlSchemaCache::instance()
{
    static XmlSchemaCache cache;
    return cache;
}

QString XmlSchemaCache::schemaMessage(const QString& schemaFileName)
{
    return QString::fromUtf8("Die XML-Schemadatei %1 konnte nicht gefunden werden. Ihre "
                             "KolViS-Installation scheint beschädigt zu sein.")
        .arg(schemaFileName);
}

std::shared_ptr<const XmlSchemaCache::Schema> XmlSchemaCache::schema(const QString& schemaFileName)
{
    const QFileInfo info(schemaFileName);
    if (!info.isFile())
        throw XmlError(schemaMessage(schemaFileName));
    const QString key = info.absoluteFilePath();
    // Read before compiling, so a file saved during the compile no longer matches its entry and is
    // compiled again next time.
    const QDateTime modified = info.lastModified();
    {
        std::lock_guard lock(m_mutex);
        auto it = m_entries.find(key);
        if (it != m_entries.end() && it->second.modified == modified)
            return it->second.schema;
    }
    // Runs unlocked: two threads may compile the same file at once, each gets its own result and
    // the later one stays in the map. A failure throws here, before anything is counted or stored.
    std::shared_ptr<const Schema> compiled = compile(schemaFileName);
    std::lock_guard lock(m_mutex);
    ++m_compileCount;
    m_entries[key] = Entry{modified, compiled};
    return compiled;
}

void XmlSchemaCache::clear()
{
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

int XmlSchemaCache::compileCount() const
{
    std::lock_guard lock(m_mutex);
    return m_compileCount;
}

std::shared_ptr<const XmlSchemaCache::Schema> XmlSchemaCache::compile(const QString& schemaFileName)
{
    QFile file(schemaFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw XmlError(schemaMessage(schemaFileName));
    const QByteArray source = file.readAll();
    auto result = std::make_shared<Schema>();
    Schema::Compiled primary;
    try {
        primary.doc = XmlSafeParser::parse(source, QFileInfo(schemaFileName).absoluteFilePath());
    } catch (const EValidateXMLError&) {
        throw XmlError(schemaMessage(schemaFileName));
    }
    xmlNodePtr root = xmlDocGetRootElement(primary.doc);
    // A copy that has to be freed on the ways out below; null without the attribute.
    xmlChar* target = root ? xmlGetNoNsProp(root, toXml("targetNamespace")) : nullptr;
    result->m_targetNamespace = fromXml(target);
    primary.ns = result->m_targetNamespace;
    primary.schema = compileDoc(primary.doc);
    result->m_compiled.push_back(primary);   // freed with the result from here on
    if (!primary.schema) {
        xmlFree(target);
        throw XmlError(schemaMessage(schemaFileName));
    }
    if (result->m_targetNamespace.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) {
        Schema::Compiled twin;
        twin.ns = QStringLiteral("https://") + result->m_targetNamespace.mid(7);
        twin.doc = xmlCopyDoc(primary.doc, 1);
        const QByteArray twinNs = twin.ns.toUtf8();
        xmlNodePtr twinRoot = xmlDocGetRootElement(twin.doc);
        // Both must change: the attribute names what the schema defines, the declarations are what
        // its prefixed references resolve to.
        xmlSetProp(twinRoot, toXml("targetNamespace"), toXml(twinNs));
        renameNamespace(twinRoot, target, twinNs);
        twin.schema = compileDoc(twin.doc);
        // Added before the check, so the result's destructor frees the copy when the throw
        // follows.
        result->m_compiled.push_back(twin);
        if (!twin.schema) {
            xmlFree(target);
            throw XmlError(schemaMessage(schemaFileName));
        }
    }
    xmlFree(target);
    return result;
}

} // namespace orvik

/*
 * Validates XML against a schema and hands over a parsed tree only after it has passed. The file
 * and stream functions meet in validateInto, which parses, runs validateTree and then lets the
 * document adopt the tree. The in-memory function goes straight to validateTree with the tree the
 * document already holds. Library setup comes first on each path, and the schema is fetched before
 * any XML is read or parsed.
 */
#include "platform/xml/validatexml.h"

#include "platform/xml/xmlerror.h"
#include "platform/xml/xmlsafeparser.h"
#include "platform/xml/xmlschemacache.h"

#include <QFile>

#include <libxml/parser.h>
#include <libxml/xmlIO.h>

#include <atomic>

namespace orvik {

namespace {

// Stored as the last step of CheckXMLSchemaSupport, so a check that failed is repeated on the next
// call.
std::atomic<bool> schemaSupportFound{false};

// Validates the tree; the first error's position is taken from source
// (empty for a tree built in memory: the node's line only).
void validateTree(xmlDocPtr doc, const QByteArray& source, const QString& url,
                  const QString& schemaFileName)
{
    const auto schema = XmlSchemaCache::instance().schema(schemaFileName);
    xmlNodePtr root = xmlDocGetRootElement(doc);
    // The root element's namespace selects the schema; a missing root or a root without namespace
    // asks with an empty string.
    const QString ns = root && root->ns ? fromXml(root->ns->href) : QString();
    xmlSchemaValidCtxtPtr ctxt = xmlSchemaNewValidCtxt(schema->forNamespace(ns));
    XmlFirstError first;
    xmlSchemaSetValidStructuredErrors(ctxt, XmlFirstError::handler, &first);
    // The result is 0 for a valid tree, a positive error code for an invalid one and -1 for an
    // internal failure. The handler fills `first` during this call.
    const int result = xmlSchemaValidateDoc(ctxt, doc);
    xmlSchemaFreeValidCtxt(ctxt);
    if (result == 0)
        return;
    // A failure without a recorded error still has to be raised, so the bare result serves as
    // error code and the position stays 0.
    if (!first.present)
        throw EValidateXMLError(result, url, QString::fromUtf8("Interner Fehler der Schemaprüfung"),
                                {}, 0, 0, 0);
    // The recorded error points to a node of the tree, so the exception is built while the tree
    // still exists; validateInto frees it afterwards.
    throw XmlSafeParser::errorFor(first.error, source, url);
}

void validateInto(XmlDocument& document, const QByteArray& source, const QString& url,
                  const QString& schemaFileName)
{
    CheckXMLSchemaSupport();
    // Fetched ahead of the parse so that an unusable schema is reported even when the XML is
    // broken as well.
    XmlSchemaCache::instance().schema(schemaFileName);
    xmlDocPtr doc = XmlSafeParser::parse(source, url);
    try {
        validateTree(doc, source, url, schemaFileName);
    } catch (...) {
        // Until adopt takes it, the tree belongs to this function and has to be freed on every
        // failure.
        xmlFreeDoc(doc);
        throw;
    }
    document.adopt(doc);
}

} // namespace

void CheckXMLSchemaSupport()
{
    if (schemaSupportFound.load())
        return;
    if (!xmlHasFeature(XML_WITH_SCHEMAS))
        throw Exception(QString::fromUtf8(
            "Die installierte XML-Bibliothek libxml2 kann keine XML-Schemas prüfen. Bitte "
            "installieren Sie eine vollständige libxml2."));
    xmlInitParser();
    // nothing in the program loads XML from the network, schema includes neither
    xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
    schemaSupportFound.store(true);
}

void ValidateXMLAgainstSchema(XmlDocument& Document, const QString& XMLFileName,
                              const QString& SchemaFileName)
{
    CheckXMLSchemaSupport();
    XmlSchemaCache::instance().schema(SchemaFileName);   // the schema message comes first
    QFile file(XMLFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EValidateXMLError(XML_IO_LOAD_ERROR, XMLFileName,
                                QString::fromUtf8("Die Datei kann nicht gelesen werden: %1")
                                    .arg(file.errorString()),
                                {}, 0, 0, 0);
    // Checked before readAll so that an oversized file is not pulled into memory; parse checks the
    // bytes actually read again.
    XmlSafeParser::checkSize(file.size(), XMLFileName);
    validateInto(Document, file.readAll(), XMLFileName, SchemaFileName);
}

void ValidateXMLStreamAgainstSchema(XmlDocument& Document, const QByteArray& Stream,
                                    const QString& SchemaFileName)
{
    validateInto(Document, Stream, QString(), SchemaFileName);
}

void ValidateXMLDocumentAgainstSchema(const XmlDocument& Document, const QString& SchemaFileName)
{
    CheckXMLSchemaSupport();
    if (!Document.isActive())
        throw XmlError(QString::fromUtf8("Das XML-Dokument ist nicht geöffnet."));
    // With an empty source no start tag can be found, so an error at an element gets column 0,
    // file position 0 and no source text.
    validateTree(Document.raw(), QByteArray(), QString(), SchemaFileName);
}

} // namespace orvik

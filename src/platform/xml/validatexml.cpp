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

std::atomic<bool> schemaSupportFound{false};

void validateInto(XmlDocument& document, const QByteArray& source, const QString& url,
                  const QString& schemaFileName)
{
    CheckXMLSchemaSupport();
    const auto schema = XmlSchemaCache::instance().schema(schemaFileName);
    xmlDocPtr doc = XmlSafeParser::parse(source, url);
    xmlNodePtr root = xmlDocGetRootElement(doc);
    const QString ns = root && root->ns ? fromXml(root->ns->href) : QString();
    xmlSchemaValidCtxtPtr ctxt = xmlSchemaNewValidCtxt(schema->forNamespace(ns));
    XmlFirstError first;
    xmlSchemaSetValidStructuredErrors(ctxt, XmlFirstError::handler, &first);
    const int result = xmlSchemaValidateDoc(ctxt, doc);
    xmlSchemaFreeValidCtxt(ctxt);
    if (result != 0) {
        if (!first.present) {
            xmlFreeDoc(doc);
            throw EValidateXMLError(result, url,
                                    QString::fromUtf8("Interner Fehler der Schemaprüfung"), {},
                                    0, 0, 0);
        }
        EValidateXMLError error = XmlSafeParser::errorFor(first.error, source, url);
        xmlFreeDoc(doc);
        throw error;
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
    validateInto(Document, file.readAll(), XMLFileName, SchemaFileName);
}

void ValidateXMLStreamAgainstSchema(XmlDocument& Document, const QByteArray& Stream,
                                    const QString& SchemaFileName)
{
    validateInto(Document, Stream, QString(), SchemaFileName);
}

} // namespace orvik

#pragma once

// The document functions of the exchange file and its namespace.

#include "exchange/txmlkolvis.h"
#include "platform/xml/xmldocument.h"

namespace orvik {

// Host of the exchange namespace, the same in both forms.
inline constexpr const char* KolvisNamespaceHost = "schema.kolvis.de";
// "http://" + host + "/KolViS", as the export writes it.
QString kolvisNamespace();
// The https form, the import binding's own constant.
QString kolvisNamespaceHttps();
// The format version the export writes.
inline constexpr const char* KolvisFormatVersion = "1.5";
// The schema file beside the program.
inline constexpr const char* KolvisSchemaFileName = "kolvis.xsd";

// Binds a document: creates the root "kolvis" in the variant's namespace
// when the document has none; EIntfCastError when the root is not
// "kolvis" (exactly) in the exchange namespace (without regard to case; the
// import binding takes the http and the https form).
TXMLKolViS Getkolvis(XmlDocument& ADocument, KolvisVariant AVariant);
// Makes ADocument a new empty document of XML version 1.0 with the default
// options (create nodes on access, no indent) and binds it for export.
TXMLKolViS Newkolvis(XmlDocument& ADocument);

// Writes the root attributes of an exported file in their order:
// "xmlns:xsi", "xsi:schemaLocation", "version", "programmversion",
// "dbversion".
void WriteKolvisRootAttributes(const TXMLKolViS& ARoot, const QString& AProgrammversion,
                               const QString& ADbversion);

} // namespace orvik

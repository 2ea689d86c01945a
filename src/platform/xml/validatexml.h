#pragma once

// Validating loads of XML against an XML schema file. The schema is
// compiled once per process (XmlSchemaCache) and registered under its own
// "targetNamespace". Parsing never touches the network, loads no DTD and
// substitutes no entities; "xsi:schemaLocation" hints are not followed.
// On failure the document is left unchanged.

#include "platform/xml/validatexmlerror.h"
#include "platform/xml/xmldocument.h"

#include <QByteArray>
#include <QString>

namespace orvik {

// Loads the file into `Document` when it is well-formed and valid;
// EValidateXMLError otherwise, an Exception with the schema message when
// the schema file cannot be used.
void ValidateXMLAgainstSchema(XmlDocument& Document, const QString& XMLFileName,
                              const QString& SchemaFileName);
// The same for XML text held by the caller.
void ValidateXMLStreamAgainstSchema(XmlDocument& Document, const QByteArray& Stream,
                                    const QString& SchemaFileName);

// Checks a document held in memory (no parse); EValidateXMLError with the
// reason, and the line only of a node that came from a parse.
void ValidateXMLDocumentAgainstSchema(const XmlDocument& Document, const QString& SchemaFileName);

// Returns when the XML library validates against schemas, raises otherwise;
// a successful check is made once per process.
void CheckXMLSchemaSupport();

} // namespace orvik

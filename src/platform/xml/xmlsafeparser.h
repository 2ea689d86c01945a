#pragma once

// Parses XML text with libxml2 without network access, without loading a DTD
// and without substituting entities (libxml2's expansion limits stay on),
// and turns libxml2 errors into EValidateXMLError with line, column and
// source line. A document type declaration (internal or external) is
// refused as soon as the parser meets it, before its entities are read, and
// so is a text larger than MaxDocumentSize.

#include "platform/xml/validatexmlerror.h"

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>
#include <libxml/xmlerror.h>

namespace orvik {

class XmlSafeParser
{
public:
    static constexpr int Options = XML_PARSE_NONET | XML_PARSE_BIG_LINES;
    static constexpr qint64 MaxDocumentSize = 200 * 1024 * 1024;

    // EValidateXMLError naming the limit when a document of `size` bytes is
    // too large to be read.
    static void checkSize(qint64 size, const QString& url);

    // The parsed document (the caller frees it); EValidateXMLError when the
    // text is not well-formed or not namespace-well-formed.
    static xmlDocPtr parse(const QByteArray& source, const QString& url);

    // The exception for a libxml2 error about `source`. For an error on an
    // element the column is that of the element's start tag.
    static EValidateXMLError errorFor(const xmlError& error, const QByteArray& source,
                                      const QString& url);
};

// Keeps the first error that libxml2 reports through a structured handler.
struct XmlFirstError
{
    bool present = false;
    xmlError error{};

    XmlFirstError() = default;
    XmlFirstError(const XmlFirstError&) = delete;
    XmlFirstError& operator=(const XmlFirstError&) = delete;
    ~XmlFirstError() { xmlResetError(&error); }

    void take(const xmlError* e);
    // a handler for a context whose user data is this object
    static void handler(void* self, xmlErrorPtr e);
};

} // namespace orvik

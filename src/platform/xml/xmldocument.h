#pragma once

// Owns one libxml2 document, with the options the binding layers ask for.

#include "platform/xml/xmlnode.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace orvik {

class XmlDocument
{
public:
    struct Options
    {
        bool createNodesOnAccess = true;   // getters create missing children
        bool indent = false;               // save indented by two blanks
    };

    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&& other) noexcept;
    XmlDocument& operator=(XmlDocument&& other) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    bool isActive() const { return m_doc != nullptr; }
    // A new empty document of XML version 1.0 (options kept).
    void createNew();
    void clear();
    // Parses without validation, network, DTD loading or entity substitution;
    // EValidateXMLError when the text is not well-formed.
    void loadFromBytes(const QByteArray& bytes, const QString& url = QString());

    XmlNode documentElement() const;
    // Creates the root element declaring `namespaceUri` as default namespace
    // (none when empty); creates the document when there is none.
    XmlNode createDocumentElement(const char* localName, const QString& namespaceUri);

    // Prolog "<?xml version="1.0"?>" without encoding, UTF-8, indented when set.
    QByteArray saveToBytes() const;
    // Raises an Exception with the file's error when it cannot be written.
    void saveToFile(const QString& fileName) const;

    bool createNodesOnAccess() const { return m_options->createNodesOnAccess; }
    void setCreateNodesOnAccess(bool on) { m_options->createNodesOnAccess = on; }
    bool indent() const { return m_options->indent; }
    void setIndent(bool on) { m_options->indent = on; }

    xmlDocPtr raw() const { return m_doc; }
    // Takes ownership of a parsed document, replacing the current one.
    void adopt(xmlDocPtr doc);

private:
    xmlDocPtr m_doc = nullptr;
    // on the heap, so nodes reach it through the document while this object moves
    std::unique_ptr<Options> m_options;
};

} // namespace orvik

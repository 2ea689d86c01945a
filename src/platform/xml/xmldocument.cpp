/*
 * Holds one libxml2 tree and frees it when it is replaced or the object ends. New trees enter
 * through adopt, which also hangs the options into the tree so that XmlNode can find them from any
 * node's document. Replacing or clearing the tree invalidates the XmlNode handles that point into
 * it.
 */
#include "platform/xml/xmldocument.h"

#include "platform/xml/xmlsafeparser.h"

#include <QFile>
#include <QSaveFile>

#include <libxml/xmlsave.h>

namespace orvik {

XmlDocument::XmlDocument() : m_options(std::make_unique<Options>()) {}

XmlDocument::~XmlDocument() { clear(); }

// The tree's _private pointer stays right because the Options object keeps its heap address. The
// source gets fresh default options, since its accessors dereference them without a check.
XmlDocument::XmlDocument(XmlDocument&& other) noexcept
    : m_doc(other.m_doc), m_options(std::move(other.m_options))
{
    other.m_doc = nullptr;
    other.m_options = std::make_unique<Options>();
}

XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept
{
    if (this != &other) {
        clear();
        m_doc = other.m_doc;
        m_options = std::move(other.m_options);
        other.m_doc = nullptr;
        other.m_options = std::make_unique<Options>();
    }
    return *this;
}

void XmlDocument::clear()
{
    if (m_doc)
        xmlFreeDoc(m_doc);
    m_doc = nullptr;
}

void XmlDocument::adopt(xmlDocPtr doc)
{
    // Frees the current tree first, so the document's own tree must not be passed in again.
    clear();
    m_doc = doc;
    if (m_doc)
        m_doc->_private = m_options.get();
}

void XmlDocument::createNew() { adopt(xmlNewDoc(toXml("1.0"))); }

void XmlDocument::loadFromBytes(const QByteArray& bytes, const QString& url)
{
    // When parse throws, adopt is not reached and the previous tree stays.
    adopt(XmlSafeParser::parse(bytes, url));
}

XmlNode XmlDocument::documentElement() const
{
    return XmlNode(m_doc ? xmlDocGetRootElement(m_doc) : nullptr);
}

XmlNode XmlDocument::createDocumentElement(const char* localName, const QString& namespaceUri)
{
    if (!m_doc)
        createNew();
    // The root is made without namespace because xmlNewNs needs the element that will carry the
    // declaration.
    xmlNodePtr root = xmlNewDocNode(m_doc, nullptr, toXml(localName), nullptr);
    if (!namespaceUri.isEmpty())
        xmlSetNs(root, xmlNewNs(root, toXml(namespaceUri.toUtf8()), nullptr));
    // libxml2 unlinks the former root and returns it; nobody else owns it then, so it is freed
    // here.
    if (xmlNodePtr old = xmlDocSetRootElement(m_doc, root))
        xmlFreeNode(old);
    return XmlNode(root);
}

QByteArray XmlDocument::saveToBytes() const
{
    QByteArray out("<?xml version=\"1.0\"?>\n");
    if (!m_doc)
        return out;
    xmlBufferPtr buffer = xmlBufferCreate();
    // The declaration is suppressed because `out` already starts with one that names no encoding.
    const int options = XML_SAVE_NO_DECL | (m_options->indent ? XML_SAVE_FORMAT : 0);
    if (xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "UTF-8", options)) {
        xmlSaveDoc(save, m_doc);
        // Closing flushes the pending output, so the buffer may be read only after this.
        xmlSaveClose(save);
    }
    out.append(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return out;
}

void XmlDocument::saveToFile(const QString& fileName) const
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(saveToBytes()) < 0 || !file.commit())
        throw Exception(QString::fromUtf8("Die Datei \"%1\" konnte nicht geschrieben werden: %2")
                            .arg(fileName, file.errorString()));
}

} // namespace orvik

#pragma once

// A thin handle on one libxml2 node; copying copies the handle only. The
// document owns the node (XmlDocument).

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

namespace orvik {

class XmlNode
{
public:
    XmlNode() = default;
    explicit XmlNode(xmlNodePtr node) : m_node(node) {}

    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }
    xmlNodePtr raw() const { return m_node; }
    bool operator==(const XmlNode& other) const { return m_node == other.m_node; }

    QString name() const;            // the qualified name as written
    QString localName() const;
    QString namespaceUri() const;    // "" when none
    // Whether the document lets getters create missing nodes (XmlDocument).
    bool createsNodesOnAccess() const;

    // Text of an element or attribute; an element that holds anything but
    // text raises XmlError "Element "%s" enthält keinen einzelnen Textknoten".
    QString text() const;
    void setText(const QString& text) const;

    // Child elements with this local name in this element's own namespace.
    XmlNode firstChild(const char* localName) const;
    int childCount(const char* localName) const;
    XmlNode child(const char* localName, int index) const;   // null when out of range
    // Appends a child in this element's namespace, as its last child.
    XmlNode appendChild(const char* localName) const;
    // Inserts a child in this element's namespace before `before` (appends when null).
    XmlNode insertChildBefore(const char* localName, const XmlNode& before) const;
    // Unlinks and frees this node; the handle is invalid afterwards.
    void remove() const;

    // Attributes without namespace.
    XmlNode attributeNode(const char* name) const;
    bool hasAttribute(const char* name) const { return !attributeNode(name).isNull(); }
    QString attribute(const char* name) const;
    XmlNode setAttribute(const char* name, const QString& value) const;
    void removeAttribute(const char* name) const;

    // Line of the node in its source (beyond 65535 when parsed with big lines).
    long line() const;

private:
    bool sameNamespace(xmlNodePtr child) const;

    xmlNodePtr m_node = nullptr;
};

// UTF-8 helpers between libxml2 and Qt.
inline QString fromXml(const xmlChar* text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}
inline const xmlChar* toXml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
inline const xmlChar* toXml(const QByteArray& text) { return toXml(text.constData()); }

} // namespace orvik

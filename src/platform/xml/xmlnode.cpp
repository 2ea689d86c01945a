/*
 * Reads and edits a libxml2 tree through handles that hold a bare node pointer. On a null handle
 * the readers give empty results, removal and setText do nothing, and creating a child or
 * attribute raises XmlError. Child lookups compare the local name and the namespace of the parent,
 * and new children take over that namespace. Attributes travel as handles too, by casting between
 * the attribute and node types.
 */
#include "platform/xml/xmlnode.h"

#include "platform/xml/xmldocument.h"
#include "platform/xml/xmlerror.h"

namespace orvik {

namespace {
bool isElement(xmlNodePtr n) { return n && n->type == XML_ELEMENT_NODE; }
bool isText(xmlNodePtr n) { return n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE; }
} // namespace

QString XmlNode::name() const
{
    if (!m_node)
        return {};
    // An element "item" bound to the prefix "p" gives "p:item"; under a default namespace it gives
    // plain "item".
    if (m_node->ns && m_node->ns->prefix)
        return fromXml(m_node->ns->prefix) + QLatin1Char(':') + fromXml(m_node->name);
    return fromXml(m_node->name);
}

QString XmlNode::localName() const { return m_node ? fromXml(m_node->name) : QString(); }

QString XmlNode::namespaceUri() const
{
    return m_node && m_node->ns ? fromXml(m_node->ns->href) : QString();
}

bool XmlNode::createsNodesOnAccess() const
{
    // XmlDocument::adopt stores the options in _private; a tree without them counts as not
    // creating nodes.
    const auto* options = m_node && m_node->doc
        ? static_cast<const XmlDocument::Options*>(m_node->doc->_private) : nullptr;
    return options && options->createNodesOnAccess;
}

QString XmlNode::text() const
{
    if (!m_node)
        return {};
    if (m_node->type == XML_ATTRIBUTE_NODE) {
        // libxml2 returns an allocated copy, which has to be released with xmlFree after the
        // conversion.
        xmlChar* value = xmlNodeGetContent(m_node);
        QString result = fromXml(value);
        xmlFree(value);
        return result;
    }
    QString result;
    // Text and CDATA pieces are joined, so "a<![CDATA[b]]>" gives "ab". Any other child, even a
    // comment, raises the error; an element without children gives an empty string.
    for (xmlNodePtr c = m_node->children; c; c = c->next) {
        if (!isText(c))
            throw XmlError(QString::fromUtf8("Element \"%1\" enthält keinen einzelnen Textknoten")
                               .arg(name()));
        result += fromXml(c->content);
    }
    return result;
}

void XmlNode::setText(const QString& text) const
{
    if (!m_node)
        return;
    const QByteArray utf8 = text.toUtf8();
    // xmlNodeSetContent parses entity references; a text node takes the text literally
    while (m_node->children) {
        xmlNodePtr c = m_node->children;
        xmlUnlinkNode(c);
        xmlFreeNode(c);
    }
    // An empty text leaves the node without children instead of adding an empty text node.
    if (!utf8.isEmpty())
        xmlAddChild(m_node, xmlNewDocTextLen(m_node->doc, toXml(utf8), utf8.size()));
}

bool XmlNode::sameNamespace(xmlNodePtr child) const
{
    const xmlNsPtr a = m_node->ns;
    const xmlNsPtr b = child->ns;
    // A node without namespace matches only another one without.
    if (!a || !b)
        return a == b;
    // Equal pointers settle the usual case; comparing the URIs also matches children that declare
    // the same namespace again or under another prefix.
    return a == b || xmlStrEqual(a->href, b->href);
}

XmlNode XmlNode::firstChild(const char* localName) const
{
    return child(localName, 0);
}

int XmlNode::childCount(const char* localName) const
{
    int n = 0;
    if (m_node)
        for (xmlNodePtr c = m_node->children; c; c = c->next)
            if (isElement(c) && xmlStrEqual(c->name, toXml(localName)) && sameNamespace(c))
                ++n;
    return n;
}

XmlNode XmlNode::child(const char* localName, int index) const
{
    if (!m_node || index < 0)
        return {};
    // The && chain lowers index for matching elements only. With index 1 and children a, b, a, the
    // first a lowers it to 0, b is skipped and the second a is returned.
    for (xmlNodePtr c = m_node->children; c; c = c->next)
        if (isElement(c) && xmlStrEqual(c->name, toXml(localName)) && sameNamespace(c) && index-- == 0)
            return XmlNode(c);
    return {};
}

XmlNode XmlNode::appendChild(const char* localName) const
{
    return insertChildBefore(localName, XmlNode());
}

XmlNode XmlNode::insertChildBefore(const char* localName, const XmlNode& before) const
{
    if (!m_node)
        throw XmlError(QString::fromUtf8("Knoten \"%1\" nicht gefunden").arg(QString::fromUtf8(localName)));
    // The new element shares the parent's namespace object, so no further declaration is written.
    xmlNodePtr n = xmlNewDocNode(m_node->doc, m_node->ns, toXml(localName), nullptr);
    // `before` has to be a child of this node, because the new element is linked next to it,
    // wherever it stands.
    if (before.m_node)
        xmlAddPrevSibling(before.m_node, n);
    else
        xmlAddChild(m_node, n);
    return XmlNode(n);
}

void XmlNode::remove() const
{
    if (!m_node)
        return;
    // xmlFreeNode does not detach a node, so without unlinking first the siblings and parent would
    // keep pointing to freed memory. The whole subtree goes with it.
    xmlUnlinkNode(m_node);
    xmlFreeNode(m_node);
}

XmlNode XmlNode::attributeNode(const char* name) const
{
    // Only elements have a property list; the test also covers the null handle.
    if (!isElement(m_node))
        return {};
    // own walk: xmlHasProp would also hand out DTD attribute declarations
    for (xmlAttrPtr a = m_node->properties; a; a = a->next)
        if (!a->ns && xmlStrEqual(a->name, toXml(name)))
            return XmlNode(reinterpret_cast<xmlNodePtr>(a));
    return {};
}

// A missing attribute and an empty one both give an empty string; hasAttribute tells them apart.
QString XmlNode::attribute(const char* name) const { return attributeNode(name).text(); }

XmlNode XmlNode::setAttribute(const char* name, const QString& value) const
{
    if (!isElement(m_node))
        throw XmlError(QString::fromUtf8("Knoten \"%1\" nicht gefunden").arg(QString::fromUtf8(name)));
    // An existing attribute of that name gets the new value instead of a duplicate. The temporary
    // UTF-8 bytes live until the call has finished.
    return XmlNode(reinterpret_cast<xmlNodePtr>(
        xmlSetNsProp(m_node, nullptr, toXml(name), toXml(value.toUtf8()))));
}

void XmlNode::removeAttribute(const char* name) const
{
    if (XmlNode a = attributeNode(name))
        xmlRemoveProp(reinterpret_cast<xmlAttrPtr>(a.raw()));
}

long XmlNode::line() const { return m_node ? xmlGetLineNo(m_node) : -1; }

} // namespace orvik

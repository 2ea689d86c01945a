/*
 * Directs lookups by name to either the attributes or the child elements of one owner, as chosen
 * at construction.
 */
#include "platform/xml/xmlnodelist.h"

#include "platform/xml/xmlerror.h"

namespace orvik {

XmlNode XmlNodeList::find(const char* name) const
{
    return m_attributes ? m_owner.attributeNode(name) : m_owner.firstChild(name);
}

XmlNode XmlNodeList::get(const char* name) const
{
    if (XmlNode n = find(name))
        return n;
    // A null owner raises the error too, as there is nothing to create the node in.
    if (m_owner.isNull() || !m_owner.createsNodesOnAccess())
        throw XmlError(QString::fromUtf8("Knoten \"%1\" nicht gefunden").arg(QString::fromUtf8(name)));
    return m_attributes ? m_owner.setAttribute(name, QString()) : m_owner.appendChild(name);
}

void XmlNodeList::remove(const char* name) const
{
    // Neither branch needs an existence check, since removing through a null handle does nothing.
    if (m_attributes)
        m_owner.removeAttribute(name);
    else
        find(name).remove();
}

} // namespace orvik

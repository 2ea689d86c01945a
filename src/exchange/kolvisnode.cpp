/*
 * Resolves child elements for the binding's handles, returning an existing child before appending
 * one so that repeated access does not add duplicates; writing through a null handle throws.
 */
#include "exchange/kolvisnode.h"

#include "platform/xml/xmlerror.h"

namespace orvik {

XmlNode KolvisNode::complexChild(const char* name) const
{
    if (m_node.isNull())
        return {};
    if (XmlNode child = m_node.firstChild(name))
        return child;
    return m_node.createsNodesOnAccess() ? m_node.appendChild(name) : XmlNode();
}

void KolvisNode::setOwnText(const QString& text) const
{
    if (m_node.isNull())
        throw XmlError(QString::fromUtf8("Knoten nicht gefunden"));
    m_node.setText(text);
}

} // namespace orvik

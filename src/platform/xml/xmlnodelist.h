#pragma once

// The child elements or the attributes of one node, looked up by name: the
// list a value reader or writer works on.

#include "platform/xml/xmlnode.h"

namespace orvik {

class XmlNodeList
{
public:
    static XmlNodeList childElements(const XmlNode& owner) { return XmlNodeList(owner, false); }
    static XmlNodeList attributes(const XmlNode& owner) { return XmlNodeList(owner, true); }

    XmlNode owner() const { return m_owner; }
    bool holdsAttributes() const { return m_attributes; }

    // The first node of that name, or null.
    XmlNode find(const char* name) const;
    // The node of that name, created (appended) when missing and the
    // document creates nodes on access; otherwise XmlError
    // "Knoten "%s" nicht gefunden".
    XmlNode get(const char* name) const;
    // Deletes the first node of that name, when there is one.
    void remove(const char* name) const;

private:
    XmlNodeList(const XmlNode& owner, bool attributes) : m_owner(owner), m_attributes(attributes) {}

    XmlNode m_owner;
    bool m_attributes;
};

} // namespace orvik

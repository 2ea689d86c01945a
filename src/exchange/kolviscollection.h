#pragma once

// A list element of the exchange file: its items are the child elements
// named by the item tag, in document order, numbered from 0.

#include "exchange/kolvisnode.h"
#include "platform/xml/xmlerror.h"

namespace orvik {

template <class Item>
class KolvisCollection : public KolvisNode
{
public:
    int Count() const { return node().childCount(m_itemTag); }
    Item Items(int index) const { return Item(itemNode(index), variant()); }
    // Appends a new item.
    Item Add() const { return Item(appendItem(), variant()); }
    // Inserts a new item at the index (Count appends).
    Item Insert(int index) const { return Item(insertItem(index), variant()); }
    const char* itemTag() const { return m_itemTag; }

protected:
    KolvisCollection(const XmlNode& node, KolvisVariant variant, const char* itemTag)
        : KolvisNode(node, variant), m_itemTag(itemTag)
    {
    }

    XmlNode itemNode(int index) const
    {
        const XmlNode item = node().child(m_itemTag, index);
        if (item.isNull())
            throw listIndexError(index);
        return item;
    }
    XmlNode appendItem() const { return node().appendChild(m_itemTag); }
    XmlNode insertItem(int index) const
    {
        if (index < 0 || index > Count())
            throw listIndexError(index);
        return node().insertChildBefore(m_itemTag, node().child(m_itemTag, index));
    }
    static XmlError listIndexError(int index)
    {
        return XmlError(QString::fromUtf8("Listenindex außerhalb des gültigen Bereichs (%1)").arg(index));
    }

private:
    const char* m_itemTag;
};

} // namespace orvik

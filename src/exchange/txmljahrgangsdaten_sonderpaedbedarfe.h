/*
 * Wraps a list whose items are plain text elements, so the item type is XmlNode itself and no
 * class of its own. Items, Add and Insert take or return the text directly.
 */
#pragma once

// The special-needs foci of a year-data record as a list of texts (export
// binding only).

#include "exchange/kolviscollection.h"

namespace orvik {

class TXMLJahrgangsdaten_sonderpaedbedarfe : public KolvisCollection<XmlNode>
{
public:
    TXMLJahrgangsdaten_sonderpaedbedarfe(const XmlNode& node = XmlNode(),
                                         KolvisVariant variant = KolvisVariant::Export)
        : KolvisCollection(node, variant, "sonderpaedbedarf")
    {
    }

    QString Items(int index) const { return itemNode(index).text(); }
    XmlNode Add(const QString& text) const
    {
        // The node is created first and filled afterwards, so an empty text still leaves an item
        // in the list.
        const XmlNode item = appendItem();
        item.setText(text);
        return item;
    }
    XmlNode Insert(int index, const QString& text) const
    {
        const XmlNode item = insertItem(index);
        item.setText(text);
        return item;
    }
};

using IXMLJahrgangsdaten_sonderpaedbedarfe = TXMLJahrgangsdaten_sonderpaedbedarfe;

} // namespace orvik

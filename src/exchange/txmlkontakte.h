/*
 * Binds the general collection to the element name "kontakt", so its items are TXMLKontakt
 * wrappers; it adds no behaviour beyond that.
 */
#pragma once

// The contacts of a person.

#include "exchange/kolviscollection.h"
#include "exchange/txmlkontakt.h"

namespace orvik {

class TXMLKontakte : public KolvisCollection<TXMLKontakt>
{
public:
    TXMLKontakte(const XmlNode& node = XmlNode(), KolvisVariant variant = KolvisVariant::Export)
        : KolvisCollection(node, variant, "kontakt")
    {
    }
};

using IXMLKontakte = TXMLKontakte;

} // namespace orvik

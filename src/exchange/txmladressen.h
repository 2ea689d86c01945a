/*
 * Wraps the container element of a person's addresses as a collection of TXMLAdresse, whose items
 * are the elements named "adresse".
 */
#pragma once

// The addresses of a person.

#include "exchange/kolviscollection.h"
#include "exchange/txmladresse.h"

namespace orvik {

class TXMLAdressen : public KolvisCollection<TXMLAdresse>
{
public:
    TXMLAdressen(const XmlNode& node = XmlNode(), KolvisVariant variant = KolvisVariant::Export)
        : KolvisCollection(node, variant, "adresse")
    {
    }
};

using IXMLAdressen = TXMLAdressen;

} // namespace orvik

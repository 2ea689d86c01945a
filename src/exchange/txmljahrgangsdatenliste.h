/*
 * Wraps the list of a pupil's school years as a collection of TXMLJahrgangsdaten; the variant
 * given here goes to the collection base along with the item name.
 */
#pragma once

// The year-data records of a pupil.

#include "exchange/kolviscollection.h"
#include "exchange/txmljahrgangsdaten.h"

namespace orvik {

class TXMLJahrgangsdatenliste : public KolvisCollection<TXMLJahrgangsdaten>
{
public:
    TXMLJahrgangsdatenliste(const XmlNode& node = XmlNode(), KolvisVariant variant = KolvisVariant::Export)
        : KolvisCollection(node, variant, "jahrgangsdaten")
    {
    }
};

using IXMLJahrgangsdatenliste = TXMLJahrgangsdatenliste;

} // namespace orvik

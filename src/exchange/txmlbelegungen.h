#pragma once

// The enrolments of a year-data record.

#include "exchange/kolviscollection.h"
#include "exchange/txmlbelegung.h"

namespace orvik {

class TXMLBelegungen : public KolvisCollection<TXMLBelegung>
{
public:
    TXMLBelegungen(const XmlNode& node = XmlNode(), KolvisVariant variant = KolvisVariant::Export)
        : KolvisCollection(node, variant, "belegung")
    {
    }
};

using IXMLBelegungen = TXMLBelegungen;

} // namespace orvik

/*
 * Wraps a pupil's time-limited matters as a collection of TXMLBefristeterVorgang. The item name
 * has a capital V, and XML names are case-sensitive, so its spelling must stay.
 */
#pragma once

// The time-limited matters of a pupil.

#include "exchange/kolviscollection.h"
#include "exchange/txmlbefristetervorgang.h"

namespace orvik {

class TXMLbefristetevorgaenge : public KolvisCollection<TXMLBefristeterVorgang>
{
public:
    TXMLbefristetevorgaenge(const XmlNode& node = XmlNode(), KolvisVariant variant = KolvisVariant::Export)
        : KolvisCollection(node, variant, "befristeterVorgang")
    {
    }
};

using IXMLbefristetevorgaenge = TXMLbefristetevorgaenge;

} // namespace orvik

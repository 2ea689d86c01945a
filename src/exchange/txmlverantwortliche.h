/*
 * Binds the general collection to the element name "verantwortlicher", so its items are
 * TXMLVerantwortlicher wrappers, each of which leads on to a TXMLPerson.
 */
#pragma once

// The guardians of a pupil.

#include "exchange/kolviscollection.h"
#include "exchange/txmlverantwortlicher.h"

namespace orvik {

class TXMLVerantwortliche : public KolvisCollection<TXMLVerantwortlicher>
{
public:
    TXMLVerantwortliche(const XmlNode& node = XmlNode(), KolvisVariant variant = KolvisVariant::Export)
        : KolvisCollection(node, variant, "verantwortlicher")
    {
    }
};

using IXMLVerantwortliche = TXMLVerantwortliche;

} // namespace orvik

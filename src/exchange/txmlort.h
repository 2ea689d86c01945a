/*
 * Maps four texts of a place to their XML keys; the accessors come from macros, and the class
 * declares no fields itself.
 */
#pragma once

// A place below an address.

#include "exchange/kolvisnode.h"

namespace orvik {

class TXMLOrt : public KolvisNode
{
public:
    using KolvisNode::KolvisNode;

    ORVIK_KOLVIS_TEXT(Landkreis, "landkreis", false)
    ORVIK_KOLVIS_TEXT(Name, "name", true)
    ORVIK_KOLVIS_TEXT(Ortsteil, "ortsteil", false)
    ORVIK_KOLVIS_TEXT(Plz, "plz", true)
};

using IXMLOrt = TXMLOrt;

} // namespace orvik

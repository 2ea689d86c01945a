/*
 * Binds the children of an address element to typed accessors on top of KolvisNode, with the place
 * as a nested TXMLOrt and the other values held directly.
 */
#pragma once

// One address of a person.

#include "exchange/kolvisnode.h"
#include "exchange/txmlort.h"

namespace orvik {

class TXMLAdresse : public KolvisNode
{
public:
    using KolvisNode::KolvisNode;

    ORVIK_KOLVIS_BOOL(Hauptwohnsitz, "hauptwohnsitz")
    ORVIK_KOLVIS_BOOL(Zweitwohnsitz, "zweitwohnsitz")
    ORVIK_KOLVIS_TEXT(Opnv, "opnv", false)
    ORVIK_KOLVIS_CHILD(TXMLOrt, Ort, "ort")
    ORVIK_KOLVIS_TEXT(Strasse, "strasse", true)
};

using IXMLAdresse = TXMLAdresse;

} // namespace orvik

#pragma once

// The photo of a person as radix-64 JPEG text.

#include "exchange/kolvisnode.h"

namespace orvik {

class TXMLBild : public KolvisNode
{
public:
    using KolvisNode::KolvisNode;

    ORVIK_KOLVIS_TEXT(Text, "text", false)
};

using IXMLBild = TXMLBild;

} // namespace orvik

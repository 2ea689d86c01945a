#pragma once

// A time-limited matter of a pupil.

#include "exchange/kolvisnode.h"

namespace orvik {

class TXMLBefristeterVorgang : public KolvisNode
{
public:
    using KolvisNode::KolvisNode;

    ORVIK_KOLVIS_TEXT(Vorgang, "vorgang", false)
    ORVIK_KOLVIS_DATE(Von, "von", false)
    ORVIK_KOLVIS_DATE(Bis, "bis", false)
};

using IXMLBefristeterVorgang = TXMLBefristeterVorgang;

} // namespace orvik

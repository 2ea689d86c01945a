#pragma once

// One assessment of an enrolment.

#include "exchange/kolvisnode.h"

namespace orvik {

class TXMLBewertung : public KolvisNode
{
public:
    using KolvisNode::KolvisNode;

    ORVIK_KOLVIS_ENUM(TBewertungsArt, Art, "art", true)
    ORVIK_KOLVIS_INT(Wert, "wert", false)
};

using IXMLBewertung = TXMLBewertung;

} // namespace orvik

#pragma once

// The school form a pupil moves to.

#include "exchange/kolvisnode.h"

namespace orvik {

class TXMLSchulform : public KolvisNode
{
public:
    using KolvisNode::KolvisNode;

    ORVIK_KOLVIS_TEXT(Bezeichnung, "bezeichnung", false)
    ORVIK_KOLVIS_INT(Kennzahl, "kennzahl", false)
    ORVIK_KOLVIS_TEXT(Kuerzel, "kuerzel", false)
};

using IXMLSchulform = TXMLSchulform;

} // namespace orvik

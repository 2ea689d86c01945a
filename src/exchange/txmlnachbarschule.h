#pragma once

// A neighbouring school chosen by the parents (decision or wish).

#include "exchange/kolvisnode.h"

namespace orvik {

class tXMLNachbarSchule : public KolvisNode
{
public:
    using KolvisNode::KolvisNode;

    // Only the text before the first blank, on reading and on writing.
    QString Schulformname() const;
    void SetSchulformname(const QString& v) const;
    ORVIK_KOLVIS_TEXT(Vonnach, "vonnach", false)

    static QString firstWord(const QString& text);
};

using IXMLNachBarSchule = tXMLNachbarSchule;

} // namespace orvik

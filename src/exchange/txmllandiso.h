#pragma once

// A country code: the code in the attribute "code", the country's name as the element's text.

#include "exchange/kolvisnode.h"

namespace orvik {

class TXMLLandIso : public KolvisNode
{
public:
    using KolvisNode::KolvisNode;

    QString Code() const { return TKolViSValueHelper::GetStringValue(attributes(), "code"); }
    void SetCode(const QString& v) const { TKolViSValueHelper::SetStringValue(attributes(), "code", v, true); }
    QString Text() const { return node().text(); }
    void SetText(const QString& v) const { setOwnText(v); }
};

using IXMLLandIso = TXMLLandIso;

} // namespace orvik

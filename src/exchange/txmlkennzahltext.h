#pragma once

// A coded text: the code in the attribute "kennzahl", the description as the element's text.

#include "exchange/kolvisnode.h"

namespace orvik {

class TXMLKennzahltext : public KolvisNode
{
public:
    using KolvisNode::KolvisNode;

    QString Kennzahl() const { return TKolViSValueHelper::GetStringValue(attributes(), "kennzahl"); }
    void SetKennzahl(const QString& v) const { TKolViSValueHelper::SetStringValue(attributes(), "kennzahl", v, true); }
    QString Text() const { return node().text(); }
    void SetText(const QString& v) const { setOwnText(v); }
};

using IXMLKennzahltext = TXMLKennzahltext;

} // namespace orvik

#pragma once

// One contact (telephone, e-mail, bank, fax) of a person.

#include "exchange/kolvisnode.h"

namespace orvik {

class TXMLKontakt : public KolvisNode
{
public:
    using KolvisNode::KolvisNode;

    TKontaktArt Typ() const { return TKolViSValueHelper::GetKontaktArtValue(attributes(), "typ"); }
    void SetTyp(TKontaktArt v) const { TKolViSValueHelper::SetKontaktArtValue(attributes(), "typ", v, true); }
    ORVIK_KOLVIS_TEXT(Text, "text", false)
    ORVIK_KOLVIS_BOOL(Hauptkontakt, "hauptkontakt")
};

using IXMLKontakt = TXMLKontakt;

} // namespace orvik

#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/gruppe.h"

namespace orvik {

// The groups of one division.
class TGruppenListe : public TTypedList<TGruppe, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TGruppenListe, TBaseObjectList)
public:
    using TTypedList<TGruppe, TBaseObjectList>::TTypedList;

    TGruppe* Find(const TtiOID& oid) const { return oid.IsNull() ? nullptr : TTypedList::Find(oid); }
    // The first group the find callback reports a hit for.
    template <class F>
    TGruppe* Find(F pruefe) const
    {
        return this->FindMit(pruefe);
    }
};

} // namespace orvik

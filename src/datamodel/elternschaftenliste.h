#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/elternschaft.h"

namespace orvik {

// Parenthood records of one group or division; a guardian takes part once.
class TElternschaftenListe : public TTypedList<TElternschaft, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TElternschaftenListe, TBaseObjectList)
public:
    using TTypedList<TElternschaft, TBaseObjectList>::TTypedList;

    // Raises EPersonBereitsInKonferenz when a record of the same guardian
    // that is not deleted is in the list already.
    int Add(TElternschaft* item);
    // The first record not deleted of the person; nothing for nothing.
    TElternschaft* Finde(const TPerson* person) const;
    bool NimmtTeil(const TPerson* person) const { return Finde(person) != nullptr; }
    // Reads the list when unread and marks the guardian's records deleted.
    void RemoveVerantwortlichen(const TVerantwortlicher* v);
    // A new record of the guardian (a copy the record owns), added.
    virtual TElternschaft* AddVerantwortlichen(const TVerantwortlicher& v, const TtiObject* gruppe) = 0;
    virtual TtiObject* GetItemClass() const = 0;

protected:
    // The record's own copy of the guardian.
    static TVerantwortlicher* KopieVon(const TVerantwortlicher& v);
};

} // namespace orvik

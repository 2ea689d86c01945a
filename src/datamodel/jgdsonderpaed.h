#pragma once

#include "datamodel/baseobject.h"
#include "datamodel/baseobjectlist.h"

namespace orvik {

class TJahrgangsdaten;
class TSonderpaed;

// A special educational need of one year record (link to the lookup entry).
class TJGDSonderpaed : public TBaseObject {
    ORVIK_MODEL_CLASS(TJGDSonderpaed, TBaseObject)
public:
    using TBaseObject::TBaseObject;

    // In the context's list of needs; nothing when it cannot be found.
    TSonderpaed* Sonderpaed() const;
    void SetSonderpaed(const TSonderpaed* s);
    const TtiOID& SonderpaedId() const { return FSonderpaedId; }
    void SetSonderpaedId(const TtiOID& id) { FSonderpaedId = id; }
    TJahrgangsdaten* Jahrgangsdaten() const;

    QString GetCaption() const override;
    void AssignClassProps(const TtiObject& source) override;

private:
    TtiOID FSonderpaedId;
};

class TJGDSonderpaedListe : public TTypedList<TJGDSonderpaed, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TJGDSonderpaedListe, TBaseObjectList)
public:
    using TTypedList<TJGDSonderpaed, TBaseObjectList>::TTypedList;
    // The first link to the need; without beachteDeleted a first match
    // that is posDeleted gives nothing.
    TJGDSonderpaed* FindSonderpaed(const TSonderpaed& sonderpaed, bool beachteDeleted) const;
    // A new link, or a marked or discarded one brought back.
    void AddSonderpaed(const TSonderpaed& sonderpaed);
    void DeleteSonderpaed(const TSonderpaed& sonderpaed);
};

} // namespace orvik

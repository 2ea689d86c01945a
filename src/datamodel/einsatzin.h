#pragma once

#include "datamodel/baseobject.h"

namespace orvik {

class TSchulform;

// A school form a teacher teaches in; its identifier is the teacher's.
class TEinsatzIn : public TBaseObject {
    ORVIK_MODEL_CLASS(TEinsatzIn, TBaseObject)
public:
    using TBaseObject::TBaseObject;

    const TtiOID& SchulformID() const { return FSchulformID; }
    void SetSchulformID(const TtiOID& id) { FSchulformID = id; }
    // In the context's school forms; nothing when the lookup fails.
    TSchulform* Schulform() const;
    void SetSchulform(const TSchulform* schulform);
    // The teacher (the list's owner).
    TtiObject* Lehrer() const;

    void AssignClassProps(const TtiObject& source) override;

private:
    TtiOID FSchulformID;
};

} // namespace orvik

#pragma once

#include "datamodel/baseobject.h"

namespace orvik {

// One parenthood record of a guardian (its id and change counter); marked
// for deletion it deletes the record.
class TVerantwortlicherElternschaftRef : public TBaseObject {
    ORVIK_MODEL_CLASS(TVerantwortlicherElternschaftRef, TBaseObject)
public:
    using TBaseObject::TBaseObject;
    QString SchulgliederungBezeichnung;
    QString GruppenBezeichnung;
    // Find method of tree searches: a parenthood record with this id.
    void FindeElternschaft(const TtiObject* object, bool& found) const;
};

} // namespace orvik

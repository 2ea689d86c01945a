#pragma once

#include "datamodel/baseobject.h"

namespace orvik {

// The number of a course's enrolments; read only by itself.
class TKursBelegungCount : public TBaseObject {
    ORVIK_MODEL_CLASS(TKursBelegungCount, TBaseObject)
public:
    using TBaseObject::TBaseObject;

    int BelegungCount() const { return FBelegungCount; }
    void SetBelegungCount(int v) { FBelegungCount = v; }

private:
    int FBelegungCount = 0;
};

} // namespace orvik

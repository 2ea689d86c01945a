#pragma once

#include "datamodel/baseobject.h"
#include "datamodel/grafik.h"

#include <optional>

namespace orvik {

enum TBildTyp { btUnbekannt = 0, btLeer = 1, btJPG = 2, btBMP = 3 };

// The picture of a person (table bild, the person's id): the stored bytes
// of a JPEG image or a bitmap.
class TBild : public TBaseObject {
    ORVIK_MODEL_CLASS(TBild, TBaseObject)
public:
    using TBaseObject::TBaseObject;

    const std::optional<TGrafik>& Data() const { return FData; }
    // Takes the graphic and marks the picture changed.
    void SetData(std::optional<TGrafik> data);
    // Written directly, without marking the picture changed.
    TBildTyp Bildtyp = btLeer;

    // The id of the owning person (the picture's row id).
    TtiOID PersonId() const { return Owner() ? Owner()->OID() : OID(); }

    void Assign(const TtiObject& source) override;

private:
    std::optional<TGrafik> FData;
};

} // namespace orvik

/*
 * Stores a picture's graphic. SetData leaves Bildtyp to the caller, while Assign works it out from
 * the copied graphic.
 */
#include "datamodel/bild.h"

namespace orvik {

void TBild::SetData(std::optional<TGrafik> data)
{
    FData = std::move(data);
    SetDirty(true);
}

void TBild::Assign(const TtiObject& source)
{
    TBaseObject::Assign(source);
    if (const auto* s = dynamic_cast<const TBild*>(&source)) {
        FData = s->FData;
        Bildtyp = !FData ? btLeer : (FData->GrafikTyp() == TGrafik::Jpeg ? btJPG : btBMP);
    }
}

} // namespace orvik

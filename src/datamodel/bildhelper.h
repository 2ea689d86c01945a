#pragma once

#include "datamodel/bild.h"

#include <QByteArray>

namespace orvik {

class TPerson;

// Recognises picture bytes: FF D8 a JPEG image, "BM" a bitmap; PNG and
// everything else are refused.
class TBildHelper {
public:
    // The type and the loaded graphic; raises EModelError.
    static TBildTyp ReadFromStream(const QByteArray& bytes, std::optional<TGrafik>& graphic);
    // Loads the bytes into the person's picture; the messages carry the
    // person's id. A picture that fails to load leaves the picture empty.
    static TBildTyp ReadFromStream(const QByteArray& bytes, TPerson& person);
};

} // namespace orvik

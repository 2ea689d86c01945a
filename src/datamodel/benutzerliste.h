#pragma once

#include "datamodel/benutzer.h"

namespace orvik {

// All users that are not deleted.
class tBenutzerListe : public TBenutzerTypedList<tBenutzer> {
    ORVIK_MODEL_CLASS(tBenutzerListe, TBaseBenutzerList)
public:
    using TBenutzerTypedList<tBenutzer>::TBenutzerTypedList;
    tBenutzerListe* Clone() const;
};

} // namespace orvik

#pragma once

#include "datamodel/lehrerliste.h"

namespace orvik {

// The visible teachers of the context's list; does not own them.
class TLehrerListeSichtbar : public TLehrerListe {
    ORVIK_MODEL_CLASS(TLehrerListeSichtbar, TLehrerListe)
public:
    TLehrerListeSichtbar() { SetOwnsObjects(false); }
};

} // namespace orvik

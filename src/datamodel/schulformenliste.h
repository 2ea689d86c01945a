#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/schulform.h"

namespace orvik {

// The school forms (deleted ones stay as posDeleted).
class TSchulformenListe : public TTypedList<TSchulform, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TSchulformenListe, TBaseObjectList)
public:
    using TTypedList<TSchulform, TBaseObjectList>::TTypedList;

    // The last selected school form with the name (without regard to case).
    TSchulform* FindByBezeichnung(const QString& bezeichnung) const;
    // Its code, or -1.
    int GetKennzahlToKuerzel(const QString& bezeichnung) const;
    // The school forms check into one error list, so a duplicate code is
    // reported once.
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
};

} // namespace orvik

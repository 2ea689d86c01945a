/*
 * Validates the school's subjects, finds their highest Fachfolge and resolves subject ids for
 * classes that store only the id.
 */
#include "datamodel/faecherliste.h"

#include <algorithm>

namespace orvik {

int TFaecherListe::MaxFachfolge() const
{
    int m = 0;
    for (int i = 0; i < Count(); ++i)
        m = std::max(m, GetItems(i)->Fachfolge());
    return m;
}

bool TFaecherListe::IsValid(TtiObjectErrors& errors) const
{
    // Messages are collected apart and then merged, because two subjects with Kennzahl "DE" each
    // report the same clash.
    TtiObjectErrors alle;
    TBaseObjectList::IsValid(alle);
    for (const TtiObjectError& e : std::as_const(alle))
        AddErrorOnce(errors, e.PropName, e.ErrorMessage);
    return errors.isEmpty();
}

} // namespace orvik

#include "datamodel/applicationdata.h"
#include "datamodel/schule.h"

namespace orvik {

TFach* FachDerSchule(const TtiOID& id)
{
    if (id.IsNull())
        return nullptr;
    // A failed lookup gives null, which callers cannot tell from an unknown id.
    try {
        TSchule* s = ApplicationData().Schule();
        return s ? s->Faecher().Find(id) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

} // namespace orvik

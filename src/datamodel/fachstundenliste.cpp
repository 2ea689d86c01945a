/*
 * Searches and validates the hours of a teacher. The search compares resolved objects and includes
 * deleted entries, while validation skips them.
 */
#include "datamodel/fachstundenliste.h"

#include "datamodel/fach.h"
#include "datamodel/schulformvorgaben.h"

namespace orvik {

TFachStunden* TFachStundenListe::FindFachstunde(const TtiObject* fach, const TtiObject* schulformvorgabe) const
{
    if (!fach || !schulformvorgabe)
        return nullptr;
    for (int i = 0; i < Count(); ++i) {
        TFachStunden* s = GetItems(i);
        const TFach* f = s->Fach();
        const TSchulformVorgaben* v = s->SchulformVorgabe();
        // An entry whose subject or preset does not resolve cannot match.
        if (f && v && f->OID() == fach->OID() && v->OID() == schulformvorgabe->OID())
            return s;
    }
    return nullptr;
}

bool TFachStundenListe::IsValid(TtiObjectErrors& errors) const
{
    if (ObjectState() != posDelete && ObjectState() != posDeleted)
        for (int i = 0; i < Count(); ++i)
            if (!GetItems(i)->Deleted()) {
                // The entry's check clears the list it is given, so it gets one of its own; with
                // errors passed directly, only the last entry's messages would remain.
                TtiObjectErrors eigene;
                GetItems(i)->IsValid(eigene);
                errors += eigene;
            }
    return errors.isEmpty();
}

} // namespace orvik

/*
 * Manages a teacher's school forms by comparing ids, not pointers, searching from the end of the
 * list.
 */
#include "datamodel/einsatzinliste.h"

#include "datamodel/schulform.h"

namespace orvik {

TEinsatzIn* TEinsatzInListe::AddSchulform(const TSchulform* schulform)
{
    auto* e = new TEinsatzIn;
    // The entry carries the teacher's id, so the list needs its owner before entries are added.
    if (Owner())
        e->OID() = Owner()->OID();
    e->SetSchulform(schulform);
    Add(e);
    return e;
}

void TEinsatzInListe::DeleteSchulform(const TSchulform* schulform)
{
    if (!schulform)
        return;
    for (int i = Count() - 1; i >= 0; --i)
        if (GetItems(i)->SchulformID() == schulform->OID()) {
            // Only marked, not removed, and only the last match.
            GetItems(i)->SetObjectState(posDelete);
            return;
        }
}

TSchulform* TEinsatzInListe::FindSchulform(const TSchulform* schulform) const
{
    if (!schulform)
        return nullptr;
    for (int i = Count() - 1; i >= 0; --i)
        if (GetItems(i)->SchulformID() == schulform->OID())
            return GetItems(i)->Schulform();
    return nullptr;
}

} // namespace orvik

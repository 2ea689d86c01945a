/*
 * Keeps a guardian from taking part twice, and finds or deletes records by guardian. Guardians are
 * matched by OID and not by pointer, since a record owns its own copy, made by KopieVon. Add and
 * Finde pass over deleted records, so a guardian whose record was deleted can be added again.
 */
#include "datamodel/elternschaftenliste.h"

#include "datamodel/modelerrors.h"

namespace orvik {

TVerantwortlicher* TElternschaftenListe::KopieVon(const TVerantwortlicher& v)
{
    auto* k = new TVerantwortlicher;
    k->Assign(v);
    // A guardian still to be created keeps posCreate in the copy; every other state becomes
    // posClean.
    k->SetObjectState(v.ObjectState() == posCreate ? posCreate : posClean);
    return k;
}

int TElternschaftenListe::Add(TElternschaft* item)
{
    // An item without a guardian skips the check. The exception leaves before the base Add, so a
    // refused item is not in the list.
    if (item && item->Verantwortlicher())
        for (int i = 0; i < Count(); ++i) {
            const TElternschaft* e = GetItems(i);
            if (!e->Deleted() && e->Verantwortlicher() && e->Verantwortlicher()->OID() == item->Verantwortlicher()->OID())
                throw EPersonBereitsInKonferenz(QStringLiteral("Der Verantwortliche \"%1\" kann der Elternschaft nicht hinzugefügt werden, "
                                                               "weil er bereits daran teilnimmt.")
                                                    .arg(item->Verantwortlicher()->Caption()));
        }
    return TTypedList<TElternschaft, TBaseObjectList>::Add(item);
}

TElternschaft* TElternschaftenListe::Finde(const TPerson* person) const
{
    if (!person)
        return nullptr;
    for (int i = 0; i < Count(); ++i) {
        TElternschaft* e = GetItems(i);
        if (!e->Deleted() && e->Verantwortlicher() && e->Verantwortlicher()->OID() == person->OID())
            return e;
    }
    return nullptr;
}

void TElternschaftenListe::RemoveVerantwortlichen(const TVerantwortlicher* v)
{
    // An unread list has no records to mark, so reading comes first; it happens even when v is
    // null.
    if (ObjectState() == posEmpty)
        Read();
    if (!v)
        return;
    for (int i = 0; i < Count(); ++i) {
        TElternschaft* e = GetItems(i);
        if (e->Verantwortlicher() && e->Verantwortlicher()->OID() == v->OID())
            e->SetDeleted(true);
    }
}

} // namespace orvik

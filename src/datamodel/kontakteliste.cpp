/*
 * Keeps two rules for a person's contacts: one main contact per kind, and copies that have the
 * class of their source entry. Copying runs in two stages, first the inherited Assign, then a
 * replacement of each entry by one of the right kind.
 */
#include "datamodel/kontakteliste.h"

namespace orvik {

int TKontakteListe::SetzeEinzigenHauptkontakt(const TKontakt* kontakt)
{
    if (!kontakt || !kontakt->Hauptkontakt())
        return 0;
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        TKontakt* k = GetItems(i);
        // Entries are compared by address in memory, and other kinds are left alone. With two
        // other main telephone contacts and one main e-mail contact, a main telephone contact
        // clears two flags and returns 2.
        if (k != kontakt && k->Art() == kontakt->Art() && k->Hauptkontakt()) {
            k->SetHauptkontakt(false);
            ++n;
        }
    }
    return n;
}

void TKontakteListe::Assign(const TtiObject& source)
{
    TBaseObjectList::Assign(source);
    const auto* src = dynamic_cast<const TKontakteListe*>(&source);
    // Entries are paired by index, so both lists must have the same length; otherwise the result
    // of the inherited copy stays as it is.
    if (!src || src->Count() != Count())
        return;
    for (int i = 0; i < Count(); ++i) {
        const TKontakt* k = src->GetItems(i);
        TKontakt* copy = TKontakt::CreateForArt(k->Art(), k->Adresse());
        copy->SetObjectState(posLoading);
        // The source entry gives only the kind; the values and the final state come from this
        // list's own entry, which must be read before SetItems replaces it. The state is set last,
        // so it overrides whatever the copying left behind.
        copy->Assign(*GetItems(i));
        copy->SetObjectState(GetItems(i)->ObjectState());
        SetItems(i, copy);
    }
}

} // namespace orvik

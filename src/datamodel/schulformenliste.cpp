/*
 * Looks up selected school forms by name and checks the whole list.
 */
#include "datamodel/schulformenliste.h"

namespace orvik {

TSchulform* TSchulformenListe::FindByBezeichnung(const QString& bezeichnung) const
{
    // Runs backwards so the last match wins; the name is compared first, which spares walking the
    // presets for other forms.
    for (int i = Count() - 1; i >= 0; --i)
        if (GetItems(i)->Bezeichnung().compare(bezeichnung, Qt::CaseInsensitive) == 0 && GetItems(i)->Ausgewaehlt())
            return GetItems(i);
    return nullptr;
}

int TSchulformenListe::GetKennzahlToKuerzel(const QString& bezeichnung) const
{
    // Matches Bezeichnung, not the short name.
    const TSchulform* s = FindByBezeichnung(bezeichnung);
    return s ? s->Kennzahl() : -1;
}

bool TSchulformenListe::IsValid(TtiObjectErrors& errors) const
{
    if (ObjectState() == posDelete || ObjectState() == posDeleted)
        return true;
    // The caller's list may already hold errors; only growth counts as a failure here.
    const qsizetype before = errors.size();
    for (int i = 0; i < Count(); ++i)
        GetItems(i)->IsValid(errors);
    return errors.size() == before;
}

} // namespace orvik

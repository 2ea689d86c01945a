/*
 * Picks a school year by its start year, loading an unread list first. Saving the pick as current
 * also clears the other years' flags through TSchuljahr::Save.
 */
#include "datamodel/schuljahrliste.h"

namespace orvik {

TSchuljahr* TSchuljahrListe::AeltesteSchuljahr()
{
    if (ObjectState() == posEmpty)
        Read();
    TSchuljahr* best = nullptr;
    for (int i = Count() - 1; i >= 0; --i) {
        const int j = GetItems(i)->Schuljahr4();
        if (j < 10000 && (!best || j < best->Schuljahr4()))
            best = GetItems(i);
    }
    return best;
}

void TSchuljahrListe::SetzeLaufendesSchuljahr()
{
    if (ObjectState() == posEmpty)
        Read();
    TSchuljahr* best = nullptr;
    // Malformed designations give -1 and are left out; of equal start years the last one wins.
    for (int i = 0; i < Count(); ++i)
        if (GetItems(i)->Schuljahr() > 0 && (!best || GetItems(i)->Schuljahr() >= best->Schuljahr()))
            best = GetItems(i);
    if (!best)
        return;
    best->SetAktuell(true);
    best->Save();
}

} // namespace orvik

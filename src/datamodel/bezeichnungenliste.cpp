/*
 * Checks the entries one by one before the base class save starts, so one refused deletion stops
 * the whole list.
 */
#include "datamodel/bezeichnungenliste.h"

namespace orvik {

void TBezeichnungenListe::Save()
{
    for (int i = 0; i < Count(); ++i)
        PruefeBezeichnungLoeschen(*GetItem(i));
    TBaseObjectList::Save();
}

} // namespace orvik

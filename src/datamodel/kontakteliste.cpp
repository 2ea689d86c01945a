#include "datamodel/kontakteliste.h"

namespace orvik {

int TKontakteListe::SetzeEinzigenHauptkontakt(const TKontakt* kontakt)
{
    if (!kontakt || !kontakt->Hauptkontakt())
        return 0;
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        TKontakt* k = GetItems(i);
        if (k != kontakt && k->Art() == kontakt->Art() && k->Hauptkontakt()) {
            k->SetHauptkontakt(false);
            ++n;
        }
    }
    return n;
}

} // namespace orvik

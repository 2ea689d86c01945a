/*
 * Copies a list of enrolments with the class of each item preserved, and builds the list's caption
 * from the pupil of the owning record.
 */
#include "datamodel/belegungenliste.h"

#include "datamodel/aktivebelegung.h"
#include "datamodel/belegungsinhaber.h"
#include "datamodel/gespeichertebelegung.h"

namespace orvik {

TBelegungenListe* TBelegungenListe::Clone() const
{
    auto* c = new TBelegungenListe;
    for (int i = 0; i < Count(); ++i) {
        const TBelegung* b = GetItems(i);
        // The special classes are tested first, as a plain TBelegung would lose what they add. A
        // further subclass needs its own branch here.
        TBelegung* kopie = dynamic_cast<const TAktiveBelegung*>(b) ? static_cast<TBelegung*>(new TAktiveBelegung)
                           : dynamic_cast<const TGespeicherteBelegung*>(b) ? static_cast<TBelegung*>(new TGespeicherteBelegung)
                                                                           : new TBelegung;
        kopie->Assign(*b);
        kopie->SetObjectState(b->ObjectState());
        c->Add(kopie);
    }
    // Set after the items are added, so the copy ends with the source's state.
    c->SetObjectState(ObjectState());
    return c;
}

QString TBelegungenListe::GetCaption() const
{
    if (const auto* inhaber = dynamic_cast<const TBelegungsInhaber*>(Owner()))
        return inhaber->SchuelerCaption() + QStringLiteral(" - Belegungen");
    return QStringLiteral("Belegungen");
}

} // namespace orvik

/*
 * Adds a guardian as representative of a group, provided a group is given, and hands the new
 * record back to the caller.
 */
#include "datamodel/gruppenelternschaftenliste.h"

#include "datamodel/modelmeldungen.h"

namespace orvik {

TElternschaft* TGruppenelternschaftenListe::AddVerantwortlichen(const TVerantwortlicher& v, const TtiObject* gruppe)
{
    if (!gruppe) {
        // The record would carry no group; nothing is added.
        ZeigeModelWarnung(QStringLiteral("Fehler: Gruppe wurde nicht  festgelegt."));
        return nullptr;
    }
    auto* e = TBaseObject::CreateNew<TGruppenelternschaft>(this);
    e->SetVerantwortlicher(KopieVon(v));
    e->SetGruppe(gruppe);
    // If Add throws, the record is freed here before the exception travels on.
    try {
        Add(e);
    } catch (...) {
        delete e;
        throw;
    }
    return e;
}

} // namespace orvik

/*
 * Creates parenthood records for a division and adds them to its list. Both overloads meet in the
 * one taking an id, which builds the record.
 */
#include "datamodel/schulelternschaftenliste.h"

#include "datamodel/gruppe.h"

namespace orvik {

TElternschaft* TSchulelternschaftenListe::AddVerantwortlichen(const TVerantwortlicher& v, const TtiObject* gruppe)
{
    if (const auto* g = dynamic_cast<const TGruppe*>(gruppe)) {
        // The null id leaves the group unset at first; SetGruppeID then copies the whole group,
        // not just id and name.
        TSchulelternschaft* e = AddVerantwortlichen(v, TtiOID(), QString());
        e->SetGruppeID(g);
        return e;
    }
    return AddVerantwortlichen(v, gruppe ? gruppe->OID() : TtiOID(), gruppe ? gruppe->Caption() : QString());
}

TSchulelternschaft* TSchulelternschaftenListe::AddVerantwortlichen(const TVerantwortlicher& v, const TtiOID& gruppeId,
                                                                   const QString& gruppenBezeichnung)
{
    auto* e = TBaseObject::CreateNew<TSchulelternschaft>(this);
    e->SetVerantwortlicher(KopieVon(v));
    e->SetGruppeID(gruppeId, gruppenBezeichnung);
    try {
        Add(e);
    } catch (...) {
        // Add did not complete, so the new record is still freed here.
        delete e;
        throw;
    }
    return e;
}

} // namespace orvik

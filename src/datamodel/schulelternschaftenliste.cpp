#include "datamodel/schulelternschaftenliste.h"

namespace orvik {

TElternschaft* TSchulelternschaftenListe::AddVerantwortlichen(const TVerantwortlicher& v, const TtiObject* gruppe)
{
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
        delete e;
        throw;
    }
    return e;
}

} // namespace orvik

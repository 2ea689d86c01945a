#include "datamodel/elternschaftenliste.h"

#include "datamodel/gruppenelternschaftenliste.h"
#include "datamodel/modelerrors.h"
#include "datamodel/modelmeldungen.h"
#include "datamodel/schulelternschaftenliste.h"

namespace orvik {

namespace {

TVerantwortlicher* kopie(const TVerantwortlicher& v)
{
    auto* k = new TVerantwortlicher;
    k->Assign(v);
    k->SetObjectState(v.ObjectState() == posCreate ? posCreate : posClean);
    return k;
}

} // namespace

int TElternschaftenListe::Add(TElternschaft* item)
{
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

TElternschaft* TSchulelternschaftenListe::AddVerantwortlichen(const TVerantwortlicher& v, const TtiObject* gruppe)
{
    return AddVerantwortlichen(v, gruppe ? gruppe->OID() : TtiOID(), gruppe ? gruppe->Caption() : QString());
}

TSchulelternschaft* TSchulelternschaftenListe::AddVerantwortlichen(const TVerantwortlicher& v, const TtiOID& gruppeId,
                                                                   const QString& gruppenBezeichnung)
{
    auto* e = TBaseObject::CreateNew<TSchulelternschaft>(this);
    e->SetVerantwortlicher(kopie(v));
    e->SetGruppeID(gruppeId, gruppenBezeichnung);
    try {
        Add(e);
    } catch (...) {
        delete e;
        throw;
    }
    return e;
}

TElternschaft* TGruppenelternschaftenListe::AddVerantwortlichen(const TVerantwortlicher& v, const TtiObject* gruppe)
{
    if (!gruppe) {
        // The record would carry no group; nothing is added.
        ZeigeModelWarnung(QStringLiteral("Fehler: Gruppe wurde nicht  festgelegt."));
        return nullptr;
    }
    auto* e = TBaseObject::CreateNew<TGruppenelternschaft>(this);
    e->SetVerantwortlicher(kopie(v));
    e->SetGruppe(gruppe);
    try {
        Add(e);
    } catch (...) {
        delete e;
        throw;
    }
    return e;
}

} // namespace orvik

/*
 * Implements an entry of teaching hours that stores its subject and preset only as ids and
 * resolves them through the school on each call. Captions, emptiness and validity build on the
 * resolved objects, so their results can change with the school's lists. The teacher is not stored
 * either, but reached through the owners.
 */
#include "datamodel/fachstunden.h"

#include "datamodel/faecherliste.h"
#include "datamodel/fachstundenliste.h"
#include "datamodel/lehrer.h"
#include "datamodel/applicationdata.h"
#include "datamodel/schule.h"

namespace orvik {

TFach* TFachStunden::Fach() const { return FachDerSchule(FFachId); }

// Null stores a default-constructed id, which removes the reference.
void TFachStunden::SetFach(const TFach* fach) { SetField(FFachId, fach ? fach->OID() : TtiOID()); }

TSchulformVorgaben* TFachStunden::SchulformVorgabe() const
{
    if (FSchulformVorgabeID.IsNull())
        return nullptr;
    // An exception while getting the school or searching its presets becomes null, so callers need
    // only the null check.
    try {
        TSchule* s = ApplicationData().Schule();
        return s ? s->SchulformVorgaben().Find(FSchulformVorgabeID) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

void TFachStunden::SetSchulformVorgabe(const TSchulformVorgaben* vorgabe)
{
    SetField(FSchulformVorgabeID, vorgabe ? vorgabe->OID() : TtiOID());
}

QString TFachStunden::GetFachbezeichnung() const
{
    const TFach* f = Fach();
    return f ? f->Bezeichnung() : QString();
}

QString TFachStunden::GetSchulformVorgabeBezeichnung() const
{
    const TSchulformVorgaben* v = SchulformVorgabe();
    return v ? v->Caption() : QString();
}

TLehrer* TFachStunden::Lehrer() const
{
    // The path is entry, owning list, owner of the list. An entry without a list, or in a list
    // whose owner is not a TLehrer, gives null.
    const TtiObject* liste = Owner();
    return liste ? dynamic_cast<TLehrer*>(liste->Owner()) : nullptr;
}

bool TFachStunden::IsEmpty() const
{
    // The captions are tested and not the ids: with 0 hours, ids that resolve to nothing also make
    // the entry empty.
    return FStunden == 0 && GetFachbezeichnung().trimmed().isEmpty() && GetSchulformVorgabeBezeichnung().trimmed().isEmpty();
}

bool TFachStunden::IsValid(TtiObjectErrors& errors) const
{
    errors.clear();
    // The resolved subject is tested, so an id that is set but not found is an error as well.
    if (!Deleted() && !Fach())
        errors << TtiObjectError{QStringLiteral("Fach"), QStringLiteral("Fachstunden: Es wurde kein Fach angegeben.")};
    return errors.isEmpty();
}

void TFachStunden::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const TFachStunden*>(&source)) {
        FFachId = s->FFachId;
        FStunden = s->FStunden;
        FSchulformVorgabeID = s->FSchulformVorgabeID;
    }
}

QVariant TFachStunden::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Stunden"))
        return FStunden;
    if (PropIs(name, "FachId"))
        return FFachId.AsVariant();
    if (PropIs(name, "SchulformVorgabeID"))
        return FSchulformVorgabeID.AsVariant();
    return TBaseObject::GetPropValue(name);
}

} // namespace orvik

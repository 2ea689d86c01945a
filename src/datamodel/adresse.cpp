/*
 * Holds a person's address, with the place kept as an id and looked up in the shared place list on
 * each call of Ort(). IsEmpty and IsValid go through that lookup, so an id that the list does not
 * resolve counts as no place.
 */
#include "datamodel/adresse.h"

#include "datamodel/applicationdata.h"
#include "datamodel/orteliste.h"
#include "datamodel/person.h"
#include "platform/settings/options.h"

namespace orvik {

void TAdresse::SetStrasse(const QString& v) { SetField(FStrasse, v); }

void TAdresse::SetOPNV(const QString& v) { SetField(FOPNV, v); }

void TAdresse::SetWohnsitzNr(int v) { SetField(FWohnsitzNr, v); }

void TAdresse::SetHauptwohnsitz(bool v)
{
    // Clearing the flag resets the number only if this flag was set: with WohnsitzNr 2,
    // SetHauptwohnsitz(false) leaves the 2 in place.
    if (v)
        SetWohnsitzNr(1);
    else if (FWohnsitzNr == 1)
        SetWohnsitzNr(0);
}

void TAdresse::SetZweitwohnsitz(bool v)
{
    if (v)
        SetWohnsitzNr(2);
    else if (FWohnsitzNr == 2)
        SetWohnsitzNr(0);
}

void TAdresse::SetOrtId(const TtiOID& id) { SetField(FOrtId, id); }

TOrt* TAdresse::Ort() const
{
    if (FOrtId.IsNull())
        return nullptr;
    // Orte() may have to load the list at its first use; a failure there ends as nullptr instead
    // of an exception.
    try {
        TOrteListe* orte = ApplicationData().Orte();
        return orte ? orte->Find(FOrtId) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

void TAdresse::SetOrt(const TOrt* ort) { SetOrtId(ort ? ort->OID() : TtiOID()); }

TPerson* TAdresse::Person() const { return Owner() ? dynamic_cast<TPerson*>(Owner()->Owner()) : nullptr; }

bool TAdresse::IsEmpty() const
{
    if (!FStrasse.trimmed().isEmpty() || !FOPNV.trimmed().isEmpty())
        return false;
    const TOrt* ort = Ort();
    if (!ort)
        return true;
    bool ok = false;
    // With a default of 17, an address holding only place 17 is still empty and one with place 18
    // is not. Without a numeric default, a place alone does not make the address non-empty.
    const qint64 standard = ApplicationData().Options().LetzterWohnort().toLongLong(&ok);
    return !ok || ort->OID().AsInteger() == standard;
}

bool TAdresse::IsValid(TtiObjectErrors& errors) const
{
    // Only errors added here count, so entries already in the list do not make this address
    // invalid.
    const qsizetype before = errors.size();
    if (!Deleted()) {
        if (!Ort())
            errors << TtiObjectError{QStringLiteral("Ort"), QStringLiteral("Adresse: Es wurde kein Ort angegeben.")};
        if (FStrasse.trimmed().isEmpty())
            errors << TtiObjectError{QStringLiteral("Straße"), QStringLiteral("Adresse: Es wurde keine Straße angegeben.")};
    }
    return errors.size() == before;
}

void TAdresse::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const TAdresse*>(&source)) {
        SetStrasse(s->FStrasse);
        SetOPNV(s->FOPNV);
        SetWohnsitzNr(s->FWohnsitzNr);
        SetOrtId(s->FOrtId);
    }
}

QVariant TAdresse::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Strasse"))
        return FStrasse;
    if (PropIs(name, "OPNV"))
        return FOPNV;
    if (PropIs(name, "WohnsitzNr"))
        return FWohnsitzNr;
    if (PropIs(name, "OrtId"))
        return FOrtId.AsVariant();
    return TBaseObject::GetPropValue(name);
}

} // namespace orvik

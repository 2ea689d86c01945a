/*
 * Links a pupil's value to its attribute type by identifier and finds the pupil through the owner
 * chain. The type is looked up in the school's list at each call, so no pointer to it is kept.
 */
#include "datamodel/attributwert.h"

#include "datamodel/applicationdata.h"
#include "datamodel/attributtypenliste.h"
#include "datamodel/oidgenerator.h"

namespace orvik {

TAttributTyp* TAttributWert::Typ() const
{
    const TAttributTypenListe* typen = ApplicationData().SchulAttribute();
    return typen ? typen->Find(FTypId) : nullptr;
}

void TAttributWert::SetTyp(const TAttributTyp* typ)
{
    if (typ)
        FTypId = typ->OID();
    else
        FTypId.SetToNull();
    SetDirty(true);
}

void TAttributWert::SetWert(const QString& v)
{
    FWert = v;
    // During Assign EnableDirtySetting is true, so copying into a default value gives it no new
    // identifier.
    if (OID().IsNull() && ObjectState() == posClean && !EnableDirtySetting()) {
        OID() = TOIDGenerator::Instance().NextOID();
        SetObjectState(posCreate);
    }
    SetDirty(true);
}

TtiObject* TAttributWert::Schueler() const
{
    TtiObject* list = Owner();
    // The direct owner is the list and its owner the pupil; a missing link or another class gives
    // nullptr.
    TtiObject* parent = list ? list->Owner() : nullptr;
    return parent && parent->ClassInfo().InheritsFrom(QStringLiteral("TSchueler")) ? parent : nullptr;
}

void TAttributWert::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const TAttributWert*>(&source))
        SetWert(s->FWert);
}

void TAttributWert::AssignClassProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const TAttributWert*>(&source))
        FTypId = s->FTypId;
}

QVariant TAttributWert::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Wert"))
        return FWert;
    return TBaseObject::GetPropValue(name);
}

} // namespace orvik

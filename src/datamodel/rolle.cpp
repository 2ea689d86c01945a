/*
 * Implements a role, which carries just a name: setting it marks the role dirty, validation
 * requires it, and copying passes through the setter.
 */
#include "datamodel/rolle.h"

namespace orvik {

void tRolle::SetBezeichnung(const QString& v)
{
    fBezeichnung = v;
    SetDirty(true);
}

bool tRolle::IsValid(TtiObjectErrors& errors) const
{
    const qsizetype before = errors.size();
    // A role marked for deletion may lack the name.
    if (!Deleted() && fBezeichnung.isEmpty())
        errors << TtiObjectError{QStringLiteral("Bezeichnung"), QStringLiteral("Rolle: Es wurde keine Bezeichnung definiert.")};
    return errors.size() == before;
}

tRolle* tRolle::Clone() const
{
    auto* c = new tRolle;
    c->Assign(*this);
    // Restores the source's state, which Assign overwrites by marking the clone dirty.
    c->SetObjectState(ObjectState());
    return c;
}

void tRolle::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const tRolle*>(&source))
        SetBezeichnung(s->fBezeichnung);
}

QVariant tRolle::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Bezeichnung"))
        return fBezeichnung;
    return TBaseBenutzer::GetPropValue(name);
}

} // namespace orvik

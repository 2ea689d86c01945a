/*
 * Implements the right's setters, validation and copying. Each setter marks the object dirty, even
 * for an unchanged text, and AssignPublishedProps copies through these setters, so copying marks
 * the target too.
 */
#include "datamodel/recht.h"

namespace orvik {

void tRecht::SetBezeichnung(const QString& v)
{
    fBezeichnung = v;
    SetDirty(true);
}

void tRecht::SetBeschreibung(const QString& v)
{
    fBeschreibung = v;
    SetDirty(true);
}

bool tRecht::IsValid(TtiObjectErrors& errors) const
{
    const qsizetype before = errors.size();
    // A deleted right needs no name.
    if (!Deleted() && fBezeichnung.isEmpty())
        errors << TtiObjectError{QStringLiteral("Bezeichnung"), QStringLiteral("Recht: Es wurde keine Bezeichnung definiert.")};
    return errors.size() == before;
}

tRecht* tRecht::Clone() const
{
    auto* c = new tRecht;
    c->Assign(*this);
    // Follows Assign because the setters would otherwise leave the clone dirty; the caller owns
    // the result.
    c->SetObjectState(ObjectState());
    return c;
}

void tRecht::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const tRecht*>(&source)) {
        SetBezeichnung(s->fBezeichnung);
        SetBeschreibung(s->fBeschreibung);
    }
}

QVariant tRecht::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Bezeichnung"))
        return fBezeichnung;
    if (PropIs(name, "Beschreibung"))
        return fBeschreibung;
    return TBaseBenutzer::GetPropValue(name);
}

} // namespace orvik

/*
 * Validation, saving and property access of a name-only lookup entry. Save runs the deletion check
 * first and only then hands over to the base class; the check is a free function because the
 * list's save applies it to its items too.
 */
#include "datamodel/bezeichnung.h"

#include "datamodel/bezeichnungtables.h"
#include "datamodel/modelerrors.h"

namespace orvik {

void PruefeBezeichnungLoeschen(const TtiObject& entry)
{
    // BezeichnungTableName cannot raise here, since IsBezeichnungClass has just found a row for
    // the same class.
    if (entry.ObjectState() == posDelete && IsBezeichnungClass(entry.ClassInfo()))
        throw EModelError(QStringLiteral("Der Eintrag \"%1\" der Tabelle \"%2\" kann hier nicht gelöscht werden.")
                              .arg(entry.Caption(), BezeichnungTableName(entry.ClassInfo())));
}

void TBezeichnung::SetBezeichnung(const QString& v) { SetField(FBezeichnung, v); }

bool TBezeichnung::IsValid(TtiObjectErrors& errors) const
{
    // The caller's list may already hold errors, so only the growth counts: with 2 on entry, a
    // blank name makes it 3 and the answer false.
    const qsizetype before = errors.size();
    if (!Deleted() && FBezeichnung.trimmed().isEmpty())
        errors << TtiObjectError{QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung: Es wurde keine Bezeichnung angegeben.")};
    return errors.size() == before;
}

void TBezeichnung::Save()
{
    PruefeBezeichnungLoeschen(*this);
    TBaseObject::Save();
}

void TBezeichnung::AssignPublishedProps(const TtiObject& source)
{
    // A source of another class leaves the name unchanged.
    if (const auto* s = dynamic_cast<const TBezeichnung*>(&source))
        SetBezeichnung(s->FBezeichnung);
}

QVariant TBezeichnung::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Bezeichnung"))
        return FBezeichnung;
    return TBaseObject::GetPropValue(name);
}

} // namespace orvik

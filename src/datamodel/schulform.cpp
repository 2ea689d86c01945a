/*
 * Implements a school form's fields, its checks and its access by property name. Whether it is
 * selected is not stored but worked out from the school's presets at each call, so it follows
 * changes there at once. The check for duplicate codes needs the owning TSchulformenListe; with
 * another owner it is left out.
 */
#include "datamodel/schulform.h"

#include "datamodel/applicationdata.h"
#include "datamodel/schule.h"
#include "datamodel/schulformenliste.h"
#include "datamodel/schulformvorgabensliste.h"

namespace orvik {

void TSchulform::SetBezeichnung(const QString& v) { SetField(FBezeichnung, v); }

void TSchulform::SetKennzahl(int v) { SetField(FKennzahl, v); }

void TSchulform::SetKuerzel(const QString& v) { SetField(FKuerzel, v); }

void TSchulform::SetStatRel(bool v) { SetField(FStatRel, v); }

bool TSchulform::Ausgewaehlt() const
{
    const TSchulformVorgabensListe& vorgaben = ApplicationData().Schule()->SchulformVorgaben();
    for (int i = 0; i < vorgaben.Count(); ++i)
        if (vorgaben.GetItems(i)->SchulformId() == OID() && !vorgaben.GetItems(i)->Deleted())
            return true;
    return false;
}

bool TSchulform::IsEmpty() const
{
    // Ausgewaehlt comes last, so the presets are walked only when the fields are all at their
    // start values.
    return FBezeichnung.isEmpty() && FKuerzel.isEmpty() && FKennzahl == 0 && !FStatRel && !Ausgewaehlt();
}

bool TSchulform::IsValid(TtiObjectErrors& errors) const
{
    if (const auto* list = dynamic_cast<const TSchulformenListe*>(Owner())) {
        for (int i = 0; i < list->Count(); ++i) {
            const TSchulform* other = list->GetItems(i);
            // An entry with the same id counts as this school form, even if it is another object.
            if (other == this || other->OID() == OID() || other->Kennzahl() != FKennzahl)
                continue;
            const QString message = QStringLiteral("SchulformenListe: Eine Schulform mit der Kennzahl \"%1\" ist mehrfach vorhanden.").arg(FKennzahl);
            // The text holds only the code, so two forms with code 23 build the same message, and
            // AddErrorOnce can drop the second one.
            AddErrorOnce(errors, QStringLiteral("Kennzahl"), message);
            break;
        }
    }
    if (!Deleted()) {
        // -1 stands for no code. Code -1 with a blank name gives the single error of the else
        // branch; code 5 with a blank name gets the error for the missing name, and another if the
        // short name is empty.
        if (!FBezeichnung.trimmed().isEmpty() || FKennzahl != -1) {
            if (FBezeichnung.trimmed().isEmpty())
                errors << TtiObjectError{QStringLiteral("Bezeichnung"),
                                         QStringLiteral("Schulform \"%1\": Es wurde keine Bezeichnung angegeben.").arg(FKennzahl)};
            if (FKuerzel.isEmpty())
                errors << TtiObjectError{QStringLiteral("Kuerzel"),
                                         QStringLiteral("Schulform \"%1\": Es wurde kein Kürzel angegeben.").arg(FBezeichnung)};
        } else {
            errors << TtiObjectError{QStringLiteral("Bezeichnung"), QStringLiteral("Schulform: Kennzahl und Bezeichnung wurden nicht angegeben.")};
        }
    }
    // Errors already in the list on entry also make this false, so a caller sharing one list has
    // to compare sizes.
    return errors.isEmpty();
}

void TSchulform::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const TSchulform*>(&source)) {
        SetBezeichnung(s->FBezeichnung);
        SetKennzahl(s->FKennzahl);
        SetKuerzel(s->FKuerzel);
        SetStatRel(s->FStatRel);
    }
}

QVariant TSchulform::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Bezeichnung"))
        return FBezeichnung;
    if (PropIs(name, "Kennzahl"))
        return FKennzahl;
    if (PropIs(name, "Kuerzel"))
        return FKuerzel;
    if (PropIs(name, "StatRel"))
        return FStatRel;
    if (PropIs(name, "Ausgewaehlt"))
        return Ausgewaehlt();
    return TBaseObject::GetPropValue(name);
}

} // namespace orvik

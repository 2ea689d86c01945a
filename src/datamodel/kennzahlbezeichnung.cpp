/*
 * Gives a lookup entry its code and flag, through setters, by property name and by copying, and
 * validates the code. Validation reaches the sibling entries through the owner, so an entry
 * outside a TKennzahlBezeichnungenListe is only checked for a missing code. Other properties are
 * left to TBezeichnung.
 */
#include "datamodel/kennzahlbezeichnung.h"

#include "datamodel/kennzahlbezeichnungenliste.h"

namespace orvik {

void TKennzahlBezeichnung::SetKennzahl(const QString& v) { SetField(FKennzahl, v); }

void TKennzahlBezeichnung::SetStatRel(bool v) { SetField(FStatRel, v); }

bool TKennzahlBezeichnung::IsValid(TtiObjectErrors& errors) const
{
    if (const auto* list = dynamic_cast<const TKennzahlBezeichnungenListe*>(Owner())) {
        // Codes are compared without outer blanks and case, so " a1" and "A1" clash.
        const QString code = FKennzahl.trimmed().toUpper();
        for (int i = 0; i < list->Count(); ++i) {
            const auto* other = list->GetItems(i);
            // An object with the same OID stands for this same entry and is no duplicate.
            if (other == this || other->OID() == OID() || other->Kennzahl().trimmed().toUpper() != code)
                continue;
            const QString message = QStringLiteral("BezeichnungenListe: Eine Bezeichnung mit der Kennzahl \"%1\" ist mehrfach vorhanden.")
                                        .arg(FKennzahl);
            AddErrorOnce(errors, QStringLiteral("Kennzahl"), message);
            break;
        }
    }
    if (!Deleted() && FKennzahl.trimmed().isEmpty())
        errors << TtiObjectError{QStringLiteral("Kennzahl"), QStringLiteral("Bezeichnung mit Kennzahl: Es wurde keine Kennzahl angegeben.")};
    // Errors already in the list when the call starts also make the result false.
    return errors.isEmpty();
}

void TKennzahlBezeichnung::AssignPublishedProps(const TtiObject& source)
{
    TBezeichnung::AssignPublishedProps(source);
    // A source without code and flag leaves both unchanged.
    if (const auto* s = dynamic_cast<const TKennzahlBezeichnung*>(&source)) {
        SetKennzahl(s->FKennzahl);
        SetStatRel(s->FStatRel);
    }
}

QVariant TKennzahlBezeichnung::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Kennzahl"))
        return FKennzahl;
    if (PropIs(name, "StatRel"))
        return FStatRel;
    return TBezeichnung::GetPropValue(name);
}

} // namespace orvik

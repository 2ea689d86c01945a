/*
 * Keeps a school's master data together with its lists of school-form settings, attributes and
 * subjects. The setters pass through SetField, and AssignPublishedProps copies by way of them,
 * while AssignClassProps stores ids directly and lets the lists copy themselves. The
 * foreign-language list is derived from the subjects on demand and owns nothing.
 */
#include "datamodel/schule.h"

namespace orvik {

TSchule::TSchule()
    : FSchulformVorgaben(std::make_unique<TSchulformVorgabensListe>(this)),
      FAttribute(std::make_unique<TAttributTypenListe>(this)),
      FFaecher(std::make_unique<TFaecherListe>(this)),
      FFremdsprachenFaecher(std::make_unique<TFaecherListe>(this))
{
    // Its entries are the same objects that FFaecher holds; owning them here as well would delete
    // them twice.
    FFremdsprachenFaecher->SetOwnsObjects(false);
}

TFaecherListe& TSchule::FremdsprachenFaecher()
{
    // Filled once, on the first call in state posEmpty. Subjects chosen or dropped later do not
    // show up while the list stays posClean.
    if (FFremdsprachenFaecher->ObjectState() == posEmpty) {
        // Only a loaded subject list is used, so the subjects have to be read before the first
        // call.
        if (FFaecher->ObjectState() == posClean)
            for (int i = 0; i < FFaecher->Count(); ++i) {
                TFach* f = FFaecher->GetItems(i);
                if (f->Kategorie() == fkFremdsprache && f->Ausgewaehlt())
                    FFremdsprachenFaecher->Add(f);
            }
        FFremdsprachenFaecher->SetObjectState(posClean);
    }
    return *FFremdsprachenFaecher;
}

void TSchule::SetIdentNummer(const QString& v) { SetField(FIdentNummer, v); }
void TSchule::SetLand(const QString& v) { SetField(FLand, v); }
void TSchule::SetName(const QString& v) { SetField(FName, v); }
void TSchule::SetAdresse(const QString& v) { SetField(FAdresse, v); }
void TSchule::SetPLZ(int v) { SetField(FPLZ, v); }
void TSchule::SetOrt(const QString& v) { SetField(FOrt, v); }
void TSchule::SetTelefon(const QString& v) { SetField(FTelefon, v); }
void TSchule::SetFax(const QString& v) { SetField(FFax, v); }
void TSchule::SetEmail(const QString& v) { SetField(FEmail, v); }
void TSchule::SetHomepage(const QString& v) { SetField(FHomepage, v); }
void TSchule::SetBank(const QString& v) { SetField(FBank, v); }
void TSchule::SetAnzahlStandorte(int v) { SetField(FAnzahlStandorte, v); }
void TSchule::SetSchultraeger(const QString& v) { SetField(FSchultraeger, v); }
void TSchule::SetLogo(std::optional<TGrafik> logo) { SetField(FLogo, logo); }
void TSchule::SetSchulleiterID(const TtiOID& id) { SetField(FSchulleiterID, id); }
void TSchule::SetStandardLehrmittelausleiheID(const TtiOID& id) { SetField(FStandardLehrmittelausleiheID, id); }

bool TSchule::IsValid(TtiObjectErrors& errors) const
{
    // A name made up of spaces counts as missing; a deleted school needs none.
    if (!Deleted() && FName.trimmed().isEmpty())
        errors << TtiObjectError{QStringLiteral("Name"), QStringLiteral("Schule: Es wurde kein Name angegeben.")};
    // Attribute errors join the same collection. The result looks at the whole of it, so entries
    // already present on entry also make it false.
    FAttribute->IsValid(errors);
    return errors.isEmpty();
}

void TSchule::Children(std::vector<TtiObject*>& out) const
{
    // The foreign-language list is left out because its subjects are already reached through
    // FFaecher and would otherwise be visited twice.
    out.push_back(FSchulformVorgaben.get());
    out.push_back(FAttribute.get());
    out.push_back(FFaecher.get());
}

void TSchule::AssignPublishedProps(const TtiObject& source)
{
    // A source of another type is ignored without an error.
    const auto* s = dynamic_cast<const TSchule*>(&source);
    if (!s)
        return;
    SetIdentNummer(s->FIdentNummer);
    SetLand(s->FLand);
    SetName(s->FName);
    SetAdresse(s->FAdresse);
    SetPLZ(s->FPLZ);
    SetOrt(s->FOrt);
    SetTelefon(s->FTelefon);
    SetFax(s->FFax);
    SetEmail(s->FEmail);
    SetHomepage(s->FHomepage);
    SetBank(s->FBank);
    SetAnzahlStandorte(s->FAnzahlStandorte);
    SetSchultraeger(s->FSchultraeger);
}

void TSchule::AssignClassProps(const TtiObject& source)
{
    const auto* s = dynamic_cast<const TSchule*>(&source);
    if (!s)
        return;
    // Both ids are written directly, bypassing SetField, unlike the properties copied above.
    FSchulleiterID = s->FSchulleiterID;
    FStandardLehrmittelausleiheID = s->FStandardLehrmittelausleiheID;
    FAttribute->Assign(*s->FAttribute);
    FSchulformVorgaben->Assign(*s->FSchulformVorgaben);
    FFaecher->Assign(*s->FFaecher);
}

QVariant TSchule::GetPropValue(const QString& name) const
{
    // Just these five names are answered here; others, such as Telefon, are passed to the base
    // class.
    if (PropIs(name, "IdentNummer"))
        return FIdentNummer;
    if (PropIs(name, "Land"))
        return FLand;
    if (PropIs(name, "Name"))
        return FName;
    if (PropIs(name, "Ort"))
        return FOrt;
    if (PropIs(name, "PLZ"))
        return FPLZ;
    return TBaseObject::GetPropValue(name);
}

} // namespace orvik

/*
 * Holds the data of a school site and passes it on by copy and by property name. The setters all
 * go through SetField, and copying uses the same setters. A new field therefore needs its setter,
 * a line in AssignPublishedProps and a branch in GetPropValue, or copies and lookups by name will
 * miss it.
 */
#include "datamodel/standort.h"

namespace orvik {

void TStandort::SetNr(int v) { SetField(FNr, v); }
void TStandort::SetName(const QString& v) { SetField(FName, v); }
void TStandort::SetAdresse(const QString& v) { SetField(FAdresse, v); }
void TStandort::SetPLZ(int v) { SetField(FPLZ, v); }
void TStandort::SetOrt(const QString& v) { SetField(FOrt, v); }
void TStandort::SetTelefon(const QString& v) { SetField(FTelefon, v); }
void TStandort::SetFax(const QString& v) { SetField(FFax, v); }
void TStandort::SetEmail(const QString& v) { SetField(FEmail, v); }

bool TStandort::IsValid(TtiObjectErrors& errors) const
{
    // A name of blanks counts as missing; a deleted site needs none.
    if (!Deleted() && FName.trimmed().isEmpty())
        errors << TtiObjectError{QStringLiteral("Name"), QStringLiteral("Standort: Es wurde kein Name angegeben.")};
    return true;
}

TStandort* TStandort::Clone() const
{
    auto* c = new TStandort;
    c->Assign(*this);
    // Set last, so the copy ends up in the source's state whatever Assign did to it.
    c->SetObjectState(ObjectState());
    return c;
}

void TStandort::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const TStandort*>(&source)) {
        SetNr(s->FNr);
        SetName(s->FName);
        SetAdresse(s->FAdresse);
        SetPLZ(s->FPLZ);
        SetOrt(s->FOrt);
        SetTelefon(s->FTelefon);
        SetFax(s->FFax);
        SetEmail(s->FEmail);
    }
}

// Names not handled here go on to the base class.
QVariant TStandort::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Nr"))
        return FNr;
    if (PropIs(name, "Name"))
        return FName;
    if (PropIs(name, "Adresse"))
        return FAdresse;
    if (PropIs(name, "PLZ"))
        return FPLZ;
    if (PropIs(name, "Ort"))
        return FOrt;
    if (PropIs(name, "Telefon"))
        return FTelefon;
    if (PropIs(name, "Fax"))
        return FFax;
    if (PropIs(name, "Email"))
        return FEmail;
    return TBaseObject::GetPropValue(name);
}

} // namespace orvik

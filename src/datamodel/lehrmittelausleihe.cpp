/*
 * Copies, looks up and clones kinds of textbook loan. The copy writes the fields directly instead
 * of using the setters.
 */
#include "datamodel/lehrmittelausleihe.h"

namespace orvik {

void TLehrmittelausleihe::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* l = dynamic_cast<const TLehrmittelausleihe*>(&source)) {
        FBezeichnung = l->FBezeichnung;
        FProzent = l->FProzent;
        FLeihtAus = l->FLeihtAus;
    }
}

QVariant TLehrmittelausleihe::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Bezeichnung"))
        return FBezeichnung;
    if (PropIs(name, "Prozent"))
        return FProzent;
    if (PropIs(name, "LeihtAus"))
        return FLeihtAus;
    return TBaseObject::GetPropValue(name);
}

TLehrmittelausleihe* TLehrmittelausleihenListe::Find(int oid) const
{
    // Entries with a null id are skipped before the conversion, so they cannot match any number.
    for (int i = 0; i < Count(); ++i)
        if (!GetItems(i)->OID().IsNull() && GetItems(i)->OID().AsInteger() == oid)
            return GetItems(i);
    return nullptr;
}

TLehrmittelausleihenListe* TLehrmittelausleihenListe::Clone() const
{
    // The caller owns the returned list and has to delete it.
    auto* c = new TLehrmittelausleihenListe;
    c->Assign(*this);
    return c;
}

} // namespace orvik

/*
 * Holds the checked setters, validation, copying and named property access of a contact, plus the
 * conversion of bank details to an IBAN. The kind is not stored: it comes from the virtual Art(),
 * so choosing a kind means creating the right subclass through CreateForArt. Both IBAN conversions
 * work on the object that GetKolViSIBAN() hands out by reference.
 */
#include "datamodel/kontakt.h"

#include "datamodel/kolvisiban.h"
#include "datamodel/modelerrors.h"
#include "datamodel/person.h"

namespace orvik {

void TKontakt::SetAdresse(const QString& v) { SetField(FAdresse, v); }

void TKontakt::SetBerichtsstufe(int v)
{
    // The check comes before the store, so -1 or 10 raises and leaves the old value in place.
    if (v < 0 || v > 9)
        throw ERangeError(QStringLiteral("Die Berichtsstufe muss zwischen 0 und 9 liegen."));
    SetField(FBerichtsstufe, v);
}

void TKontakt::SetNurIntern(bool v) { SetField(FNurIntern, v); }

void TKontakt::SetHauptkontakt(bool v) { SetField(FHauptkontakt, v); }

// The direct owner is expected to be the contact list and its owner the person; a contact without
// a list, or a list under another type, gives null.
TPerson* TKontakt::Person() const { return Owner() ? dynamic_cast<TPerson*>(Owner()->Owner()) : nullptr; }

// The address only serves the error text: the new contact is returned without it, and the caller
// has to fill it and take ownership.
TKontakt* TKontakt::CreateForArt(int art, const QString& adresse)
{
    switch (art) {
    case kaTelefon:
        return new TTelefonKontakt;
    case kaEMail:
        return new TEMailKontakt;
    case kaBank:
        return new TBankKontakt;
    case kaFax:
        return new TFaxKontakt;
    default:
        throw EModelError(QStringLiteral("Unbekannte Kontaktart %1 für Kontakt %2").arg(art).arg(adresse));
    }
}

QString TKontakt::BankToIBAN() const
{
    if (Art() != kaBank)
        return {};
    TKolViSIBAN& iban = GetKolViSIBAN();
    // An address that already passes as an IBAN is refused before the scan, so only bank code and
    // account texts reach Autoscan. A failed scan gives an empty string.
    if (iban.CheckIBAN(FAdresse, false))
        throw ECantConvertIsIBAN(FAdresse + QStringLiteral(" ist bereits korrekte IBAN"));
    return iban.Autoscan(FAdresse, true) ? iban.IBAN() : QString();
}

QString TKontakt::BankToIBAN(const QString& blz, const QString& konto) const
{
    if (Art() != kaBank)
        return {};
    TKolViSIBAN& iban = GetKolViSIBAN();
    // Bank code and account must both be set before IBAN() is read; the stored address plays no
    // part here.
    iban.SetBLZ(blz);
    iban.SetKontonummer(konto);
    return iban.IBAN();
}

bool TKontakt::IsValid(TtiObjectErrors& errors) const
{
    // The list is not cleared, so the result compares sizes: with two errors from earlier checks
    // and none added here, the contact still counts as valid.
    const qsizetype before = errors.size();
    if (!Deleted() && IsEmpty())
        errors << TtiObjectError{QStringLiteral("Adresse"), QStringLiteral("Kontakt: Es wurden keine Kontaktinformationen angegeben.")};
    return errors.size() == before;
}

// The values pass through the setters, so the 0-9 check applies here too. The kind is not copied,
// because it belongs to the class of the target.
void TKontakt::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const TKontakt*>(&source)) {
        SetAdresse(s->FAdresse);
        SetBerichtsstufe(s->FBerichtsstufe);
        SetNurIntern(s->FNurIntern);
        SetHauptkontakt(s->FHauptkontakt);
    }
}

QVariant TKontakt::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Adresse"))
        return FAdresse;
    if (PropIs(name, "Art"))
        return int(Art());
    if (PropIs(name, "Berichtsstufe"))
        return FBerichtsstufe;
    if (PropIs(name, "NurIntern"))
        return FNurIntern;
    if (PropIs(name, "Hauptkontakt"))
        return FHauptkontakt;
    return TBaseObject::GetPropValue(name);
}

} // namespace orvik

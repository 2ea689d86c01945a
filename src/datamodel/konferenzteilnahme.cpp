/*
 * Models one person's membership of a board, with a role and a period, plus variants that also
 * remember a group and a subject. A membership owns its person and group objects outright, and
 * assigning one membership to another builds new copies, so two memberships never share them. The
 * subject is held only as an id and is looked up in the school's subjects when asked for. Each
 * class in the chain copies its own part in AssignClassProps after calling the one above it, and
 * the role and dates travel separately through AssignPublishedProps.
 */
#include "datamodel/konferenzteilnahme.h"

#include "datamodel/applicationdata.h"
#include "datamodel/faecherliste.h"
#include "datamodel/gruppe.h"
#include "datamodel/lehrer.h"
#include "datamodel/modelerrors.h"
#include "datamodel/personkopie.h"
#include "datamodel/schueler.h"
#include "datamodel/schule.h"

namespace orvik {

// Defined here and not in the header, because the header only forward declares TPerson and the
// unique_ptr needs the complete type to delete it.
TKonferenzteilnahme::TKonferenzteilnahme() = default;
TKonferenzteilnahme::~TKonferenzteilnahme() = default;

void TKonferenzteilnahme::SetPerson(TPerson* person)
{
    // Resetting to the pointer already held would delete the person and keep a dangling pointer,
    // so the same object is left alone.
    if (person != FPerson.get()) {
        FPerson.reset(person);
        if (person)
            person->SetOwner(this);
    }
    SetDirty(true);
}

void TKonferenzteilnahme::SetFunktion(int v)
{
    // Both ends are allowed: with efKeine as 4, 0 and 4 pass while -1 and 5 raise, before the
    // field is touched.
    if (v < 0 || v > int(efKeine))
        throw ERangeError(
            QStringLiteral("Der Wert %1 liegt außerhalb des gültigen Bereichs für die Funktion in einer Teilnehmerliste.").arg(v));
    SetField(FFunktion, TZuordnungsListenFunktion(v));
}

bool TKonferenzteilnahme::AktivAm(const QDateTime& jetzt) const
{
    // An invalid date means the period is open on that side, and both limits count as inside. With
    // Bis at 31 July 00:00 the membership is active at 00:00 and no longer at 00:01.
    if (FVon.isValid() && jetzt < FVon)
        return false;
    return !FBis.isValid() || jetzt <= FBis;
}

bool TKonferenzteilnahme::Equals(const TKonferenzteilnahme& other) const
{
    // Two memberships without a person count as having the same one; if just one side has a person
    // they differ.
    const bool gleichePerson = (!FPerson && !other.FPerson) || (FPerson && other.FPerson && FPerson->OID() == other.FPerson->OID());
    return gleichePerson && FFunktion == other.FFunktion && FVon == other.FVon && FBis == other.FBis;
}

QString TKonferenzteilnahme::GetCaption() const { return FPerson ? FPerson->Caption() : QString(); }

// The person is owned but not walked: it is read when first needed and
// never saved through the membership.
void TKonferenzteilnahme::Children(std::vector<TtiObject*>& out) const { Q_UNUSED(out); }

void TKonferenzteilnahme::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* k = dynamic_cast<const TKonferenzteilnahme*>(&source)) {
        FBis = k->FBis;
        FFunktion = k->FFunktion;
        FVon = k->FVon;
    }
}

void TKonferenzteilnahme::AssignClassProps(const TtiObject& source)
{
    const auto* k = dynamic_cast<const TKonferenzteilnahme*>(&source);
    if (!k)
        return;
    // Emptied first, so a source without a person leaves this membership without one too.
    FPerson.reset();
    if (k->FPerson) {
        FPerson.reset(PersonKopie(*k->FPerson));
        FPerson->SetOwner(this);
    }
}

TKonferenzteilnahmeMitGruppe::TKonferenzteilnahmeMitGruppe() = default;
TKonferenzteilnahmeMitGruppe::~TKonferenzteilnahmeMitGruppe() = default;

void TKonferenzteilnahmeMitGruppe::SetGruppeID(const TGruppe* gruppe)
{
    // Nothing passed keeps the group already held and does not mark the membership dirty;
    // SetGruppeIdWert with a null id is the way to clear it.
    if (!gruppe)
        return;
    auto kopie = std::make_unique<TGruppe>();
    kopie->Assign(*gruppe);
    // The id is set explicitly, so the copy stands for the same group however Assign treats ids.
    kopie->OID() = gruppe->OID();
    kopie->SetObjectState(posClean);
    FGruppe = std::move(kopie);
    SetDirty(true);
}

void TKonferenzteilnahmeMitGruppe::SetGruppeIdWert(const TtiOID& id)
{
    if (id.IsNull()) {
        FGruppe.reset();
        return;
    }
    // Unlike SetGruppeID this does not call SetDirty, so filling in a stored id does not count as
    // a change.
    FGruppe = std::make_unique<TGruppe>();
    FGruppe->OID() = id;
}

void TKonferenzteilnahmeMitGruppe::AssignClassProps(const TtiObject& source)
{
    TKonferenzteilnahme::AssignClassProps(source);
    if (const auto* k = dynamic_cast<const TKonferenzteilnahmeMitGruppe*>(&source)) {
        if (k->FGruppe) {
            FGruppe = std::make_unique<TGruppe>();
            FGruppe->Assign(*k->FGruppe);
            FGruppe->OID() = k->FGruppe->OID();
            // A group that is still posEmpty, such as one holding only its id, stays so in the
            // copy; any other state becomes posClean.
            FGruppe->SetObjectState(k->FGruppe->ObjectState() == posEmpty ? posEmpty : posClean);
        } else {
            FGruppe.reset();
        }
    }
}

TFach* TFachkonferenzteilnahme::Fach() const
{
    if (FFachId.IsNull())
        return nullptr;
    try {
        TSchule* s = ApplicationData().Schule();
        return s ? s->Faecher().Find(FFachId) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

// Without a subject an empty id is stored, for which Fach returns nothing.
void TFachkonferenzteilnahme::SetFach(const TFach* fach) { SetField(FFachId, fach ? fach->OID() : TtiOID()); }

bool TFachkonferenzteilnahme::Equals(const TKonferenzteilnahme& other) const
{
    // A membership of another kind fails the cast and is unequal, even with the same person, role
    // and period.
    const auto* f = dynamic_cast<const TFachkonferenzteilnahme*>(&other);
    return f && f->FFachId == FFachId && TKonferenzteilnahme::Equals(other);
}

void TFachkonferenzteilnahme::AssignClassProps(const TtiObject& source)
{
    TKonferenzteilnahmeMitGruppe::AssignClassProps(source);
    if (const auto* f = dynamic_cast<const TFachkonferenzteilnahme*>(&source))
        FFachId = f->FFachId;
}

} // namespace orvik

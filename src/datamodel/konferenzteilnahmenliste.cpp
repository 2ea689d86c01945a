/*
 * Keeps a person from being entered twice on a board and creates the memberships for each kind of
 * board. Every AddPerson goes through NeuMitPerson, which loads an empty list, gets an object from
 * NeueTeilnahme, fills it and hands it to Add. Add runs PruefeHinzufuegen, which relies on the
 * virtual Doppelt and DoppeltMeldung, so a list can narrow the rule or word its own message.
 * Memberships marked deleted stay in the list but no longer count as taking part. Finde and
 * NimmtTeil search only what is loaded, whereas the removing methods read an empty list first.
 */
#include "datamodel/konferenzteilnahmenliste.h"

#include "datamodel/fach.h"
#include "datamodel/jahrgangsdaten.h"
#include "datamodel/modelerrors.h"
#include "datamodel/person.h"
#include "datamodel/personkopie.h"

namespace orvik {

namespace {

// Compares ids and not pointers, since each membership holds its own copy of the person. A missing
// person on either side never matches.
bool gleichePerson(const TKonferenzteilnahme& k, const TPerson* person)
{
    return person && k.Person() && k.Person()->OID() == person->OID();
}

QString personName(const TKonferenzteilnahme& k) { return k.Person() ? k.Person()->Caption() : QString(); }

} // namespace

// Does not read the list, so before loading it finds nothing even for a person who is stored as a
// member.
TKonferenzteilnahme* TKonferenzteilnahmenListe::Finde(const TPerson* person) const
{
    for (int i = 0; i < Count(); ++i)
        if (!GetItems(i)->Deleted() && gleichePerson(*GetItems(i), person))
            return GetItems(i);
    return nullptr;
}

void TKonferenzteilnahmenListe::RemovePerson(const TPerson* person)
{
    // Without loading first, stored memberships would be missed and nothing would be marked. A
    // list that really has no entries is read again at each call.
    if (IsEmpty())
        Read();
    for (int i = 0; i < Count(); ++i)
        if (gleichePerson(*GetItems(i), person))
            GetItems(i)->SetDeleted(true);
}

bool TKonferenzteilnahmenListe::Doppelt(const TKonferenzteilnahme& vorhanden, const TKonferenzteilnahme& neu) const
{
    // A deleted membership does not block, so a person who was removed can be added again before
    // the list is saved.
    return !vorhanden.Deleted() && gleichePerson(vorhanden, neu.Person());
}

void TKonferenzteilnahmenListe::PruefeHinzufuegen(const TKonferenzteilnahme& item) const
{
    // A membership without a person is accepted unchecked. The item itself is skipped, so one that
    // is already in the list can be checked without clashing with itself.
    if (item.Person())
        for (int i = 0; i < Count(); ++i)
            if (GetItems(i) != &item && Doppelt(*GetItems(i), item))
                throw EPersonBereitsInKonferenz(DoppeltMeldung(item), personName(item));
}

// The check comes before the insertion, so a refused membership leaves the list unchanged and
// still belongs to the caller.
int TKonferenzteilnahmenListe::Add(TKonferenzteilnahme* item)
{
    if (item)
        PruefeHinzufuegen(*item);
    return TTypedList<TKonferenzteilnahme, TBaseObjectList>::Add(item);
}

template <class F>
TKonferenzteilnahme* TKonferenzteilnahmenListe::NeuMitPerson(const TPerson& person, F fuellen)
{
    // The stored members must be present before Add, or the duplicate check would compare against
    // an empty list.
    if (IsEmpty())
        Read();
    std::unique_ptr<TKonferenzteilnahme> neu(NeueTeilnahme());
    TPerson* kopie = PersonKopie(person);
    // The copy only mirrors an existing person, so it is marked as unchanged; the new row is the
    // membership, which gets posCreate below.
    kopie->SetObjectState(posClean);
    neu->SetPerson(kopie);
    neu->SetObjectState(posCreate);
    // Filling must come before Add, because the subject conference's Doppelt needs the subject id
    // that is set here.
    fuellen(*neu);
    // The unique_ptr keeps ownership until Add has returned, so a refusal by exception frees the
    // membership; only after that is it released to the list.
    Add(neu.get());
    return neu.release();
}

// --- subject conference ------------------------------------------------------

TKonferenzteilnahme* TFachkonferenzteilnahmenListe::NeueTeilnahme() { return TBaseObject::CreateNew<TFachkonferenzteilnahme>(this); }
TtiObject* TFachkonferenzteilnahmenListe::CreateItem() const { return new TFachkonferenzteilnahme; }

// One list holds the conferences of several subjects, so a person is refused only for the same
// subject. A member for subject 1 can be added for subject 2, but not for subject 1 again. Both
// subjects must be found in the school's list; if either is not, the new entry is not treated as a
// duplicate.
bool TFachkonferenzteilnahmenListe::Doppelt(const TKonferenzteilnahme& vorhanden, const TKonferenzteilnahme& neu) const
{
    if (!TKonferenzteilnahmenListe::Doppelt(vorhanden, neu))
        return false;
    const TFach* a = static_cast<const TFachkonferenzteilnahme&>(vorhanden).Fach();
    const TFach* b = static_cast<const TFachkonferenzteilnahme&>(neu).Fach();
    return a && b && a->OID() == b->OID();
}

QString TFachkonferenzteilnahmenListe::DoppeltMeldung(const TKonferenzteilnahme& neu) const
{
    // The subject may not be found, in which case the message shows an empty name.
    const TFach* f = static_cast<const TFachkonferenzteilnahme&>(neu).Fach();
    return QStringLiteral("Die Person \"%1\" kann der Konferenz für das Fach \"%2\" nicht hinzugefügt werden, weil sie bereits daran teilnimmt.")
        .arg(personName(neu), f ? f->Bezeichnung() : QString());
}

TFachkonferenzteilnahme* TFachkonferenzteilnahmenListe::AddPerson(const TPerson& person, const TFachRef& fach, const TGruppe* gruppe)
{
    // The cast holds because NeueTeilnahme of this list creates a TFachkonferenzteilnahme. A null
    // group is allowed and leaves the membership without one.
    return static_cast<TFachkonferenzteilnahme*>(NeuMitPerson(person, [&](TKonferenzteilnahme& k) {
        auto& f = static_cast<TFachkonferenzteilnahme&>(k);
        f.SetFachId(fach.FachId());
        f.SetGruppeID(gruppe);
    }));
}

bool TFachkonferenzteilnahmenListe::NimmtTeil(const TPerson* person, const TFach* fach) const
{
    for (int i = 0; i < Count(); ++i) {
        const auto* f = static_cast<const TFachkonferenzteilnahme*>(GetItems(i));
        // Compares the stored subject ids directly, so unlike Doppelt this works without the
        // school's subjects being available. No subject gives false.
        if (!f->Deleted() && gleichePerson(*f, person) && fach && f->FachId() == fach->OID())
            return true;
    }
    return false;
}

bool TFachkonferenzteilnahmenListe::ExistiertUndNimmtNichtTeil(const TPerson* person, const TFach* fach) const
{
    // False for no subject or one without a conference, so false does not prove that the person
    // takes part. For a null person and a subject with a conference it is true.
    return fach && fach->Fachkonferenz() && !NimmtTeil(person, fach);
}

// Marks only the memberships for this subject; the inherited overload with just a person marks
// those for all subjects.
void TFachkonferenzteilnahmenListe::RemovePerson(const TPerson* person, const TFachRef& fach)
{
    if (IsEmpty())
        Read();
    for (int i = 0; i < Count(); ++i) {
        auto* f = static_cast<TFachkonferenzteilnahme*>(GetItems(i));
        if (gleichePerson(*f, person) && f->FachId() == fach.FachId())
            f->SetDeleted(true);
    }
}

// --- general conference, school board, class conference ----------------------

TKonferenzteilnahme* TGesamtkonferenzTeilnahmenListe::NeueTeilnahme() { return TBaseObject::CreateNew<TGesamtkonferenzTeilnahme>(this); }
TtiObject* TGesamtkonferenzTeilnahmenListe::CreateItem() const { return new TGesamtkonferenzTeilnahme; }

QString TGesamtkonferenzTeilnahmenListe::DoppeltMeldung(const TKonferenzteilnahme& neu) const
{
    return QStringLiteral("Die Person \"%1\" kann der Gesamtkonferenz nicht hinzugefügt werden, weil sie bereits daran teilnimmt.")
        .arg(personName(neu));
}

TGesamtkonferenzTeilnahme* TGesamtkonferenzTeilnahmenListe::AddPerson(const TPerson& person, const TGruppe* gruppe)
{
    // The group is set before the duplicate check but plays no part in it: a person who came
    // through one group is refused when added again through another.
    return static_cast<TGesamtkonferenzTeilnahme*>(
        NeuMitPerson(person, [&](TKonferenzteilnahme& k) { static_cast<TGesamtkonferenzTeilnahme&>(k).SetGruppeID(gruppe); }));
}

TKonferenzteilnahme* TSchulvorstandTeilnahmenListe::NeueTeilnahme() { return TBaseObject::CreateNew<TSchulvorstandTeilnahme>(this); }
TtiObject* TSchulvorstandTeilnahmenListe::CreateItem() const { return new TSchulvorstandTeilnahme; }

QString TSchulvorstandTeilnahmenListe::DoppeltMeldung(const TKonferenzteilnahme& neu) const
{
    return QStringLiteral("Die Person \"%1\" kann dem Schulvorstand nicht hinzugefügt werden, weil sie bereits daran teilnimmt.")
        .arg(personName(neu));
}

TSchulvorstandTeilnahme* TSchulvorstandTeilnahmenListe::AddPerson(const TPerson& person, const TGruppe* gruppe)
{
    return static_cast<TSchulvorstandTeilnahme*>(
        NeuMitPerson(person, [&](TKonferenzteilnahme& k) { static_cast<TSchulvorstandTeilnahme&>(k).SetGruppeID(gruppe); }));
}

TKonferenzteilnahme* TKlassenkonferenzTeilnahmenListe::NeueTeilnahme() { return TBaseObject::CreateNew<TKlassenkonferenzTeilnahme>(this); }
TtiObject* TKlassenkonferenzTeilnahmenListe::CreateItem() const { return new TKlassenkonferenzTeilnahme; }

QString TKlassenkonferenzTeilnahmenListe::DoppeltMeldung(const TKonferenzteilnahme& neu) const
{
    return QStringLiteral("Die Person \"%1\" kann der Klassenkonferenz nicht hinzugefügt werden, weil sie bereits daran teilnimmt.")
        .arg(personName(neu));
}

TKlassenkonferenzTeilnahme* TKlassenkonferenzTeilnahmenListe::AddPerson(const TPerson& person)
{
    // Class conference memberships carry no group, so there is nothing further to fill in.
    return static_cast<TKlassenkonferenzTeilnahme*>(NeuMitPerson(person, [](TKonferenzteilnahme&) {}));
}

void TKlassenkonferenzTeilnahmenListe::RemovePerson(const TPerson* person, const TJahrgangsdaten* jgdQuelle)
{
    // Without a record this is the ordinary removal, which marks the memberships deleted; with one
    // they are not marked.
    if (!jgdQuelle) {
        RemovePerson(person);
        return;
    }
    if (IsEmpty())
        Read();
    for (int i = 0; i < Count(); ++i)
        if (gleichePerson(*GetItems(i), person))
            GetItems(i)->SetVon(jgdQuelle->EndDatum());
}

} // namespace orvik

/*
 * Declares light summaries of board memberships, seen from a person or from a subject, and two
 * objects that gather a person's seats for one group. A summary carries display texts and shares
 * its id with the membership row, which is how the Finde callbacks recognise the full object. The
 * person's kinds share their name fields and the finde template, and each callback fixes the class
 * to look for. The gathering objects start with no seats and an empty subject list, to be filled
 * from outside.
 */
#pragma once

#include "datamodel/baseobject.h"
#include "datamodel/baseobjectlist.h"
#include "datamodel/elternschaft.h"
#include "datamodel/fachref.h"

namespace orvik {

// A forward declaration is enough for the pointer held below, but the destructor must then be
// defined where the class is complete.
class TGruppe;

// A summary of one membership row of a person (read only; marked for
// deletion it deletes the row).
class TPersonKonferenzteilnahmeRef : public TBaseObject {
    ORVIK_MODEL_CLASS(TPersonKonferenzteilnahmeRef, TBaseObject)
public:
    using TBaseObject::TBaseObject;
    // Plain public fields, so writing them does not go through SetField and has no side effect on
    // the object's state.
    QString ZugehoerigkeitsEbeneBezeichnung;
    QString Vornamen;
    QString Nachname;
    QString Rufname;

protected:
    // Find callback: a membership of class T with this reference's id.
    template <class T>
    void finde(const TtiObject* object, bool& found) const
    {
        // Assigned on every call, so a mismatch or a null object sets found to false. The class is
        // tested as well as the id, so an object of another kind with an equal id is not taken for
        // the membership.
        found = dynamic_cast<const T*>(object) && object->OID() == OID();
    }
};

// The one person summary with a field of its own, as a person can sit in the conferences of
// several subjects and the rows must be told apart.
class TPersonFachkonferenzteilnahmeRef : public TPersonKonferenzteilnahmeRef {
    ORVIK_MODEL_CLASS(TPersonFachkonferenzteilnahmeRef, TPersonKonferenzteilnahmeRef)
public:
    using TPersonKonferenzteilnahmeRef::TPersonKonferenzteilnahmeRef;
    QString FachBezeichnung;
    void FindeFachkonferenzteilnahme(const TtiObject* object, bool& found) const;
};

class TPersonGesamtkonferenzteilnahmeRef : public TPersonKonferenzteilnahmeRef {
    ORVIK_MODEL_CLASS(TPersonGesamtkonferenzteilnahmeRef, TPersonKonferenzteilnahmeRef)
public:
    using TPersonKonferenzteilnahmeRef::TPersonKonferenzteilnahmeRef;
    // Matches only TGesamtkonferenzTeilnahme objects; a school board membership is rejected even
    // though both classes derive from the same base.
    void FindeGesamtkonferenzTeilnahme(const TtiObject* object, bool& found) const;
};

class TPersonSchulvorstandteilnahmeRef : public TPersonKonferenzteilnahmeRef {
    ORVIK_MODEL_CLASS(TPersonSchulvorstandteilnahmeRef, TPersonKonferenzteilnahmeRef)
public:
    using TPersonKonferenzteilnahmeRef::TPersonKonferenzteilnahmeRef;
    void FindeSchulvorstandTeilnahme(const TtiObject* object, bool& found) const;
};

class TPersonKlassenkonferenzteilnahmeRef : public TPersonKonferenzteilnahmeRef {
    ORVIK_MODEL_CLASS(TPersonKlassenkonferenzteilnahmeRef, TPersonKonferenzteilnahmeRef)
public:
    using TPersonKonferenzteilnahmeRef::TPersonKonferenzteilnahmeRef;
    void FindeKlassenkonferenzTeilnahme(const TtiObject* object, bool& found) const;
};

// A subject's summary of one of its conference memberships.
class TFachFachkonferenzteilnahmeRef : public TBaseObject {
    // Derives straight from TBaseObject, so the person's names are declared again here and finde
    // is not available.
    ORVIK_MODEL_CLASS(TFachFachkonferenzteilnahmeRef, TBaseObject)
public:
    using TBaseObject::TBaseObject;
    // Together with the school year this places the membership, since the subject itself is
    // already known from the object holding the summary.
    QString Schulgliederung;
    QString Schuljahr;
    QString Rufname;
    QString Vornamen;
    QString Nachname;
    void FindeFachkonferenzteilnahme(const TtiObject* object, bool& found) const;
};

// This and the four list classes below add no behaviour; they only fix the element type, so that
// each summary kind has its own list class.
class TPersonFachkonferenzteilnahmeRefListe : public TTypedList<TPersonFachkonferenzteilnahmeRef, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TPersonFachkonferenzteilnahmeRefListe, TBaseObjectList)
public:
    using TTypedList<TPersonFachkonferenzteilnahmeRef, TBaseObjectList>::TTypedList;
};
class TPersonGesamtkonferenzteilnahmeRefListe : public TTypedList<TPersonGesamtkonferenzteilnahmeRef, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TPersonGesamtkonferenzteilnahmeRefListe, TBaseObjectList)
public:
    using TTypedList<TPersonGesamtkonferenzteilnahmeRef, TBaseObjectList>::TTypedList;
};
class TPersonSchulvorstandteilnahmeRefListe : public TTypedList<TPersonSchulvorstandteilnahmeRef, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TPersonSchulvorstandteilnahmeRefListe, TBaseObjectList)
public:
    using TTypedList<TPersonSchulvorstandteilnahmeRef, TBaseObjectList>::TTypedList;
};
class TPersonKlassenkonferenzteilnahmeRefListe : public TTypedList<TPersonKlassenkonferenzteilnahmeRef, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TPersonKlassenkonferenzteilnahmeRefListe, TBaseObjectList)
public:
    using TTypedList<TPersonKlassenkonferenzteilnahmeRef, TBaseObjectList>::TTypedList;
};
class TFachFachkonferenzteilnahmeRefListe : public TTypedList<TFachFachkonferenzteilnahmeRef, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TFachFachkonferenzteilnahmeRefListe, TBaseObjectList)
public:
    using TTypedList<TFachFachkonferenzteilnahmeRef, TBaseObjectList>::TTypedList;
};

// In which boards a pupil sits for a group (not stored).
class TSchuelerKonferenzteilnahmen : public TBaseObject {
    ORVIK_MODEL_CLASS(TSchuelerKonferenzteilnahmen, TBaseObject)
public:
    // Makes the group object with the id and reads it at once.
    TSchuelerKonferenzteilnahmen(const TtiOID& personId, const TtiOID& gruppeId);
    // Defined in the source file, where TGruppe is complete, as the unique_ptr must be able to
    // delete it.
    ~TSchuelerKonferenzteilnahmen() override;
    // Plain yes or no for each board: no role is kept for a pupil, in contrast to the guardian's
    // object below.
    bool Klassenkonferenz = false;
    bool Gesamtkonferenz = false;
    bool Schulvorstand = false;
    // Gives out the owned list itself, not a copy, so changes by the caller stay, and the
    // reference ends with this object. The list is made in the constructor and not replaced by the
    // code here, so it can be dereferenced without a check.
    TFachRefListe& Fachkonferenz() const { return *FFachkonferenz; }
    TtiOID PersonId;
    // Remains owned here; callers must not delete it or keep it beyond this object.
    TGruppe* Gruppe() const { return FGruppe.get(); }

private:
    std::unique_ptr<TFachRefListe> FFachkonferenz;
    std::unique_ptr<TGruppe> FGruppe;
};

// In which boards, with which role, a guardian sits for a group.
class TVerantwortlicheKonferenzteilnahmen : public TBaseObject {
    ORVIK_MODEL_CLASS(TVerantwortlicheKonferenzteilnahmen, TBaseObject)
public:
    TVerantwortlicheKonferenzteilnahmen(const TtiOID& personId, const TtiOID& gruppeId);
    ~TVerantwortlicheKonferenzteilnahmen() override;
    // The role also says whether there is a seat: efKeine, the starting value, stands for not
    // being on the board.
    TZuordnungsListenFunktion Klassenelternschaft = efKeine;
    TZuordnungsListenFunktion Klassenkonferenz = efKeine;
    TZuordnungsListenFunktion Gesamtkonferenz = efKeine;
    TZuordnungsListenFunktion Schulelternschaft = efKeine;
    TZuordnungsListenFunktion Schulvorstand = efKeine;
    // Holds subjects only, so for these conferences no role can be read from here.
    TFachRefListe& Fachkonferenz() const { return *FFachkonferenz; }
    // For these three councils only the seat itself is recorded, without a role.
    bool Kreiselternrat = false;
    bool Stadtelternrat = false;
    bool Landeselternrat = false;
    TtiOID PersonId;
    // Only the id is kept, so a caller who needs the group's data has to load it.
    TtiOID GruppeId;

private:
    std::unique_ptr<TFachRefListe> FFachkonferenz;
};

} // namespace orvik

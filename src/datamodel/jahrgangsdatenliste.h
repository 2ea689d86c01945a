#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/jahrgangsdaten.h"

namespace orvik {

class TJahrgangsdatenListe : public TBaseObjectList {
    ORVIK_MODEL_CLASS(TJahrgangsdatenListe, TBaseObjectList)
public:
    using TBaseObjectList::TBaseObjectList;
    TJahrgangsdaten* GetItems(int index) const { return static_cast<TJahrgangsdaten*>(GetItem(index)); }
    TJahrgangsdaten* Find(const TtiOID& oid) const { return static_cast<TJahrgangsdaten*>(TBaseObjectList::Find(oid)); }
};

// A pupil's history, ordered by end date, the open record last.
class TSchuelerJahrgangsdatenListe : public TTypedList<TSchuelerJahrgangsdaten, TJahrgangsdatenListe> {
    ORVIK_MODEL_CLASS(TSchuelerJahrgangsdatenListe, TJahrgangsdatenListe)
public:
    using TTypedList<TSchuelerJahrgangsdaten, TJahrgangsdatenListe>::TTypedList;
    // The last record not deleted and its position; nothing and -1 without one.
    TSchuelerJahrgangsdaten* GetLast(int& index) const;
    TSchuelerJahrgangsdaten* GetLast() const;
    // The same among the records without a group.
    TSchuelerJahrgangsdaten* GetLastExternal(int& index) const;
    TSchuelerJahrgangsdaten* GetLastExternal() const;
};

// The records of a group's pupils.
class TAktiveJahrgangsdatenListe : public TTypedList<TAktiveJahrgangsdaten, TJahrgangsdatenListe> {
    ORVIK_MODEL_CLASS(TAktiveJahrgangsdatenListe, TJahrgangsdatenListe)
public:
    using TTypedList<TAktiveJahrgangsdaten, TJahrgangsdatenListe>::TTypedList;
    using TTypedList<TAktiveJahrgangsdaten, TJahrgangsdatenListe>::Add;
    // Adds; with vorgabenDurchsetzen the group's presets are applied to it.
    virtual int Add(TAktiveJahrgangsdaten* jgd, bool vorgabenDurchsetzen);
    // A preset not deleted, applied to every record.
    void FachvorgabeDurchsetzen(const TFachVorgabe& vorgabe);
    // Whether any enrolment carries an assessment (reads what is unread).
    bool BewertungenVorhanden();
    TGruppe* Gruppe() const;

    TKlassenverbandArt Klassenverbandart = kvaUnbekannt;
};

// Office entries of a group or division.
class TJGDListe : public TAktiveJahrgangsdatenListe {
    ORVIK_MODEL_CLASS(TJGDListe, TAktiveJahrgangsdatenListe)
public:
    using TAktiveJahrgangsdatenListe::TAktiveJahrgangsdatenListe;
    using TAktiveJahrgangsdatenListe::Add;
    int Add(TAktiveJahrgangsdaten* jgd, bool) override { return TAktiveJahrgangsdatenListe::Add(jgd); }
    TJGD* GetItems(int index) const { return static_cast<TJGD*>(GetItem(index)); }
    TtiObject* CreateItem() const override { return new TJGD; }
    // Normal records of the level not deleted.
    int GetCountOfJahrgangsstufe(int jahrgangsstufe) const;
    // One representative per 20 pupils, and one more.
    int GetAnzahlVertreterSek2Max(int jahrgangsstufe) const { return GetCountOfJahrgangsstufe(jahrgangsstufe) / 20 + 1; }
    int GetAnzahlVertreterSek2(int jahrgangsstufe) const;
    // At least one entry, and each deleted or not normal.
    bool SindAlleAbgegangen() const;
};

class TJGDSListeForKlassensprecher : public TJGDListe {
    ORVIK_MODEL_CLASS(TJGDSListeForKlassensprecher, TJGDListe)
public:
    using TJGDListe::TJGDListe;
};

class TJGDSListeForFunktionen : public TJGDListe {
    ORVIK_MODEL_CLASS(TJGDSListeForFunktionen, TJGDListe)
public:
    using TJGDListe::TJGDListe;
};

// Reads the unread year-data lists of the pupils below the root (a list of
// pupils already read), with their enrolments and special needs, each kind
// for all pupils at once (IN lists) instead of one statement per list.
void JahrgangsdatenVorladen(TtiObject& wurzel);

} // namespace orvik

#pragma once

#include "datamodel/baseobject.h"
#include "datamodel/baseobjectlist.h"
#include "datamodel/elternschaft.h"

#include <memory>

namespace orvik {

class TFach;
class TGruppe;
class TPerson;

// A person's membership in a board of a division or group: the person
// (owned), the role and the period.
class TKonferenzteilnahme : public TBaseObject {
    ORVIK_MODEL_CLASS(TKonferenzteilnahme, TBaseObject)
public:
    TKonferenzteilnahme();
    ~TKonferenzteilnahme() override;

    TPerson* Person() const { return FPerson.get(); }
    // Takes the person over as its own.
    virtual void SetPerson(TPerson* person);
    QDateTime Bis() const { return FBis; }
    void SetBis(const QDateTime& v) { SetField(FBis, v); }
    QDateTime Von() const { return FVon; }
    void SetVon(const QDateTime& v) { SetField(FVon, v); }
    TZuordnungsListenFunktion Funktion() const { return FFunktion; }
    // Above 4 raises ERangeError.
    void SetFunktion(int v);
    // The division or group that holds the list.
    virtual TtiObject* GetZuordnungsEbene() const { return Owner() ? Owner()->Owner() : nullptr; }
    TtiObject* ZuordnungsEbene() const { return GetZuordnungsEbene(); }
    bool Aktiv() const { return AktivAm(QDateTime::currentDateTime()); }
    bool AktivAm(const QDateTime& jetzt) const;
    // Same person (by id), role and period.
    virtual bool Equals(const TKonferenzteilnahme& other) const;

    QString GetCaption() const override;
    void Children(std::vector<TtiObject*>& out) const override;
    void AssignPublishedProps(const TtiObject& source) override;
    void AssignClassProps(const TtiObject& source) override;

private:
    std::unique_ptr<TPerson> FPerson;
    QDateTime FBis;
    TZuordnungsListenFunktion FFunktion = efTeilnehmer;
    QDateTime FVon;
};

// A membership of a division's board that remembers the group the person
// came through (only the group's id is stored).
class TKonferenzteilnahmeMitGruppe : public TKonferenzteilnahme {
    ORVIK_MODEL_CLASS(TKonferenzteilnahmeMitGruppe, TKonferenzteilnahme)
public:
    TKonferenzteilnahmeMitGruppe();
    ~TKonferenzteilnahmeMitGruppe() override;
    TGruppe* GruppeID() const { return FGruppe.get(); }
    // A copy of the group; nothing changes nothing.
    void SetGruppeID(const TGruppe* gruppe);
    // The group object with only its id (the readers).
    void SetGruppeIdWert(const TtiOID& id);
    void AssignClassProps(const TtiObject& source) override;

private:
    std::unique_ptr<TGruppe> FGruppe;
};

class TFachkonferenzteilnahme : public TKonferenzteilnahmeMitGruppe {
    ORVIK_MODEL_CLASS(TFachkonferenzteilnahme, TKonferenzteilnahmeMitGruppe)
public:
    using TKonferenzteilnahmeMitGruppe::TKonferenzteilnahmeMitGruppe;
    // In the school's subjects; nothing on any error.
    TFach* Fach() const;
    void SetFach(const TFach* fach);
    const TtiOID& FachId() const { return FFachId; }
    void SetFachId(const TtiOID& id) { FFachId = id; }
    bool Equals(const TKonferenzteilnahme& other) const override;
    void AssignClassProps(const TtiObject& source) override;

private:
    TtiOID FFachId;
};

class TGesamtkonferenzTeilnahme : public TKonferenzteilnahmeMitGruppe {
    ORVIK_MODEL_CLASS(TGesamtkonferenzTeilnahme, TKonferenzteilnahmeMitGruppe)
public:
    using TKonferenzteilnahmeMitGruppe::TKonferenzteilnahmeMitGruppe;
};

class TSchulvorstandTeilnahme : public TKonferenzteilnahmeMitGruppe {
    ORVIK_MODEL_CLASS(TSchulvorstandTeilnahme, TKonferenzteilnahmeMitGruppe)
public:
    using TKonferenzteilnahmeMitGruppe::TKonferenzteilnahmeMitGruppe;
};

class TKlassenkonferenzTeilnahme : public TKonferenzteilnahme {
    ORVIK_MODEL_CLASS(TKlassenkonferenzTeilnahme, TKonferenzteilnahme)
public:
    using TKonferenzteilnahme::TKonferenzteilnahme;
};

} // namespace orvik

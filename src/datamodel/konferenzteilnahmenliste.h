#pragma once

#include "datamodel/fachref.h"
#include "datamodel/konferenzteilnahme.h"

namespace orvik {

class TAktiveJahrgangsdaten;
class TJahrgangsdaten;

// The memberships of one board; a person takes part once.
class TKonferenzteilnahmenListe : public TTypedList<TKonferenzteilnahme, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TKonferenzteilnahmenListe, TBaseObjectList)
public:
    using TTypedList<TKonferenzteilnahme, TBaseObjectList>::TTypedList;

    virtual TtiObject* GetZuordnungsEbene() const { return Owner(); }
    TtiObject* ZuordnungsEbene() const { return GetZuordnungsEbene(); }
    // The first membership of the person not deleted; nothing for nothing.
    TKonferenzteilnahme* Finde(const TPerson* person) const;
    bool NimmtTeil(const TPerson* person) const { return Finde(person) != nullptr; }
    // Reads the list when empty and marks the person's memberships deleted.
    virtual void RemovePerson(const TPerson* person);
    // Raises EPersonBereitsInKonferenz for a person taking part already.
    virtual int Add(TKonferenzteilnahme* item);
    // The same check without adding.
    void PruefeHinzufuegen(const TKonferenzteilnahme& item) const;
    // A new membership of the kind (posCreate).
    virtual TKonferenzteilnahme* NeueTeilnahme() = 0;

protected:
    // Whether the existing membership refuses the new one.
    virtual bool Doppelt(const TKonferenzteilnahme& vorhanden, const TKonferenzteilnahme& neu) const;
    virtual QString DoppeltMeldung(const TKonferenzteilnahme& neu) const = 0;
    // Reads when empty, makes a membership with a clean copy of the person,
    // lets the caller fill it, adds it; frees it on any error.
    template <class F>
    TKonferenzteilnahme* NeuMitPerson(const TPerson& person, F fuellen);
};

class TFachkonferenzteilnahmenListe : public TKonferenzteilnahmenListe {
    ORVIK_MODEL_CLASS(TFachkonferenzteilnahmenListe, TKonferenzteilnahmenListe)
public:
    using TKonferenzteilnahmenListe::TKonferenzteilnahmenListe;
    using TKonferenzteilnahmenListe::NimmtTeil;
    using TKonferenzteilnahmenListe::RemovePerson;
    TKonferenzteilnahme* NeueTeilnahme() override;
    TtiObject* CreateItem() const override;
    TFachkonferenzteilnahme* AddPerson(const TPerson& person, const TFachRef& fach, const TGruppe* gruppe);
    bool NimmtTeil(const TPerson* person, const TFach* fach) const;
    // The subject has a conference and the person is not in it.
    bool ExistiertUndNimmtNichtTeil(const TPerson* person, const TFach* fach) const;
    void RemovePerson(const TPerson* person, const TFachRef& fach);

protected:
    bool Doppelt(const TKonferenzteilnahme& vorhanden, const TKonferenzteilnahme& neu) const override;
    QString DoppeltMeldung(const TKonferenzteilnahme& neu) const override;
};

class TGesamtkonferenzTeilnahmenListe : public TKonferenzteilnahmenListe {
    ORVIK_MODEL_CLASS(TGesamtkonferenzTeilnahmenListe, TKonferenzteilnahmenListe)
public:
    using TKonferenzteilnahmenListe::TKonferenzteilnahmenListe;
    TKonferenzteilnahme* NeueTeilnahme() override;
    TtiObject* CreateItem() const override;
    TGesamtkonferenzTeilnahme* AddPerson(const TPerson& person, const TGruppe* gruppe);

protected:
    QString DoppeltMeldung(const TKonferenzteilnahme& neu) const override;
};

class TSchulvorstandTeilnahmenListe : public TKonferenzteilnahmenListe {
    ORVIK_MODEL_CLASS(TSchulvorstandTeilnahmenListe, TKonferenzteilnahmenListe)
public:
    using TKonferenzteilnahmenListe::TKonferenzteilnahmenListe;
    TKonferenzteilnahme* NeueTeilnahme() override;
    TtiObject* CreateItem() const override;
    TSchulvorstandTeilnahme* AddPerson(const TPerson& person, const TGruppe* gruppe);

protected:
    QString DoppeltMeldung(const TKonferenzteilnahme& neu) const override;
};

class TKlassenkonferenzTeilnahmenListe : public TKonferenzteilnahmenListe {
    ORVIK_MODEL_CLASS(TKlassenkonferenzTeilnahmenListe, TKonferenzteilnahmenListe)
public:
    using TKonferenzteilnahmenListe::TKonferenzteilnahmenListe;
    using TKonferenzteilnahmenListe::RemovePerson;
    TKonferenzteilnahme* NeueTeilnahme() override;
    TtiObject* CreateItem() const override;
    TKlassenkonferenzTeilnahme* AddPerson(const TPerson& person);
    // With a record: Von of the person's memberships becomes its end date.
    void RemovePerson(const TPerson* person, const TJahrgangsdaten* jgdQuelle);

protected:
    QString DoppeltMeldung(const TKonferenzteilnahme& neu) const override;
};

} // namespace orvik

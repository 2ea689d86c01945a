#pragma once

#include "datamodel/baseobject.h"
#include "datamodel/klassenverbandart.h"
#include "datamodel/schulelternschaftenliste.h"
#include "domain/enumset.h"

#include <QSet>
#include <QStringList>

namespace orvik {

class TFachkonferenzteilnahmenListe;
class TKonferenzteilnahmenListe;
class TGesamtkonferenzTeilnahmenListe;
class TGruppe;
class TJGDSListeForFunktionen;
class TSchulvorstandTeilnahmenListe;
class TGruppenListe;
class TKurs;
class TKurseListe;
class TSchulform;
class TSchuljahr;

// A division: one school form taught in one school year (the parent).
enum TSchulgliederungKopieOption { skoKurse, skoElternschaften, skoFachkonferenz, skoGesamtkonferenz, skoSchulvorstand };
using TSchulgliederungKopieOptionen = EnumSet<TSchulgliederungKopieOption>;

class TSchulgliederung : public TBaseObject {
    ORVIK_MODEL_CLASS(TSchulgliederung, TBaseObject)
public:
    TSchulgliederung();
    explicit TSchulgliederung(TtiObject* owner);
    ~TSchulgliederung() override;

    const TtiOID& SchulformId() const { return FSchulformId; }
    void SetSchulformId(const TtiOID& id) { FSchulformId = id; }
    // In the context's school forms.
    TSchulform* Schulform() const;
    void SetSchulform(const TSchulform* schulform);
    // The parent school year, or nothing.
    TSchuljahr* Schuljahr() const;
    // The school year's designation, empty without one.
    QString Bezeichnung() const;
    TKlassenverbandArt SGKlassenverbandart() const { return FSGKlassenverbandart; }
    void SetSGKlassenverbandart(TKlassenverbandArt v) { FSGKlassenverbandart = v; }

    // The school form's code is one of the upper-level ones.
    bool IstSEK2() const;
    // The presets of the school for the division's school form.
    bool StellvertreterInSchuelerRat() const;
    bool StellvertreterInSchulElternRat() const;
    // The level names of the courses; the count.
    static int GetNiveauBezeichner(QStringList& namen, bool neu);
    static int GetNiveauBezeichner(QStringList& namen, int schulformKennzahl, int jahr4);
    int GetNiveauBezeichner(QStringList& namen) const;

    // "2011/12 - Gymnasium".
    QString GetCaption() const override;
    QString GetShortCaption() const override;
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    // IsValid with all messages, each after a line break.
    bool PruefenMitMeldungen(QString& meldungen) const;
    // For the list's Find: a division with the same identifier.
    void SchulgliederungFindenFkt(const TtiObject* objekt, bool& gefunden) const;
    void AssignClassProps(const TtiObject& source) override;
    // The division's parent representatives; read only by themselves.
    TSchulelternschaftenListe& Elternschaften() const { return *FElternschaften; }
    // The division's groups; read only when the list itself is read.
    TGruppenListe& Gruppen() const { return *FGruppen; }
    // Over the groups, read first when still unread.
    int GetGruppenCountOfJahrgangsstufe(int jahrgangsstufe) const;
    // 0 without groups (or when all are on level 100 or higher).
    int GruppenJahrgangsstufeMin() const;
    // The groups on the smallest level become kvaSEK2Klassenverband; how many changed.
    int Sek2KlassenverbandKleinsteJGStufeFestlegen();
    // The groups' kind follows the division again; how many are dirty afterwards.
    int KlassenverbandartReset();
    // The division's courses and the open ones of its school year; read
    // with the division only when the read is full.
    TKurseListe& Kurse() const { return *FKurse; }
    // The boards of the division; read only by themselves.
    TFachkonferenzteilnahmenListe& Fachkonferenzteilnahmen() const { return *FFachkonferenzteilnahmen; }
    TGesamtkonferenzTeilnahmenListe& Gesamtkonferenzteilnahmen() const { return *FGesamtkonferenzteilnahmen; }
    TSchulvorstandTeilnahmenListe& Schulvorstandteilnahmen() const { return *FSchulvorstandteilnahmen; }
    // The office entries of the division's pupils.
    TJGDSListeForFunktionen& JGDSListeForFunktionen() const { return *FJGDSListeForFunktionen; }
    void ReadJGDListeForFunktionen();
    // From 2011/12: too many speakers or council members among the normal
    // entries of the office list add "Schülerfunktion" errors.
    bool SchuelerfunktionenPruefen(TtiObjectErrors& errors) const;
    // Checks (false and nothing saved when invalid); the changed entries go
    // into the records of the division's groups, or are saved themselves.
    bool SchulgliederungsfunktionenSpeichern();
    // A new unsaved division of the school year with the school form and
    // copies of what the options name.
    TSchulgliederung* KopieErzeugen(TSchuljahr& zielSchuljahr, TSchulgliederungKopieOptionen optionen);
    // The same into an existing division, skipping what it has already.
    void AnhaengenAn(TSchulgliederung& ziel, TSchulgliederungKopieOptionen optionen);
    // Every course owned by the division gets the newer or the older level.
    void ConvertKursNiveaus(bool neu);
    // The first course not deleted that equals the given one (IstGleich).
    TKurs* KursVorhanden(const TKurs& kurs) const;
    bool GetKursVorhanden(const TKurs& kurs) const { return KursVorhanden(kurs) != nullptr; }
    // With parent representatives in the school's parents' council: the
    // group representatives with one of the functions who are not in the
    // division's list yet are added there (all groups, or the one given).
    void GruppenElternschaftenAutoInElternratSetzen(const QSet<int>& funktionen, TGruppe* gruppe = nullptr);
    void Children(std::vector<TtiObject*>& out) const override;

private:
    TtiOID FSchulformId;
    TKlassenverbandArt FSGKlassenverbandart = kvaUnbekannt;
    std::unique_ptr<TSchulelternschaftenListe> FElternschaften;
    std::unique_ptr<TGruppenListe> FGruppen;
    std::unique_ptr<TKurseListe> FKurse;
    std::unique_ptr<TFachkonferenzteilnahmenListe> FFachkonferenzteilnahmen;
    std::unique_ptr<TGesamtkonferenzTeilnahmenListe> FGesamtkonferenzteilnahmen;
    std::unique_ptr<TSchulvorstandTeilnahmenListe> FSchulvorstandteilnahmen;
    std::unique_ptr<TJGDSListeForFunktionen> FJGDSListeForFunktionen;
    void initListen();
    void kopierenNach(TSchulgliederung& ziel, TSchulgliederungKopieOptionen optionen, bool vorhandeneAuslassen);
};

} // namespace orvik

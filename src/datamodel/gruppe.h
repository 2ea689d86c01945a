#pragma once

#include "datamodel/baseobject.h"
#include "datamodel/fachvorgabenliste.h"
#include "datamodel/gruppenelternschaftenliste.h"
#include "datamodel/jahrgangsdatenliste.h"
#include "datamodel/klassenverbandart.h"
#include "datamodel/konferenzteilnahmenliste.h"

namespace orvik {

class TKurseListe;
class TLehrer;
class TSchulgliederung;
class TStandort;

// A class or teaching group of one division in one school year.
class TGruppe : public TBaseObject {
    ORVIK_MODEL_CLASS(TGruppe, TBaseObject)
public:
    TGruppe();
    ~TGruppe() override;

    QString Bezeichnung() const { return FBezeichnung; }
    void SetBezeichnung(const QString& v) { SetField(FBezeichnung, v); }
    const TtiOID& Lehrer1Id() const { return FLehrer1Id; }
    void SetLehrer1Id(const TtiOID& id) { FLehrer1Id = id; }
    const TtiOID& Lehrer2Id() const { return FLehrer2Id; }
    void SetLehrer2Id(const TtiOID& id) { FLehrer2Id = id; }
    const TtiOID& StandortID() const { return FStandortID; }
    void SetStandortID(const TtiOID& id) { FStandortID = id; }
    // In the context's lists (read first when still empty); nothing when not found.
    TLehrer* Lehrer1() const;
    void SetLehrer1(const TLehrer* l);
    TLehrer* Lehrer2() const;
    void SetLehrer2(const TLehrer* l);
    TStandort* Standort() const;
    void SetStandort(const TStandort* s);
    bool Ganztagsunterricht() const { return FGanztagsunterricht; }
    void SetGanztagsunterricht(bool v) { SetField(FGanztagsunterricht, v); }
    int Jahrgangsstufe() const { return FJahrgangsstufe; }
    void SetJahrgangsstufe(int v) { SetField(FJahrgangsstufe, v); }
    bool Integrationsklasse() const { return FIntegrationsklasse; }
    void SetIntegrationsklasse(bool v) { SetField(FIntegrationsklasse, v); }
    bool Sprachlernklasse() const { return FSprachlernklasse; }
    void SetSprachlernklasse(bool v) { SetField(FSprachlernklasse, v); }
    bool Eingangsstufe() const { return FEingangsstufe; }
    void SetEingangsstufe(bool v) { SetField(FEingangsstufe, v); }
    TKlassenverbandArt Klassenverbandart() const { return FKlassenverbandart; }
    // Passed on to the office list.
    void SetKlassenverbandart(TKlassenverbandArt v);
    QString Raum() const { return fRaum; }
    void SetRaum(const QString& v) { SetField(fRaum, v); }
    bool Kombiklasse() const { return fKombiklasse; }
    void SetKombiklasse(bool v) { SetField(fKombiklasse, v); }

    TFachVorgabenListe& FachVorgaben() const { return *FFachVorgaben; }
    TGruppenelternschaftenListe& Elternschaften() const { return *FElternschaften; }
    // The records of the group's pupils and the office entries.
    TAktiveJahrgangsdatenListe& Jahrgangsdaten() const { return *FJahrgangsdaten; }
    TJGDSListeForKlassensprecher& JGDSListeForKlassensprecher() const { return *fJGDSListeForKlassensprecher; }
    TKlassenkonferenzTeilnahmenListe& Klassenkonferenzteilnahmen() const { return *FKlassenkonferenzteilnahmen; }
    // The division that owns the group's list, or nothing.
    TSchulgliederung* Schulgliederung() const;
    // That division's courses, or nothing without a division.
    TKurseListe* Kurse() const;

    // A new group takes its kind from a division that was read.
    void InitialisiereKlassenverbandart();
    // Adds clones of the source's presets this group does not cover yet.
    void FachvorgabenUebernehmen(TGruppe& quellGruppe);
    // Moves the records into the target group in memory (new records with
    // what the options carry over); the caller saves, best in one unit.
    void Versetzung(TAktiveJahrgangsdatenListe& jahrgangsdatenListe, TGruppe& zielGruppe, TJahrgangsdatenStatus lStatus,
                    TVersetzungsOptionen optionen, int cJahrgangsstufeBeiKombi);
    // The same into a new group of the division, which is returned (and in
    // the division's groups).
    TGruppe* Versetzung(TAktiveJahrgangsdatenListe& jahrgangsdatenListe, TSchulgliederung& zielSchulgliederung,
                        const QString& bezeichnung, TJahrgangsdatenStatus lStatus, int jahrgangsstufe, bool ganztagsunterricht,
                        bool eingangsstufe, bool integrationsklasse, bool sprachlernklasse, bool kombiKlasse,
                        TVersetzungsOptionen optionen, int cJahrgangsstufeBeiKombi);
    // Reads presets and records; enrolments without a course name go, then
    // every preset is enforced on the records.
    void FachvorgabenDurchsetzen();

    // The pupils of the group (with hiding of leavers: not away today and
    // normal); the events of all pupils are read with one statement.
    int AnzahlSchueler() { return anzahl(gUnbestimmt, false); }
    int AnzahlSchuelerMaennlich() { return anzahl(gMaennlich, true); }
    int AnzahlSchuelerWeiblich() { return anzahl(gWeiblich, true); }
    // The class speakers and the upper-level representatives.
    bool IsGruppenfunktionenValid(TtiObjectErrors& errors) const;
    bool IsGruppenfunktionenValid(QString& errorMessage) const;
    // Checks, then saves the office list whatever the result; the check's result.
    bool GruppenfunktionenSpeichern();
    // At least one record, and each deleted or not normal.
    bool SindAlleAbgegangen() const;

    QString GetCaption() const override { return FBezeichnung; }
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    void Children(std::vector<TtiObject*>& out) const override;
    void AssignPublishedProps(const TtiObject& source) override;
    void AssignClassProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

    static constexpr int kMaxJahrgangsstufe = 13;

private:
    int anzahl(TGeschlecht geschlecht, bool nachGeschlecht);
    QString FBezeichnung;
    std::unique_ptr<TGruppenelternschaftenListe> FElternschaften;
    std::unique_ptr<TFachVorgabenListe> FFachVorgaben;
    std::unique_ptr<TAktiveJahrgangsdatenListe> FJahrgangsdaten;
    std::unique_ptr<TJGDSListeForKlassensprecher> fJGDSListeForKlassensprecher;
    std::unique_ptr<TKlassenkonferenzTeilnahmenListe> FKlassenkonferenzteilnahmen;
    TtiOID FLehrer1Id;
    TtiOID FLehrer2Id;
    bool FGanztagsunterricht = false;
    int FJahrgangsstufe = 1;
    bool FIntegrationsklasse = false;
    bool FSprachlernklasse = false;
    bool FEingangsstufe = false;
    TKlassenverbandArt FKlassenverbandart = kvaSEK1;
    QString fRaum;
    bool fKombiklasse = false;
    TtiOID FStandortID;
};

} // namespace orvik

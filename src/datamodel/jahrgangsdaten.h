/*
 * Models a pupil's time in a group with one abstract base and three concrete kinds. The base owns
 * the enrolments and special-needs entries, keeps offices, dates and loan data, and leaves the
 * links to pupil, group and school as pure virtual calls. TAktiveJahrgangsdaten owns its pupil and
 * derives the level and names from its group; TSchuelerJahrgangsdaten hangs under the pupil and
 * stores names and level itself; TJGD replaces the group name with a stored text. Setters that use
 * SetField take part in change tracking, the plain ones do not.
 */
#pragma once

#include "datamodel/baseobject.h"
#include "datamodel/belegungsinhaber.h"
#include "datamodel/klassenverbandart.h"
#include "datamodel/versetzung.h"
#include "domain/currency.h"
#include "domain/kolvistypes.h"

#include <QStringList>

#include <memory>

namespace orvik {

// Pointers, references and unique_ptr members are enough for these types here; code that deletes
// or dereferences them needs their own headers.
class TBelegungenListe;
class TElternschaftenListe;
class TKlassenkonferenzTeilnahmenListe;
class TKonferenzteilnahmenListe;
class TFachVorgabe;
class TFoerderung;
class TGruppe;
class TJGDSonderpaedListe;
class TLehrmittelausleihe;
class TProfil;
class TSchueler;
class TSchulform;
class TSchulgliederung;

// One stretch of a pupil's career: group, offices, status, end date,
// support, textbook loan, enrolments and special needs. Seen from the
// group (TAktiveJahrgangsdaten) or from the pupil (TSchuelerJahrgangsdaten).
class TJahrgangsdaten : public TBaseObject, public TBelegungsInhaber {
    ORVIK_MODEL_CLASS(TJahrgangsdaten, TBaseObject)
public:
    TJahrgangsdaten();
    ~TJahrgangsdaten() override;

    // Both lists live as long as the record, so the references stay valid for that time. A const
    // record still gives out changeable lists.
    TBelegungenListe& Belegungen() const { return *FBelegungen; }
    TJGDSonderpaedListe& JGDSonderpaedListe() const { return *FJGDSonderpaedListe; }

    // The references resolve in the context's lists; no match gives nothing.
    TFoerderung* Foerderung() const;
    // The object setters store the id of the object, not the pointer, and take null to clear the
    // reference.
    void SetFoerderung(const TFoerderung* f);
    TLehrmittelausleihe* Lehrmittelausleihe() const;
    void SetLehrmittelausleihe(const TLehrmittelausleihe* l);
    TProfil* Profil() const;
    void SetProfil(const TProfil* p);
    TProfil* Profil2() const;
    void SetProfil2(const TProfil* p);
    const TtiOID& FoerderungId() const { return FFoerderungId; }
    // The id setters write past SetField, in contrast to the object setters above, so a record can
    // be filled without being marked changed.
    void SetFoerderungId(const TtiOID& id) { FFoerderungId = id; }
    const TtiOID& LehrmittelausleiheId() const { return FLehrmittelausleiheId; }
    void SetLehrmittelausleiheId(const TtiOID& id) { FLehrmittelausleiheId = id; }
    const TtiOID& ProfilId() const { return FProfilId; }
    void SetProfilId(const TtiOID& id) { FProfilId = id; }
    const TtiOID& Profil2ID() const { return FProfil2Id; }
    void SetProfil2ID(const TtiOID& id) { FProfil2Id = id; }

    QDateTime FoerderungAb() const { return FFoerderungAb; }
    void SetFoerderungAb(const QDateTime& v) { SetField(FFoerderungAb, v); }
    TJGDKlassensprecher Klassensprecher() const { return FKlassensprecher; }
    // The office setters take the enum's ordinal as an int, which matches GetPropValue, where the
    // offices are handed out as ordinals.
    void SetKlassensprecher(int v) { SetField(FKlassensprecher, TJGDKlassensprecher(v)); }
    TJGDKreisschuelerrat Kreisschuelerrat() const { return FKreisschuelerrat; }
    void SetKreisschuelerrat(int v) { SetField(FKreisschuelerrat, TJGDKreisschuelerrat(v)); }
    TJGDSchuelersprecher Schuelersprecher() const { return FSchuelersprecher; }
    void SetSchuelersprecher(int v) { SetField(FSchuelersprecher, TJGDSchuelersprecher(v)); }
    TJGDStadtschuelerrat Stadtschuelerrat() const { return FStadtschuelerrat; }
    void SetStadtschuelerrat(int v) { SetField(FStadtschuelerrat, TJGDStadtschuelerrat(v)); }
    bool Landesschuelerrat() const { return FLandesschuelerrat; }
    void SetLandesschuelerrat(bool v) { SetField(FLandesschuelerrat, v); }
    QDateTime LehrmittelausleiheDatum() const { return FLehrmittelausleiheDatum; }
    void SetLehrmittelausleiheDatum(const QDateTime& v) { SetField(FLehrmittelausleiheDatum, v); }
    bool LehrmittelBezahlt() const { return FLehrmittelBezahlt; }
    void SetLehrmittelBezahlt(bool v) { SetField(FLehrmittelBezahlt, v); }
    Currency LehrmittelGezahlterBetrag() const { return FLehrmittelGezahlterBetrag; }
    void SetLehrmittelGezahlterBetrag(Currency v) { SetField(FLehrmittelGezahlterBetrag, v); }
    TJahrgangsdatenStatus Status() const { return FStatus; }
    // Raises ERangeError above 14.
    void SetStatus(int v);
    QDateTime EndDatum() const { return FEndDatum; }
    void SetEndDatum(const QDateTime& v) { SetField(FEndDatum, v); }
    QDateTime FoerderbedarfDeutschAb() const { return FFoerderbedarfDeutschAb; }
    void SetFoerderbedarfDeutschAb(const QDateTime& v) { SetField(FFoerderbedarfDeutschAb, v); }
    // A copy of the change counter for display (does not mark changed).
    qint64 UUpdateCount() const { return FUUpdateCount; }
    void SetUUpdateCount(qint64 v) { FUUpdateCount = v; }
    // A plain flag, true from the start, without a setter or change marking; AssignPublishedProps
    // leaves it alone.
    bool Visible = true;

    // The derived links of the kind; missing links raise (see the kinds).
    virtual TSchueler* Schueler() const = 0;
    // Works in TAktiveJahrgangsdaten and raises in TSchuelerJahrgangsdaten.
    virtual void SetSchueler(TSchueler* schueler) = 0;
    virtual TGruppe* Gruppe() const = 0;
    // Not pure: the body in the base raises EModelError, and the kinds below inherit it.
    virtual void SetGruppe(TGruppe* gruppe);
    virtual TSchulgliederung* Schulgliederung() const = 0;
    virtual int Jahrgangsstufe() const = 0;
    virtual TSchulform* Schulform() const = 0;
    // Computed from the school's rates in TAktiveJahrgangsdaten, zero in TSchuelerJahrgangsdaten.
    virtual Currency LehrmittelausleiheZuZahlen() const = 0;
    virtual bool HatSchulgliederungsfunktion() const;
    // Covers the class speaker and the deputy; offices beyond the group count in
    // HatSchulgliederungsfunktion.
    virtual bool HatGruppenfunktion() const { return FKlassensprecher != jgkKeineFunktion; }
    virtual QString Schulname() const = 0;
    virtual QString Gruppenbezeichnung() const = 0;
    virtual QString Schulgliederungbezeichnung() const = 0;

    // Loads the record when below posCreate, then the pupil's address lines.
    void ErzeugeAnschrift(QStringList& zeilen);

    // The owner interface of the enrolments.
    TKurseListe* KurseDerGliederung() const override { return nullptr; }
    // TSchuelerJahrgangsdaten alone among the kinds below overrides this to true.
    bool HaeltGespeicherteBelegungen() const override { return false; }
    QString SchuelerCaption() const override;

    // The level stored in the row itself.
    int EigeneJahrgangsstufe() const { return FJahrgangsstufe; }

    QString GetCaption() const override;
    QString GetShortCaption() const override;
    // TAktiveJahrgangsdaten calls this first and appends its pupil after the two lists.
    void Children(std::vector<TtiObject*>& out) const override;
    void AssignPublishedProps(const TtiObject& source) override;
    void AssignClassProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

protected:
    // One field with two uses: TSchuelerJahrgangsdaten returns it as Jahrgangsstufe, while
    // TAktiveJahrgangsdaten takes that from the group and offers this one as JahrgangsstufeKombi,
    // which picks the loan rate in combined classes and entry stages.
    int FJahrgangsstufe = 0;

private:
    // Made in the constructor and kept until the record goes, so Belegungen can dereference it
    // without a null test.
    std::unique_ptr<TBelegungenListe> FBelegungen;
    std::unique_ptr<TJGDSonderpaedListe> FJGDSonderpaedListe;
    // Ids instead of pointers: a lookup runs at each call, so a list that has been reloaded cannot
    // leave an old pointer behind here.
    TtiOID FFoerderungId;
    TtiOID FLehrmittelausleiheId;
    TtiOID FProfilId;
    TtiOID FProfil2Id;
    QDateTime FFoerderungAb;
    TJGDKlassensprecher FKlassensprecher = jgkKeineFunktion;
    TJGDKreisschuelerrat FKreisschuelerrat = jskrKeineFunktion;
    TJGDSchuelersprecher FSchuelersprecher = jssKeineFunktion;
    TJGDStadtschuelerrat FStadtschuelerrat = jssrKeineFunktion;
    bool FLandesschuelerrat = false;
    // Set to the current time by the constructor, whereas the other dates start invalid.
    QDateTime FLehrmittelausleiheDatum;
    bool FLehrmittelBezahlt = false;
    Currency FLehrmittelGezahlterBetrag;
    TJahrgangsdatenStatus FStatus = jgdsNormal;
    QDateTime FEndDatum;
    QDateTime FFoerderbedarfDeutschAb;
    qint64 FUUpdateCount = 0;
};

// A record seen from its group: the group is its parent; it owns a pupil
// object that loading fills with the pupil's id (and names in list loads).
class TAktiveJahrgangsdaten : public TJahrgangsdaten {
    ORVIK_MODEL_CLASS(TAktiveJahrgangsdaten, TJahrgangsdaten)
public:
    TAktiveJahrgangsdaten();
    ~TAktiveJahrgangsdaten() override;

    // Null after SetSchueler(nullptr); otherwise this record stays the owner, so callers must not
    // delete the result.
    TSchueler* Schueler() const override { return FSchueler.get(); }
    // Takes ownership.
    void SetSchueler(TSchueler* schueler) override;
    // Null while the record is not in a list owned by a group; Jahrgangsstufe, Schulform and
    // Gruppenbezeichnung raise EModelError in that case.
    TGruppe* Gruppe() const override;
    TSchulgliederung* Schulgliederung() const override;
    int Jahrgangsstufe() const override;
    TSchulform* Schulform() const override;
    // The rate of the school form's preset times the percentage of the loan kind, rounded to four
    // decimals; zero if the loan kind does not lend or a needed link is missing.
    Currency LehrmittelausleiheZuZahlen() const override;
    QString Schulname() const override;
    QString Gruppenbezeichnung() const override;
    QString Schulgliederungbezeichnung() const override;
    TKurseListe* KurseDerGliederung() const override;

    // Held apart from JahrgangsstufeKombi and from the group's level, and set without marking a
    // change.
    int JGDStufe() const { return FJGDStufe; }
    void SetJGDStufe(int v) { FJGDStufe = v; }
    // Decides between the two wordings in FunktionAsCaption.
    TKlassenverbandArt Klassenverbandart() const { return FKlassenverbandart; }
    void SetKlassenverbandart(TKlassenverbandArt v) { FKlassenverbandart = v; }
    int JahrgangsstufeKombi() const { return FJahrgangsstufe; }
    void SetJahrgangsstufeKombi(int v) { SetField(FJahrgangsstufe, v); }

    // The reason text of the pupil's current events, else empty.
    QString IstAktuellAbgaengerAsString() const;
    // The text of the class-speaker office.
    QString FunktionAsCaption() const;
    QString FunktionAsShortCaption() const { return FunktionAsCaption(); }
    // Adds an enrolment for the half-years of the preset not yet covered.
    void FachvorgabeDurchsetzen(const TFachVorgabe& vorgabe);

    // Carrying over on a move, called on the new record (quelle: the old one);
    // everything stays in memory in the target's lists.
    void SchuelerfunktionenGruppeUebernehmen(const TJahrgangsdaten& quelle);
    void SchuelerfunktionenSchulgliederungUebernehmen(const TJahrgangsdaten& quelle);
    void SchuelerfunktionenAusserhalbUebernehmen(const TJahrgangsdaten& quelle);
    void GesamtkonferenzteilnahmenUebernehmen(TKonferenzteilnahmenListe& quellListe, TVersetzungsOptionen optionen);
    void SchulvorstandteilnahmenUebernehmen(TKonferenzteilnahmenListe& quellListe, TVersetzungsOptionen optionen);
    void FachkonferenzteilnahmenUebernehmen(TKonferenzteilnahmenListe& quellListe, const TGruppe& quellGruppe,
                                            TVersetzungsOptionen optionen);
    // Saves the source group's class-conference list at the end.
    void KlassenKonferenzTeilnahmenUebernehmen(TGruppe& quellGruppe, TKlassenkonferenzTeilnahmenListe& zielListe,
                                               TVersetzungsOptionen optionen, const TAktiveJahrgangsdaten& quelle);
    void GruppenelternschaftenUebernehmen(TElternschaftenListe& quellListe, const TAktiveJahrgangsdaten& quelle,
                                          TVersetzungsOptionen optionen);
    void SchulelternschaftenUebernehmen(TElternschaftenListe& quellListe, const TGruppe& quellGruppe);
    void BelegungenUebernehmen(TBelegungenListe& quellListe, TVersetzungsOptionen optionen);

    // The record's end date closes the memberships of the leaving pupil.
    void GesamtkonferenzEndDatumSetzen(TVersetzungsOptionen optionen);
    void SchulvorstandEndDatumSetzen(TVersetzungsOptionen optionen);
    void FachkonferenzenEndDatumSetzen(TVersetzungsOptionen optionen);
    void KlassenkonferenzEndDatumSetzen(TVersetzungsOptionen optionen);
    void GruppenelternschaftenEndDatumSetzen(TVersetzungsOptionen optionen);
    void SchulelternschaftenEndDatumSetzen(TVersetzungsOptionen optionen);

    void Children(std::vector<TtiObject*>& out) const override;
    void AssignClassProps(const TtiObject& source) override;

private:
    // Held by this record alone: the constructor makes an empty pupil, and SetSchueler deletes it
    // when another one takes its place.
    std::unique_ptr<TSchueler> FSchueler;
    int FJGDStufe = 0;
    TKlassenverbandArt FKlassenverbandart = kvaUnbekannt;
};

// A record seen from the pupil; rows without a group carry the names as text.
class TSchuelerJahrgangsdaten : public TJahrgangsdaten {
    ORVIK_MODEL_CLASS(TSchuelerJahrgangsdaten, TJahrgangsdaten)
public:
    using TJahrgangsdaten::TJahrgangsdaten;

    TSchueler* Schueler() const override;
    // Raises for any argument, because the pupil is the owner of the list that holds this record.
    void SetSchueler(TSchueler* schueler) override;
    TGruppe* Gruppe() const override;
    TSchulgliederung* Schulgliederung() const override;
    // The stored level, available without a group.
    int Jahrgangsstufe() const override { return FJahrgangsstufe; }
    void SetJahrgangsstufe(int v) { SetField(FJahrgangsstufe, v); }
    TSchulform* Schulform() const override;
    void SetSchulform(const TSchulform* s);
    const TtiOID& SchulformId() const { return FSchulformId; }
    void SetSchulformId(const TtiOID& id) { FSchulformId = id; }
    // No group is at hand to supply level and school form, so the amount is zero.
    Currency LehrmittelausleiheZuZahlen() const override { return {}; }
    QString Schulname() const override { return FSchulname; }
    void SetSchulname(const QString& v) { SetField(FSchulname, v); }
    QString Gruppenbezeichnung() const override { return FGruppenbezeichnung; }
    void SetGruppenbezeichnung(const QString& v) { SetField(FGruppenbezeichnung, v); }
    QString Schulgliederungbezeichnung() const override { return FSchulgliederungbezeichnung; }
    void SetSchulgliederungbezeichnung(const QString& v) { SetField(FSchulgliederungbezeichnung, v); }
    bool HaeltGespeicherteBelegungen() const override { return true; }

    // Written directly, without SetField; AssignPublishedProps copies both flags.
    bool External = false;
    bool JGStufeNull = false;

    QString GetShortCaption() const override;
    void AssignPublishedProps(const TtiObject& source) override;
    void AssignClassProps(const TtiObject& source) override;

private:
    // These texts stand in for the group and Schulgliederung links, which raise in this class.
    QString FSchulname;
    QString FGruppenbezeichnung;
    QString FSchulgliederungbezeichnung;
    // Resolved in the application's Schulformen list; a null id gives no school form.
    TtiOID FSchulformId;
};

// A light record for the office lists: names, offices and status.
class TJGD : public TAktiveJahrgangsdaten {
    ORVIK_MODEL_CLASS(TJGD, TAktiveJahrgangsdaten)
public:
    using TAktiveJahrgangsdaten::TAktiveJahrgangsdaten;
    // Returns stored text, so ErzeugeAnschrift gets a group name even without a group, where the
    // parent class would raise.
    QString Gruppenbezeichnung() const override { return FGruppenbezeichnungJGD; }
    void SetGruppenbezeichnung(const QString& v) { FGruppenbezeichnungJGD = v; }

private:
    QString FGruppenbezeichnungJGD;
};

// Rounded to four decimals, halves to even.
Currency CurrencyAusDouble(double v);
// Divides the raw integer by the scale; an amount such as 0.1 has no exact double, so the result
// is no basis for exact comparison.
double CurrencyAlsDouble(Currency c);

} // namespace orvik

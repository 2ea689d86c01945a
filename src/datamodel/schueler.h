#pragma once

#include "datamodel/attributwerteliste.h"
#include "datamodel/befristetervorgang.h"
#include "datamodel/jahrgangsdatenliste.h"
#include "datamodel/person.h"
#include "datamodel/schuelerverantwortlicherliste.h"

#include <QStringList>

namespace orvik {

class TAbschlussArt;
class THerkunft;
class TKrankenkasse;
class tNachbarschule;
class TSchulform;
class TSprache;

enum TLehrmittelBUT { lmBUTUnbekannt = 0, lmBUTKein = 1, lmBUTBis = 2, lmBUTNachreichen = 3, lmBUTOhneNW = 4 };
enum TAbgaengerTemporaerWechsel { atwNoToNo = 0, atwNoToYes = 1, atwYesToNo = 2, atwYesToYes = 3 };

// A pupil: the person with the row of table schueler and the attribute values.
class TSchueler : public TPerson {
    ORVIK_MODEL_CLASS(TSchueler, TPerson)
public:
    TSchueler();
    ~TSchueler() override;

    QDateTime Aufnahmedatum() const { return FAufnahmedatum; }
    void SetAufnahmedatum(const QDateTime& v);
    QDateTime Abgangsdatum() const { return FAbgangsdatum; }
    void SetAbgangsdatum(const QDateTime& v);
    QDateTime FoerderbedarfAb() const { return FFoerderbedarfAb; }
    void SetFoerderbedarfAb(const QDateTime& v);
    QDateTime GespraechsDatum() const { return FGespraechsDatum; }
    void SetGespraechsDatum(const QDateTime& v);
    QDateTime GespraechsDatum2() const { return FGespraechsDatum2; }
    void SetGespraechsDatum2(const QDateTime& v);
    QDateTime LehrmittelBUTDatum() const { return FLehrmittelBUTDatum; }
    void SetLehrmittelBUTDatum(const QDateTime& v);
    TLehrmittelBUT LehrmittelBUT() const { return FLehrmittelBUT; }
    void SetLehrmittelBUT(int v);
    TEmpfehlung Empfehlung() const { return FEmpfehlung; }
    // Both raise ERangeError above 4.
    void SetEmpfehlung(int v);
    TEmpfehlung TrendEmpfehlung() const { return FTrendEmpfehlung; }
    void SetTrendEmpfehlung(int v);
    int ErstEinschulJahr() const { return FErstEinschulJahr; }
    // Held with four digits (0 stays 0).
    void SetErstEinschulJahr(int v);
    int Zuzugsjahr() const { return FZuzugsjahr; }
    void SetZuzugsjahr(int v);
    QString VonSchule() const { return FVonSchule; }
    void SetVonSchule(const QString& v);
    QString NachSchule() const { return FNachSchule; }
    void SetNachSchule(const QString& v);
    QString Berufswunsch() const { return FBerufswunsch; }
    void SetBerufswunsch(const QString& v);
    QString Bemerkungen() const { return FBemerkungen; }
    void SetBemerkungen(const QString& v);
    QString Wiederholer() const { return FWiederholer; }
    // Marks the pupil dirty only for a changed text.
    void SetWiederholer(const QString& v);
    bool Fahrschueler() const { return FFahrschueler; }
    void SetFahrschueler(bool v);

    // Reference ids; AbschlussId may also be written without marking dirty.
    TtiOID AbschlussId() const { return FAbschlussId; }
    void SetAbschlussIdDirekt(const TtiOID& id) { FAbschlussId = id; }
    void SetAbschlussId(const TtiOID& id);
    TtiOID GeburtslandId() const { return FGeburtslandId; }
    void SetGeburtslandId(const TtiOID& id);
    TtiOID VerkehrsspracheId() const { return FVerkehrsspracheId; }
    void SetVerkehrsspracheId(const TtiOID& id);
    TtiOID KrankenkasseId() const { return FKrankenkasseId; }
    void SetKrankenkasseId(const TtiOID& id);
    TtiOID NachSchulformId() const { return FNachSchulformId; }
    void SetNachSchulformId(const TtiOID& id);
    TtiOID HerkunftId() const { return FHerkunftId; }
    void SetHerkunftId(const TtiOID& id);
    TtiOID ElternwunschID() const { return FElternwunschId; }
    void SetElternwunschID(const TtiOID& id);
    TtiOID ElternEntscheidungID() const { return FElternEntscheidungId; }
    void SetElternEntscheidungID(const TtiOID& id);

    TAbschlussArt* Abschluss() const;
    TLandIso* Geburtsland() const;
    TSprache* Verkehrssprache() const;
    TKrankenkasse* Krankenkasse() const;
    TSchulform* NachSchulform() const;
    THerkunft* Herkunft() const;
    tNachbarschule* ElternWunsch() const;
    tNachbarschule* ElternEntscheidung() const;

    TAttributWerteListe& Attribute() const { return *FAttribute; }
    // The links to the pupil's guardians.
    TSchuelerVerantwortlicherListe& Verantwortliche() const { return *FVerantwortliche; }
    // The pupil's history, ordered by end date.
    TSchuelerJahrgangsdatenListe& Jahrgangsdaten() const { return *FJahrgangsdaten; }
    TBefristeteVorgaengeListe& BefristeteVorgaenge() const { return *FBefristeteVorgaenge; }
    // A new record in the history with support 300 and loan kind 500
    // (nothing where the context has no such entry).
    TSchuelerJahrgangsdaten* CreateNewJGD();
    // The last record not deleted.
    TSchuelerJahrgangsdaten* GetLast() const { return FJahrgangsdaten->GetLast(); }
    // The reason text of the current events, else empty.
    QString IstAktuellAbgaengerAsString() const;
    // Takes back the last group change, admission or leaving of the pupil
    // from its current record after asking (with a message list: collects
    // the texts instead of asking or showing them).
    void GruppenwechselZuruecknehmen(TJahrgangsdaten* cJGD, bool& aktualisierenNotwendig, QStringList* strlMessages = nullptr);

    // The address block of a letter about the pupil: to its custodial
    // guardians, or to the pupil without one. AGruppenbez follows the pupil's name.
    void ErzeugeAnschrift(QStringList& zeilen, const QString& gruppenbez);

    // -1 stands for the context's current school year (not stored).
    int AktuellesSchuljahr() const;
    void SetAktuellesSchuljahr(int v) { FAktuellesSchuljahr = v; }
    static int GetSBesuchsjahr(int aktuellesSchuljahr, int erstEinschuljahr);
    int Schulbesuchsjahr() const { return GetSBesuchsjahr(AktuellesSchuljahr(), FErstEinschulJahr); }
    bool IstAbgegangen() const { return FAbgangsdatum.isValid(); }
    bool IstAbgegangen(const QDateTime& vglDatum) const
    {
        Q_UNUSED(vglDatum);
        return IstAbgegangen();
    }
    TAbgaengerTemporaerWechsel AbgaengerTemporaerWechsel() const { return FAbgaengerTemporaerWechsel; }
    void SetAbgaengerTemporaerWechsel(TAbgaengerTemporaerWechsel v) { FAbgaengerTemporaerWechsel = v; }

    // Display texts of the year-data readers ("keine Angabe" by default).
    QString KlassenLehrer1Bezeichnung = QStringLiteral("keine Angabe");
    QString KlassenLehrer2Bezeichnung = QStringLiteral("keine Angabe");
    QString GruppenBezeichnung = QStringLiteral("keine Angabe");
    QString SchulgliederungBezeichnung = QStringLiteral("keine Angabe");
    QString SchulformBezeichnung = QStringLiteral("keine Angabe");
    // Year-data records as the list reader delivered them, -1 otherwise.
    int _jgdCount = -1;

    // The placeholder "1000" + school number (five digits) + "xxxxxxx".
    static QString IdentPlatzhalter(const QString& schulnummer);
    // A new pupil with an invalid ident number gets a unique valid one;
    // raises EModelError when none can be made.
    void GenerateIdent();
    // A new pupil gets its ident number and, with mitNeuemJGD and an empty
    // history, a first record; then the frame's save of the whole tree; then
    // the cached school-year tree follows the saved state.
    void Save() override { Save(false); }
    void Save(bool mitNeuemJGD);
    static constexpr bool cWithNewJGDIfNotExist = true;
    // Finds a pupil with the same id (tree searches).
    static void FindeSchueler(const TtiObject* object, const TtiOID& id, bool& found);

    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    void Children(std::vector<TtiObject*>& out) const override;
    void AssignPublishedProps(const TtiObject& source) override;
    void AssignClassProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    QDateTime FAufnahmedatum;
    QDateTime FAbgangsdatum;
    QDateTime FFoerderbedarfAb;
    QDateTime FGespraechsDatum;
    QDateTime FGespraechsDatum2;
    QDateTime FLehrmittelBUTDatum;
    TLehrmittelBUT FLehrmittelBUT = lmBUTUnbekannt;
    TEmpfehlung FEmpfehlung = empfKeine;
    TEmpfehlung FTrendEmpfehlung = empfKeine;
    int FErstEinschulJahr = 0;
    int FZuzugsjahr = 0;
    QString FVonSchule;
    QString FNachSchule;
    QString FBerufswunsch;
    QString FBemerkungen;
    QString FWiederholer;
    bool FFahrschueler = false;
    TtiOID FAbschlussId;
    TtiOID FGeburtslandId;
    TtiOID FVerkehrsspracheId;
    TtiOID FKrankenkasseId;
    TtiOID FNachSchulformId;
    TtiOID FHerkunftId;
    TtiOID FElternwunschId;
    TtiOID FElternEntscheidungId;
    int FAktuellesSchuljahr = -1;
    TAbgaengerTemporaerWechsel FAbgaengerTemporaerWechsel = atwNoToNo;
    std::unique_ptr<TAttributWerteListe> FAttribute;
    std::unique_ptr<TSchuelerVerantwortlicherListe> FVerantwortliche;
    std::unique_ptr<TBefristeteVorgaengeListe> FBefristeteVorgaenge;
    std::unique_ptr<TSchuelerJahrgangsdatenListe> FJahrgangsdaten;
};

} // namespace orvik

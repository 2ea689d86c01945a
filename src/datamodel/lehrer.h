#pragma once

#include "datamodel/einsatzinliste.h"
#include "datamodel/fachstundenliste.h"
#include "datamodel/person.h"

#include <array>

namespace orvik {

class TDienstbezeichnung;
class TFach;
class TLehramt;

// A teacher or other staff member: the person with the row of table lehrer.
// Never deleted physically: deleting marks the person row deleted.
class TLehrer : public TPerson {
    ORVIK_MODEL_CLASS(TLehrer, TPerson)
public:
    TLehrer();
    ~TLehrer() override;

    QString Kuerzel() const { return FKuerzel; }
    void SetKuerzel(const QString& v);
    // Subject ids 0 to 2.
    TtiOID FachId(int index) const { return FFachIds.at(size_t(index)); }
    void SetFachId(int index, const TtiOID& id);
    // Subject 0 to 2 in the school's subjects; nothing when not found.
    TFach* Fach(int index) const;
    void SetFach(int index, const TFach* fach);
    TFach* Fach1() const { return Fach(0); }
    TFach* Fach2() const { return Fach(1); }
    TFach* Fach3() const { return Fach(2); }
    TtiOID LehramtId() const { return FLehramtId; }
    void SetLehramtId(const TtiOID& id);
    TtiOID DienstbezeichnungId() const { return FDienstbezeichnungId; }
    void SetDienstbezeichnungId(const TtiOID& id);
    TLehramt* Lehramt() const;
    void SetLehramt(const TLehramt* l);
    TDienstbezeichnung* Dienstbezeichnung() const;
    void SetDienstbezeichnung(const TDienstbezeichnung* d);
    QDateTime Zugang() const { return FZugang; }
    void SetZugang(const QDateTime& v);
    QDateTime Abgang() const { return FAbgang; }
    void SetAbgang(const QDateTime& v);
    QString Grund() const { return FGrund; }
    void SetGrund(const QString& v);
    QString AbgeordnetAn() const { return FAbgeordnetAn; }
    void SetAbgeordnetAn(const QString& v);
    bool ZZBeurlaubt() const { return FZZBeurlaubt; }
    void SetZZBeurlaubt(bool v);
    double Regelstunden() const { return FRegelstunden; }
    void SetRegelstunden(double v);
    double Mehrunterricht() const { return FMehrunterricht; }
    void SetMehrunterricht(double v);
    double ArbZeitKontoPlus() const { return FArbZeitKontoPlus; }
    void SetArbZeitKontoPlus(double v);
    double ArbZeitKontoMinus() const { return FArbZeitKontoMinus; }
    void SetArbZeitKontoMinus(double v);
    double StdAndereSchule() const { return FStdAndereSchule; }
    void SetStdAndereSchule(double v);
    double StdUnterrichtHier() const { return FStdUnterrichtHier; }
    void SetStdUnterrichtHier(double v);
    double Ermaessigung() const { return FErmaessigung; }
    void SetErmaessigung(double v);
    bool Neuaufnahme() const { return FNeuaufnahme; }
    void SetNeuaufnahme(bool v);
    QString Personalnummer() const { return FPersonalnummer; }
    void SetPersonalnummer(const QString& v);
    bool Probezeit() const { return FProbezeit; }
    void SetProbezeit(bool v);
    bool Beamter() const { return FBeamter; }
    void SetBeamter(bool v);
    bool Lehrkraft() const { return FLehrkraft; }
    void SetLehrkraft(bool v);
    QString Funktion() const { return FFunktion; }
    void SetFunktion(const QString& v);
    QString Bemerkung() const { return FBemerkung; }
    void SetBemerkung(const QString& v);

    TEinsatzInListe& EinsatzInListe() const { return *FEinsatzInListe; }
    TFachStundenListe& FachStunden() const { return *FFachStunden; }

    // AkadTitel, Rufname, AdelsTitel, Namenszusatz, Nachname.
    QString Fullname() const;
    // Abgang set, not before Zugang and before the comparison time (now).
    bool IstAbgegangen() const { return IstAbgegangen(QDateTime::currentDateTime()); }
    bool IstAbgegangen(const QDateTime& vglDatum) const;
    // Not deleted and, when leavers are hidden, neither on leave, seconded nor gone.
    bool Sichtbar(bool abgaengerAusblenden) const;

    // Abbreviation checks on the model's connection: whether no other
    // teacher that is not deleted carries it; a free abbreviation from the
    // prefix and the id of a deleted teacher holding exactly the prefix.
    // A failed check shows "Fehler beim Verbinden: " and counts as taken.
    static bool KuerzelEindeutig(const TtiOID& lehrerId, const QString& kuerzel);
    static QString EindeutigesKuerzel(const TtiOID& lehrerId, const QString& praefix, TtiOID* geloeschterLehrer = nullptr);

    // Privacy clean-up: the picture, addresses and contacts marked for deletion.
    void BildDatenschutz();
    void AdressenDatenschutz();
    void KontakteDatenschutz();

    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    void Children(std::vector<TtiObject*>& out) const override;
    void AssignPublishedProps(const TtiObject& source) override;
    void AssignClassProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    QString FKuerzel;
    std::array<TtiOID, 3> FFachIds;
    TtiOID FLehramtId;
    TtiOID FDienstbezeichnungId;
    QDateTime FZugang;
    QDateTime FAbgang;
    QString FGrund;
    QString FAbgeordnetAn;
    bool FZZBeurlaubt = false;
    double FRegelstunden = 0;
    double FMehrunterricht = 0;
    double FArbZeitKontoPlus = 0;
    double FArbZeitKontoMinus = 0;
    double FStdAndereSchule = 0;
    double FStdUnterrichtHier = 0;
    double FErmaessigung = 0;
    bool FNeuaufnahme = true;
    QString FPersonalnummer;
    bool FProbezeit = false;
    bool FBeamter = false;
    bool FLehrkraft = true;
    QString FFunktion;
    QString FBemerkung;
    std::unique_ptr<TFachStundenListe> FFachStunden;
    std::unique_ptr<TEinsatzInListe> FEinsatzInListe;
};

} // namespace orvik

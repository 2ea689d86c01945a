#pragma once

#include "rules/checkschueler.h"

namespace orvik {

// Pupil of regulation 2002 (and of the evening-school text of the same index).
class TSchuelerVOGO2002 : public TCheckSchueler
{
public:
    explicit TSchuelerVOGO2002(const QString& nschuelernr) : TCheckSchueler(nschuelernr) {}

    static std::unique_ptr<TCheckSchueler> Create(const QString& nschuelernr)
    {
        return std::make_unique<TSchuelerVOGO2002>(nschuelernr);
    }

    // exam subjects and course obligations
    void PruefeBelegungsverpflichtungen(const TAuswahlParameter& P) override;
    void PruefeSprachverpflichtung() override;
    bool VorUeberpruefung() override;
    TPFLeistungen* GetPfL(PKennungen APKennung) override;
    TPFLeistungen* SetPfL(PKennungen APKennung, TPFLeistungen* AValue) override;
    TKurseAuswaehlerClass AuswaehlerKlasse() const override;
    std::unique_ptr<TVersUeberpSchueler> ErzeugeVersUeberpSchueler() const override;
    void PruefePFachUndKurswahlenKonsistenz() override;
    void EPhCheckBelegung() override;
    void VorKurseCheckBelegung() override;
    void SetSchwerpunkt(TSchwerpunkt ASchwerpunkt) override;

    // counted courses, admission and result
    void SetzeAufBestes() override;
    void SpeichereVersuch(const Exception* E) override;
    void VerteileBloecke(const TAuswahlParameter& P, std::uint8_t flag) override;
    void BerechneAbiErgebnis() override;
    void BestimmeAltsprachen() override;
    bool CalcMindestPunktzahl(QString& np, QDateTime& npt, int& mpz) override;

    // average grade of a total in points
    static double Durchschnitt(int gesamtpunkte);

private:
    // ---- precheck and obligations ----
    void PruefeVorUeberpruefung();
    void PruefePruefungsfaecher();
    void PruefeHalbjahresSummen();
    // the search for consecutive course pairs; raises the recorded message
    void PruefeAufeinanderfolgendeKurse();
    bool PaarStufe(int stufe, QString& meldung);

    // ---- block distribution ----
    void PruefeFremdspracheBlock1(const TAuswahlParameter& P);

    // working grouping of Kurse by subject
    TFachList FFaecher;
};

} // namespace orvik

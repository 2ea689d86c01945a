#pragma once

#include "rules/checkschueler.h"

#include <array>
#include <functional>

namespace orvik {

class TBelegungsSuche;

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
    void PruefeStundenUndAnzahl();
    void PruefePflichtPruefungsfaecher();
    void PruefeFremdspracheDurchgehend(const TAuswahlParameter& P);
    void PruefeNaturwissenschaftUndSport();
    void PruefeProfilfaecher();
    // searches the subjects istKandidat accepts; marks what it found
    bool BelegeNach(TBelegungsSuche& s, const std::function<bool(int)>& istKandidat);
    std::function<bool(int)> KategorieFilter(FachKategorienSet kats);
    void PruefeVorUeberpruefung();
    void PruefePruefungsfaecher();
    using VierPruefungsfaecher = std::array<TPFLeistungen*, 4>;
    void PruefeWaehlbarkeit(const VierPruefungsfaecher& pf);
    void PruefeVorstufenbelegung(const VierPruefungsfaecher& pf);
    void PruefeAbdeckung(const VierPruefungsfaecher& pf);
    void PruefeLeistungsfaecher(const VierPruefungsfaecher& pf);
    void PruefeFachgymnasiumFaecher(const VierPruefungsfaecher& pf);
    void PruefeHalbjahresSummen();
    // the search for consecutive course pairs; raises the recorded message
    void PruefeAufeinanderfolgendeKurse();
    bool PaarStufe(int stufe, QString& meldung);

    // ---- block distribution, one step each ----
    bool IstVierPF(const QString& fach);
    void BringePruefungsfaecherEin();
    void BringeZweiteFremdspracheEin();
    // `anzahl` courses of `kats` into block I, unless an exam subject is of `kats`
    void BringeKategorieEin(FachKategorienSet kats, int anzahl, int komp, const char* text, FachKategorienSet pfKats);
    void BringeProfilfaecherEin(FachKategorienSet pfKats);
    void BringeKernfaecherEin(const TAuswahlParameter& P, FachKategorienSet pfKats);
    void BringeGesellschaftsfaecherEin(FachKategorienSet pfKats);
    void BringeFeldBOhneReligionEin(FachKategorienSet pfKats);
    void PruefeFremdspracheBlock1(const TAuswahlParameter& P);
    // admission from the counted courses: block I and II totals
    void PruefeZulassung();

    // working grouping of Kurse by subject
    TFachList FFaecher;
};

} // namespace orvik

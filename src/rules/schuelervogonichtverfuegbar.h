#pragma once

#include "rules/checkschueler.h"

namespace orvik {

// Base of the regulation classes whose rules are not built yet: every rule
// operation raises "Die Prüfung nach <VOGO> ist noch nicht verfügbar", so
// no check of such a pupil can pass unnoticed.
class TSchuelerVOGONichtVerfuegbar : public TCheckSchueler
{
public:
    TSchuelerVOGONichtVerfuegbar(const QString& nschuelernr, const char* vogo);

    void PruefeBelegungsverpflichtungen(const TAuswahlParameter&) override { nichtVerfuegbar(); }
    void SetzeAufBestes() override { nichtVerfuegbar(); }
    void PruefeSprachverpflichtung() override { nichtVerfuegbar(); }
    bool VorUeberpruefung() override { nichtVerfuegbar(); }
    TPFLeistungen* GetPfL(PKennungen) override { nichtVerfuegbar(); }
    TPFLeistungen* SetPfL(PKennungen, TPFLeistungen*) override { nichtVerfuegbar(); }
    void SpeichereVersuch(const Exception*) override { nichtVerfuegbar(); }
    void VerteileBloecke(const TAuswahlParameter&, std::uint8_t) override { nichtVerfuegbar(); }
    void BerechneAbiErgebnis() override { nichtVerfuegbar(); }
    TKurseAuswaehlerClass AuswaehlerKlasse() const override { nichtVerfuegbar(); }
    void BestimmeAltsprachen() override { nichtVerfuegbar(); }
    std::unique_ptr<TVersUeberpSchueler> ErzeugeVersUeberpSchueler() const override { nichtVerfuegbar(); }
    bool CalcMindestPunktzahl(QString&, QDateTime&, int&) override { nichtVerfuegbar(); }
    void PruefePFachUndKurswahlenKonsistenz() override { nichtVerfuegbar(); }
    void EPhCheckBelegung() override { nichtVerfuegbar(); }
    void VorKurseCheckBelegung() override { nichtVerfuegbar(); }
    void SetSchwerpunkt(TSchwerpunkt) override { nichtVerfuegbar(); }

private:
    [[noreturn]] void nichtVerfuegbar() const;
    const char* m_vogo;
};

} // namespace orvik

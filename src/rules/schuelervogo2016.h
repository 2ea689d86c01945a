#pragma once

#include "rules/schuelervogo2012.h"

namespace orvik {

// Pupil of regulation 2016 (and of the evening-school text of the same
// index): a variable number of counted courses in block I with the early
// warning before admission, one fixed order of P1 and P2 per focus,
// language rules by year group, three-hour course types, E-phase
// obligations by school kind and the preparatory course.
class TSchuelerVOGO2016 : public TSchuelerVOGO2012
{
public:
    explicit TSchuelerVOGO2016(const QString& nschuelernr) : TSchuelerVOGO2012(nschuelernr)
    {
        FSchulHerkunftSchluessel = -1;
        FEPhSprachVerpfZweiteFSErf = false;
    }

    static std::unique_ptr<TCheckSchueler> Create(const QString& nschuelernr)
    {
        return std::make_unique<TSchuelerVOGO2016>(nschuelernr);
    }

    void BestimmeAltsprachen() override;
    std::unique_ptr<TVersUeberpSchueler> ErzeugeVersUeberpSchueler() const override;
    void PruefePFachUndKurswahlenKonsistenz() override;
    void EPhCheckBelegung() override;
    void VorKurseCheckBelegung() override;
    void PruefePruefungsfaecher() override;
    bool IstPKombinationZulaessig(const TPFLeistungen* erste, const TPFLeistungen* zweite, const TPFLeistungen* dritte,
                                  TSchwerpunkt swp) override;
    int Block1Umrechnung(int roh) const override;
    void BerechneBlock1() override;

    // courses with at least 5 points block I needs out of e counted courses
    static int MindestKurse5Punkte(int e);

    // the year group's current time point (filled by the check driver);
    // from zpWahlen to zpSem4 a failed course count is an early warning
    ZeitPunkte AktZeitPunkt = zpJahrgAng;

protected:
    int RegelJahr() const override { return 2016; }

private:
    void PruefeFremdspracheAlsPruefungsfach2016(const TPFLeistungen* p, PKennungen pk);
};

} // namespace orvik

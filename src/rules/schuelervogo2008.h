#pragma once

#include "rules/schuelervogo2007.h"

namespace orvik {

// Pupil of regulation 2008 (and of the evening-school text of the same
// index): the rules of 2007 with the school of origin, the stored
// second-language flag, rules by the length of the course of education and
// the block I conversion to the nearest integer.
class TSchuelerVOGO2008 : public TSchuelerVOGO2007
{
public:
    explicit TSchuelerVOGO2008(const QString& nschuelernr) : TSchuelerVOGO2007(nschuelernr) {}

    static std::unique_ptr<TCheckSchueler> Create(const QString& nschuelernr)
    {
        return std::make_unique<TSchuelerVOGO2008>(nschuelernr);
    }

    void PruefeBelegungsverpflichtungen(const TAuswahlParameter& P) override;
    bool GetEPhSprachVerpfZweiteFSErf() const override { return FEPhSprachVerpfZweiteFSErf; }
    void SetEPhSprachVerpfZweiteFSErf(bool value) override { FEPhSprachVerpfZweiteFSErf = value; }
    void BestimmeAltsprachen() override;
    std::unique_ptr<TVersUeberpSchueler> ErzeugeVersUeberpSchueler() const override;
    void PruefePruefungsfaecher() override;
    int MindestWochenstunden() const override { return FDauerBildungsgang == 12 ? 34 : 32; }
    TFremdsprache* NeueFremdsprache() override;
    bool IstPKombinationZulaessig(const TPFLeistungen* erste, const TPFLeistungen* zweite, const TPFLeistungen* dritte,
                                  TSchwerpunkt swp) override;
    int Block1Umrechnung(int roh) const override;

    // the nearest integer of (8K + 4M) / 3
    static int GewichtetesErgebnisMitMuendlich(int klausur, int mdl);

    int SchulHerkunftSchluessel() const { return FSchulHerkunftSchluessel; }
    void setSchulHerkunftSchluessel(int value) { FSchulHerkunftSchluessel = value; }

    int FSchulHerkunftSchluessel = -1;
    bool FEPhSprachVerpfZweiteFSErf = false;
};

} // namespace orvik

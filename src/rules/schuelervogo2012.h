#pragma once

#include "rules/schuelervogo2008.h"

namespace orvik {

// Pupil of regulations 2012 and 2014 (and of the evening-school texts of
// the same indexes): block I of 36 courses with the increased-level
// courses of P1, P2 and P3 counting twice, the total sport grade tested
// against its parts, at least 36 courses, own obligations for colleges and
// evening grammar schools.
class TSchuelerVOGO2012 : public TSchuelerVOGO2008
{
public:
    explicit TSchuelerVOGO2012(const QString& nschuelernr) : TSchuelerVOGO2008(nschuelernr)
    {
        FSchulHerkunftSchluessel = -1;
        FEPhSprachVerpfZweiteFSErf = false;
    }

    static std::unique_ptr<TCheckSchueler> Create(const QString& nschuelernr)
    {
        return std::make_unique<TSchuelerVOGO2012>(nschuelernr);
    }

    void PruefeBelegungsverpflichtungen(const TAuswahlParameter& P) override;
    void VerteileBloecke(const TAuswahlParameter& P, std::uint8_t flag) override;
    void BerechneAbiErgebnis() override;
    void BestimmeAltsprachen() override;
    std::unique_ptr<TVersUeberpSchueler> ErzeugeVersUeberpSchueler() const override;
    int MindestWochenstunden() const override;
    int Block1Umrechnung(int roh) const override;
    void BerechneBlock1() override;

protected:
    // obligations of colleges and evening grammar schools
    bool PruefeBelegungNachSchulart(const TAuswahlParameter& P) override;
    // the year whose changes the shared steps apply (2012 or 2016)
    virtual int RegelJahr() const { return 2012; }
    int Block1Hoechstzahl() const override { return RegelJahr() >= 2016 ? KurseEinzubringen() : 36; }
    bool PruefungsfachKurseInBlock1() const override { return true; }

    // Block I lists with the increased-level courses of P1 .. P3
    void ZaehleBlock1(int& roh, int& k1, int& k2, bool ohneNoteBest = false);

    // the Greek certificate of 13 years
    bool Graecum13();

private:
    void ZaehleAllgemein(FachKategorienSet& d, FachKategorienSet ziel, const TFremdsprache* l);
    void ZaehleKolleg(FachKategorienSet& d, FachKategorienSet ziel);
    void ZaehleAbendGymnasium(FachKategorienSet& d, FachKategorienSet ziel);
    void ZaehleKuenste(FachKategorienSet& d);
    // the seminar pair around the term paper; ohneFehler: the single
    // search of the 2016 colleges, which never fails
    void ZaehleSeminar(bool ohneFehler);
};

} // namespace orvik

#pragma once

#include "rules/schuelervogo2005.h"

#include <utility>
#include <vector>

namespace orvik {

// Pupil of regulation 2007 (and of the evening-school text of the same
// index): block I of 36 courses with the increased-level courses of P1
// and P2 counting twice, block II of the exams weighted fourfold, a
// seminar subject, obligations by the length of the course of education.
class TSchuelerVOGO2007 : public TSchuelerVOGO2005
{
public:
    explicit TSchuelerVOGO2007(const QString& nschuelernr) : TSchuelerVOGO2005(nschuelernr) {}

    static std::unique_ptr<TCheckSchueler> Create(const QString& nschuelernr)
    {
        return std::make_unique<TSchuelerVOGO2007>(nschuelernr);
    }

    void PruefeBelegungsverpflichtungen(const TAuswahlParameter& P) override;
    void VerteileBloecke(const TAuswahlParameter& P, std::uint8_t flag) override;
    void BerechneAbiErgebnis() override;
    TKurseAuswaehlerClass AuswaehlerKlasse() const override;
    std::unique_ptr<TVersUeberpSchueler> ErzeugeVersUeberpSchueler() const override;
    int PruefungsergebnisSchriftlich(int klausur, int mdl, mdlPruefungsArten art) override;
    int PruefungsergebnisSportLF(int praktisch, int klausur, int mdl, mdlPruefungsArten art,
                                 std::optional<int> gesamt) override;
    int PruefungsergebnisSportP5(int praktisch, int mdl, std::optional<int> gesamt) override;
    int PruefungsergebnisMuendlich(int mdl) override;
    int MindestWochenstunden() const override { return 32; }

    // raw block I points -> block I points
    virtual int Block1Umrechnung(int roh) const;
    // block I points and the admission thresholds
    virtual void BerechneBlock1();
    bool ValenzObergrenze(int frei, int& bedingungen, int& gesamtpunkte) override;
    void BereiteValenzSucheVor() override;
    // the most courses block I counts
    virtual int Block1Hoechstzahl() const { return 36; }
    // every passed attempt counts a course of each exam subject in each half-year in block I
    virtual bool PruefungsfachKurseInBlock1() const { return false; }

    // average grade of a total; none (0) below 300 points
    static double Durchschnitt(int gesamtpunkte);

    const std::optional<int>& SportGesamt() const { return FSportGesamt; }
    void setSportGesamt(std::optional<int> value) { FSportGesamt = value; }

    // total sport exam grade when the school gives one as a whole
    std::optional<int> FSportGesamt;

protected:
    // The exam block, the conditions, total and average; bll: the weighted
    // term paper, jahr selects the changes of 2012 (P3 increased-level, the
    // total sport grade tested against its parts).
    void BerechnePruefungsblock(int bll, int jahr);
    // Block I lists: increased-level courses of the first anzPF exam
    // subjects count twice (a fifth one single); raw points and the courses
    // with at least 5 points of the double (k2) and single (k1) courses;
    // ohneNoteBest: a course without a mark counts with 15 points.
    void ZaehleBlock1MitLF(int anzPF, int& roh, int& k1, int& k2, bool ohneNoteBest = false);
    // clears the points of blocks I and II before block I is counted
    void LoescheBlockPunkte();
    // block I from its raw points; raises EZulassung below 200 points
    void SetzeBlock1(int roh);
    // raises EZulassung below the least numbers of single and double
    // weighted courses with at least 5 points
    void PruefeBlock1Kurse(int einfach, int mindEinfach, int doppelt, int mindDoppelt);
    // the last steps of the distribution: the block presets, block I and the certificate remarks
    void SchliesseBlockverteilungAb();
    // the total sport grade against the partial marks of an exam subject
    void PruefeSportGesamtnote(const TPFLeistungen* p, bool p5) const;

private:
    void ZaehleVerpflichtungen2007(bool neueSpracheZuerst);
    // whether the valence in use of course j (j < frei, or a course without
    // valences to choose) or one of its valences (from frei on) is that of
    // one of the first three exam subjects
    bool LeistungsfachMoeglich(int j, int frei);

    // A course of AlleKurse as the bound sees it, made before a valence search.
    struct TGrenzKurs
    {
        const TCheckKurs* kurs = nullptr;
        // the valence in use is that of P1 to P3 (courses without valences to choose)
        bool lfFest = false;
        // some valence to choose is
        bool lfOffen = false;
        // each valence to choose and whether it is that of P1 to P3
        std::vector<std::pair<const TValenz*, bool>> lf;
        // the categories of the valences to choose
        FachKategorienSet katOffen;
    };
    std::vector<TGrenzKurs> m_grenzKurse;
    // working lists of the bound, kept between its calls
    std::vector<int> m_grenzWerte, m_grenzRest;
    std::vector<char> m_grenzPflicht;
};

} // namespace orvik

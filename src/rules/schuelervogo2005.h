#pragma once

#include "rules/checkschueler.h"
#include "rules/kurssuche.h"

#include <memory>
#include <optional>
#include <vector>

namespace orvik {

class TEinbringSuche2005;
class TLockereBelegung;

// Pupil of regulation 2005 (and of the evening-school text of the same
// index): exam subjects P1 to P5 with a focus, block I of 22 courses,
// block II of the increased-level courses of P1 and P2, block III of the
// exams.
class TSchuelerVOGO2005 : public TCheckSchueler
{
public:
    explicit TSchuelerVOGO2005(const QString& nschuelernr);
    ~TSchuelerVOGO2005() override;

    static std::unique_ptr<TCheckSchueler> Create(const QString& nschuelernr)
    {
        return std::make_unique<TSchuelerVOGO2005>(nschuelernr);
    }

    // ---- slots of the frame ----
    bool BFachUnterPFaechern() override;
    void PruefeBelegungsverpflichtungen(const TAuswahlParameter& P) override;
    void SetzeAufBestes() override;
    void PruefeSprachverpflichtung() override;
    bool VorUeberpruefung() override;
    TPFLeistungen* GetPfL(PKennungen APKennung) override;
    TPFLeistungen* SetPfL(PKennungen APKennung, TPFLeistungen* AValue) override;
    void SpeichereVersuch(const Exception* E) override;
    void VerteileBloecke(const TAuswahlParameter& P, std::uint8_t flag) override;
    void BerechneAbiErgebnis() override;
    TKurseAuswaehlerClass AuswaehlerKlasse() const override;
    void BestimmeAltsprachen() override;
    std::unique_ptr<TVersUeberpSchueler> ErzeugeVersUeberpSchueler() const override;
    bool CalcMindestPunktzahl(QString& np, QDateTime& npt, int& mpz) override;
    void PruefePFachUndKurswahlenKonsistenz() override;
    void EPhCheckBelegung() override;
    void VorKurseCheckBelegung() override;
    void SetSchwerpunkt(TSchwerpunkt ASchwerpunkt) override { FSchwerpunkt = ASchwerpunkt; }
    bool BelegungMoeglich(int frei) override;
    bool VorpruefungOhneValenzen() const override;
    void BereiteValenzSucheVor() override;

    // ---- slots introduced from 2005 on ----
    virtual void PruefePruefungsfaecher();
    virtual int PruefungsergebnisSchriftlich(int klausur, int mdl, mdlPruefungsArten art);
    virtual int PruefungsergebnisSportLF(int praktisch, int klausur, int mdl, mdlPruefungsArten art,
                                         std::optional<int> gesamt);
    virtual int PruefungsergebnisSportP5(int praktisch, int mdl, std::optional<int> gesamt);
    virtual int PruefungsergebnisMuendlich(int mdl);
    virtual int BLLErgebnis(int schriftl, int kolloqium);
    virtual int MindestWochenstunden() const;
    virtual void WaehleEinzubringendeKurse(bool mitNeuerSprache);
    virtual TFremdsprache* NeueFremdsprache();
    virtual bool IstPKombinationZulaessig(const TPFLeistungen* erste, const TPFLeistungen* zweite,
                                          const TPFLeistungen* dritte, TSchwerpunkt swp);

    // ---- steps of the exam-subject check, shared with later regulations ----
    void PruefeFremdspracheAlsPruefungsfach(const TPFLeistungen* p, PKennungen pk);
    void PruefePruefungsfaecherVorstufe();
    void PruefeAufgabenfelderAbgedeckt();
    void PruefeZweiKernfaecher();
    void PruefeAnforderungsniveauWaehlbar();
    bool IstKategorieUnterPFaechern(FachKategorien kat);
    bool IstKategorieMengeUnterPFaechern(FachKategorienSet kats);

    // The obligation search over the subjects of the grouping by subject
    // (FFaecher) whose index zulaessig admits: one course per half-year of
    // the list; the best choice is marked `Benutzt`. On the relaxed course
    // set of the valence search the choice is TLockereBelegung's.
    template <typename Zulaessig>
    bool PruefeBelegungFuerFaecher(const Zulaessig& zulaessig, std::initializer_list<int> halbjahre, int limit,
                                   bool nurLK)
    {
        if (FLockereBelegung) {
            m_lockereGruppen.clear();
            for (int i = 0; i < FFaecher.Count(); ++i)
                if (zulaessig(i))
                    m_lockereGruppen.push_back(i);
            return LockereSuche(halbjahre, limit, nurLK, true);
        }
        TBelegungsSuche s(halbjahre, limit, nurLK);
        for (int i = 0; i < FFaecher.Count(); ++i) {
            if (zulaessig(i))
                s.SucheFach(*FFaecher.GetKursListe(i));
        }
        if (s.Gefunden())
            s.SetzeBenutzt(true);
        return s.Gefunden();
    }

    // the E-phase language obligation; ohneZweite: no second language required
    void PruefeEPhFremdsprachen(bool ohneZweite);

    // average grade of a total in points
    static double Durchschnitt(int gesamtpunkte);

    // P1 .. P5 by index 0 .. 4
    TPFLeistungen* PF(int i) { return GetPfL(static_cast<PKennungen>(pkP1 + i)); }

    // Sport is taught in epochs in the E-phase at the school (the check
    // driver fills it from the year group's subject table).
    bool SportEpochalEPh = false;

protected:
    // the obligations of the qualification phase; jahr selects the changes
    // of regulations 2007 and 2008
    void PruefeBelegungsverpflichtungenNach(const TAuswahlParameter& P, int jahr);
    // its steps, in this order
    void PruefeKursStunden(int jahr);
    void PruefeMindestKursZahl(int jahr);
    void PruefeGNiveauInLeistungsfaechern();
    void PruefePruefungsfachKurse(int jahr);
    // the failure of an obligation of the focus, or none
    std::unique_ptr<ECheck> PruefeBelegungNachSchwerpunkt(const TAuswahlParameter& P, int jahr);
    void PruefePflichtfaecherBelegung(const TAuswahlParameter& P, int jahr);
    void PruefeEPhFaecherUndSport(const TAuswahlParameter& P, int jahr);
    void PruefeSeminarfachBelegung(int jahr);
    // the obligation search in the half-years hj over the admitted subjects
    template <typename Zulaessig>
    bool Suche(std::initializer_list<int> hj, int limit, bool nurLK, const Zulaessig& zulaessig)
    {
        return PruefeBelegungFuerFaecher(zulaessig, hj, limit, nurLK);
    }
    auto KategorieIn(FachKategorienSet kats)
    {
        return [this, kats](int i) { return kats.contains(FFaecher.GetKategorie(i)); };
    }
    // two courses of admitted subjects, in half-years 1 and 2 or in 3 and 4
    template <typename Zulaessig>
    bool BelegtZweiHalbjahre(int limit, const Zulaessig& zulaessig)
    {
        return Suche({1, 2}, limit, false, zulaessig) || Suche({3, 4}, limit, false, zulaessig);
    }
    // steps 1 to 8 of the exam-subject check and step 9 (no subject twice)
    void PruefePruefungsfaecherBisKernfaecher();
    // steps 1 to 4 (levels, sport not P4, the introductory phase)
    void PruefePruefungsfaecherAnfang();
    // every exam subject has a matching half-year-4 course choice
    void PruefePFachPassendeKurswahl();
    void PruefeKeinFachDoppelt();
    // the half-year 4 course and the average of the courses counted for an exam subject
    void MerkePruefungsfachKurse(TPFLeistungen* p, const TEinbringSuche2005& s);
    // without the automatic distribution a course preset to a block must be counted
    void PruefeBlockvorgaben();
    // certificate sentence on the term paper, appended to the remarks
    void HaengeFacharbeitAn(QString& bemerkungen) const;

    // Counting of politics, history and religion or its replacement; gedeckt
    // holds the categories that count as covered already, neueSprache
    // selects the half-year rule of a language begun in the E-phase.
    // jahr selects the changes of 2012 and 2016; ohnePolitikGeschichte:
    // politics and history are counted elsewhere (colleges)
    void ZaehleSozialfaecher(FachKategorienSet gedeckt, bool neueSprache, const char* textErsatz, int jahr = 2005,
                             bool ohnePolitikGeschichte = false);
    void ZaehleReligionOhneHalbjahre(bool neueSprache);
    void ZaehleReligionNachHalbjahren(bool neueSprache);
    void ZaehleFeldBOhneReligion(FachKategorienSet gedeckt, bool neueSprache, const char* textErsatz, int jahr);
    // searches every subject of kats; whether enough were found
    bool SucheKategorien(TEinbringSuche2005& s, FachKategorienSet kats);
    // Fills block I up to ziel courses (22 with the rules of 2005, 36 with
    // those of 2007: only sport courses are varied).
    void FuelleBlock1(int ziel, bool regeln2005, bool regeln2016 = false);
    // categories of P1 .. P5
    FachKategorienSet PFKategorien();
    // the weighted exam result of P1 .. P5 by index i (sport by its parts or
    // its total grade); pkTexte names the code when sport may not be that subject
    int GewichtetesPruefungsergebnis(int i, std::optional<int> sportGesamt,
                                     const TextArray<PKennungenCount>& pkTexte);

    // ---- terms of the language certificates ----
    // n courses of the language up to its last year pass
    bool KursKetteBestanden(int n, const TFremdsprache* l) const;
    // an exam of the language under one of the codes of maske (bits P1..P5) passes
    bool PruefungBestanden(unsigned maske, const TFremdsprache* l);
    // a course of the language up to its last year has at least 5 points
    bool EinKursBestanden(const TFremdsprache* l) const;
    const TFremdsprache* SpracheMitKategorie(FachKategorien kat) const;

    // working grouping of Kurse by subject
    TFachList FFaecher;

    // ---- obligation steps over FFaecher (found courses are marked Benutzt) ----
    bool BelegtDurchgehend(FachKategorienSet kats, int limit, bool nurLK);
    // two courses in half-years 1, 2, else in 3, 4
    bool BelegtZweiKurse(FachKategorienSet kats);
    // the increased-level language of the linguistic focus
    void PruefeSprachlicheLKFremdsprache(const TAuswahlParameter& P);
    // religion, values and norms or philosophy, else two courses of task field B
    void PruefeReligionOderAufgabenfeldB();
    // the seminar obligation of 2016
    void PruefeSeminarfach2016();
    // Obligations of school kinds with rules of their own (from 2012 on);
    // true when they replace the general obligations.
    virtual bool PruefeBelegungNachSchulart(const TAuswahlParameter&) { return false; }

private:
    // the search of PruefeBelegungFuerFaecher on the relaxed course set over m_lockereGruppen
    bool LockereSuche(std::initializer_list<int> halbjahre, int limit, bool nurLK, bool markieren);
    // one run of the obligations on the relaxed course set: passed, failed, or unknown (nothing proven)
    enum class TLockererLauf { bestanden, gescheitert, unbekannt };
    TLockererLauf LockererLauf();

    // the relaxed course set while the obligations run on it, else none
    TLockereBelegung* FLockereBelegung = nullptr;
    std::unique_ptr<TLockereBelegung> m_lockereBelegung;
    std::vector<int> m_lockereGruppen;

    void PruefeVorUeberpruefung();
    void PruefeSportstunden();
    // the obligations of counting (step 2 of WaehleEinzubringendeKurse)
    void ZaehleVerpflichtungen(bool mitNeuerSprache);
    void PruefeBlockSummen();
};

} // namespace orvik

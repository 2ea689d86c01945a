#pragma once

#include "planner/kwbasics.h"

#include <QString>
#include <array>
#include <vector>

namespace orvik {

// One course choice of a pupil (one row of the choices table).
class TKWKursWahl {
public:
    explicit TKWKursWahl(TKWSchueler* nschueler);
    TKWKursWahl(const TKWKursWahl&) = delete;
    TKWKursWahl& operator=(const TKWKursWahl&) = delete;

    int id = 0;
    QString fach;
    KursTypen typ = ktGK;
    int von = 0;
    int bis = 0;
    bool elfer = false;
    bool sport = false;
    WahlFunktionen funktion = wfNormal;
    KursArten art = kaNormal;
    QString kennz;
    QString SortKey;
    std::array<TKWKurs*, 3> Wunsch{nullptr, nullptr, nullptr};
    TKWSemArray<QString> PVFach;
    TKWKurs* AnfKurs = nullptr;
    bool inListe = false;
    int kursbewertung = 0;

    // Working fields of the optimisers.
    std::vector<TKWKurs*> pmkurse;
    std::vector<TKWKurs*> moeglKurse;
    TKWKurs* bestkurs = nullptr;
    bool fest = false;
    TKWKurs* soBestKurs = nullptr;

    TKWSchueler* Schueler() const { return Fschueler; }
    TKWKurs* Kurs() const { return Fkurs; }
    void SetKurs(TKWKurs* c);

    // The subject the choice counts for in half-year h.
    const QString& FachInSem(int h) const;
    bool SportWunschRelevant() const;
    bool SuitableForOpt(int ojs) const;

    // Checks: msg empty when the course fits.
    void KursPasst(const TKWKurs* c, QString& msg) const;
    void KursKomp(const TKWKurs* c, QString& msg) const;
    void KursOKOhneGroesse(const TKWKurs* c, QString& msg) const;
    void KursOKThrowing(const TKWKurs* c) const;
    void KursOK(const TKWKurs* c, QString& msg) const;
    // KursOK without building a message; the optimisers' inner loops use it.
    bool KursOKSchnell(const TKWKurs* c) const;
    bool LeisteFrei(const TKWLeiste* b) const;
    // Parts of the checks for searches that keep the pupil's grid as bits:
    // the course fits the choice (no bar or size test); the course has room;
    // the cells LeisteFrei tests for bar b (nummern from LeistenNummern);
    // the cells the course takes when set on this choice.
    bool KursPasstSchnell(const TKWKurs* c) const;
    bool GroesseOK(const TKWKurs* c) const;
    static TKWLeistenNrSet LeistenNummern(const TKW* kw, const TKWLeiste* b);
    void PruefZellen(const TKWLeiste* b, const TKWLeistenNrSet& nummern, TKWZellen& z) const;
    void BelegteZellen(const TKWKurs* c, TKWZellen& z) const;
    void fillKurseFuerWahl(std::vector<TKWKurs*>& list) const;
    void fillKompKurseFuerWahl(std::vector<TKWKurs*>& list) const;

    void CalcKursBewertung();
    // The score the choice would have on course c with dazu more pupils in it.
    int KursBewertung(const TKWKurs* c, int dazu) const;

    void TakeAsAnfKurs() { AnfKurs = Fkurs; }
    void PutOnAnfKurs();
    void ClearAnfKurs(const TKWKurs* k)
    {
        if (AnfKurs == k)
            AnfKurs = nullptr;
    }

private:
    bool LeisteHalbjahre(const TKWLeiste* b, int& hVon, int& hBis, bool& shift) const;
    bool KursPasstIntern(const TKWKurs* c, QString* msg) const;
    bool SportOK(const TKWKurs* c, bool frischeTabelle) const;
    bool OhneGroesseIntern(const TKWKurs* c, QString* msg) const;
    // Size test; jgs receives the stage whose limit is reached.
    bool GroesseIntern(const TKWKurs* c, QString* msg, TJahrgangsstufe* jgs) const;

    TKWSchueler* Fschueler;
    TKWKurs* Fkurs = nullptr;
};

} // namespace orvik

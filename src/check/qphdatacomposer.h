#pragma once

#include "check/datacomposer.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace orvik {

class TPFLeistungen;
class TValenz;

// Fills the pupil for the qualification phase and runs the check step of
// the time point; one class per regulation (GetInstance).
class TQPhDataComposer : public TDataComposer {
public:
    using TDataComposer::TDataComposer;

    // the composer of the regulation of the current pupil row
    static std::unique_ptr<TQPhDataComposer> GetInstance(TCheckDM* ACheckDM, TCheckSchueler* ASchueler);

    virtual void StandardStunden(int zp);
    virtual void UebertrageFacharbeit(int zp) = 0;

    virtual void CheckWahlenBisSem4(bool AValenzOptimierung) = 0;
    virtual void CheckZulassung(bool AValenzOptimierung) = 0;
    virtual void CheckP4Noten(bool AValenzOptimierung) = 0;
    virtual void CheckKlausurNoten(bool AValenzOptimierung) = 0;
    virtual void CheckAngesetzteP(bool AValenzOptimierung) = 0;
    virtual void CheckFreiwBisAbgeschl(bool AValenzOptimierung) = 0;

protected:
    bool ist2002() const { return RegelJahr() == 2002; }
    virtual void SchwerpunktSetzen() {}
    virtual void StandardStundenErgaenzen() {}
    void BLLLaden(int zp);
    virtual void PKursLaden(const TCheckZeile& z, int zp);
    virtual void SLDZeileLaden(const TCheckZeile& z, int zp);
    virtual bool SportPraxisFehlt();
    // the exam records of the oral subject and of the written ones
    virtual PKennungen MdlPruefungsfach() const = 0;

    // ---- helpers of the check steps
    TPFLeistungen* pfl(int kennung);
    void Berechnen(bool optimierend, bool mitBelegung, bool v);
    [[noreturn]] void Unerreichbar();
    [[noreturn]] void Unerfuellt(AbiBedingungenSet erfbed);
    void BestePruefung(int von, int bis, bool schriftlich, bool muendlich);
    void NotenAuf15VorZeitpunkt();
    void SportBLLAuf15(bool nurWoNull, bool kolloquium);

    std::optional<QStringList> gewSportThemen;

private:
    void SportValenz(TValenz* v, const QString& thema);
    int HoursOhneKurs(const TCheckKurs* k, FachKategorien kat) const;
};

} // namespace orvik

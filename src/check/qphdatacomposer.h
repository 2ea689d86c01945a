#pragma once

#include "check/datacomposer.h"
#include "check/datacomposervorlage.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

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
    // the later steps run alike for every regulation over its exam records
    virtual void CheckZulassung(bool AValenzOptimierung);
    virtual void CheckP4Noten(bool AValenzOptimierung);
    virtual void CheckKlausurNoten(bool AValenzOptimierung);
    virtual void CheckAngesetzteP(bool AValenzOptimierung);
    virtual void CheckFreiwBisAbgeschl(bool AValenzOptimierung);

protected:
    bool ist2002() const { return RegelJahr() == 2002; }
    virtual void SchwerpunktSetzen() {}
    virtual void StandardStundenErgaenzen() {}
    void BLLLaden(int zp);
    virtual void PKursLaden(const TCheckZeile& z, int zp);
    // the choice row `zeile` of `sld`
    virtual void SLDZeileLaden(int zeile, int zp);
    virtual bool SportPraxisFehlt();
    // the exam records: the written ones from the first to the last, then
    // the oral subject
    virtual PKennungen ErstesPruefungsfach() const = 0;
    virtual PKennungen LetztesSchriftlichesFach() const = 0;
    virtual PKennungen MdlPruefungsfach() const = 0;

    // ---- helpers of the check steps
    TPFLeistungen* pfl(int kennung);
    void Berechnen(bool optimierend, bool mitBelegung, bool v);
    // Berechnen; raises when the conditions can no longer be met
    void ErreichbarBerechnen(bool optimierend, bool mitBelegung, bool v);
    // best exams from the first to `bis`, then an evaluation that must stay reachable
    void BestePruefungErreichbar(int bis, bool sportNurWoNull, bool v);
    // evaluates and writes the results without the oral exams of the written
    // subjects and the colloquium; gives back their exam kinds of before
    std::vector<mdlPruefungsArten> OhneMuendlicheSchreiben(bool v);
    // evaluates with the choices and writes blocks, results and languages
    void ErgebnisseSchreiben(bool v);
    void SportPraktischAuf15();
    [[noreturn]] void Unerreichbar();
    [[noreturn]] void Unerfuellt(AbiBedingungenSet erfbed);
    void BestePruefung(int von, int bis, bool schriftlich, bool muendlich);
    void NotenAuf15VorZeitpunkt();
    void SportBLLAuf15(bool nurWoNull, bool kolloquium);

    std::optional<QStringList> gewSportThemen;

private:
    using TKursVorlage = TDataComposerVorlage::Kurs;
    // the courses from the choice rows: made again from the pupil's former
    // run when nothing they were made from changed, else loaded (and kept)
    void KurseLaden(int zp);
    TDataComposerVorlage::Grundlage KursGrundlage(int zp);
    // the exam records from `pkurse`: as in the pupil's former run when the
    // pupil's state they are filled on is the same (the columns read are
    // never written by the check), else loaded (and kept)
    void PruefungenLaden(int zp);
    bool KurseAusVorlage(const TDataComposerVorlage& vorlage, const TDataComposerVorlage::Grundlage& grundlage);
    TCheckKurs* KursAnlegen(const TKursVorlage& r);
    const TCheckZeile* KursDerWahl(const TCheckZeile& z, int zp, const QString& fach, QString& kurs);
    // `valenzZeilen`: the rows of `valenzen` of the course row `kz`
    void KursValenzenLaden(TKursVorlage& r, const TCheckZeile& kz, const QList<int>& valenzZeilen, int s,
                           const QString& gewaehlt);
    void ValenzOhneKursLaden(TKursVorlage& r, const QString& fach, const QString& gewaehlt);
    void HalbjahresNotePruefen(const TCheckKurs* k, const std::optional<int>& note, int s, int zp, const QString& kurs,
                               const QString& fach);
    void SportValenz(TDataComposerVorlage::Valenz& v, const QString& thema);
    int HoursOhneKurs(const TKursVorlage& r, FachKategorien kat) const;

    // the courses being loaded, kept for the pupil's next run
    std::optional<TDataComposerVorlage::Kurse> m_aufnahme;
};

} // namespace orvik

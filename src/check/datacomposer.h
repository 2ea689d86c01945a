#pragma once

#include "check/checktabelle.h"
#include "domain/abitypes.h"

#include <QString>

#include <optional>

namespace orvik {

class TCheckDaten;
class TCheckDM;
class TDataComposerVorlage;
class TCheckKurs;
class TCheckSchueler;

// Base of the composers that fill a rule-engine pupil from the check data
// module's tables. Neither reference is owned.
class TDataComposer {
public:
    TDataComposer(TCheckDM* ACheckDM, TCheckSchueler* ASchueler);
    virtual ~TDataComposer() = default;
    TDataComposer(const TDataComposer&) = delete;
    TDataComposer& operator=(const TDataComposer&) = delete;

    // raises the regulation's condition failure
    [[noreturn]] virtual void AbiturBedWerfen(bool nichtErfuellbar, bool bll, AbiBedingungenSet erfbed);
    virtual bool IstPruefungsfachKategorie(FachKategorien k);
    // regulation year of the category sets
    virtual int RegelJahr() const { return 2002; }

protected:
    TCheckDaten& daten() const;
    TCheckZeile& schueler() const;
    // what the runs of the pupil share, or null when the check module keeps
    // none for this pupil
    TDataComposerVorlage* vorlage() const;
    int zp() const;
    // positions `faecher` on the subject; a subject that is not found
    // leaves it where it stands
    void FachPositionieren(const QString& fach);
    const TCheckZeile* fachZeile() const;
    FachKategorien FachKategorie() const;
    QString FachAufgabenfeld() const;
    // languages into the four slots
    void SprachenLaden();
    // subjects taken before the qualification phase
    void BelegungenLaden();
    TCheckKurs* NeuerKurs(int id, const QString& kuerzel, const QString& fach);
    // a stored mark outside min..max is a data error naming the subject and
    // `wo` (the half-year or the exam)
    static void NoteImBereich(const std::optional<int>& note, int min, int max, const QString& fach, const QString& wo);
    // the same for the half-year `sem`
    static void NoteImBereich(const std::optional<int>& note, int min, int max, const QString& fach, int sem);
    static QString Halbjahr(int sem);

    TCheckDM* FCheckDM;
    TCheckSchueler* FSchueler;
    int m_fach = -1;
};

} // namespace orvik

#pragma once

#include "datamodel/baseobject.h"
#include "datamodel/bewertung.h"
#include "datamodel/fach.h"
#include "datamodel/kurswerte.h"

#include <QStringList>

namespace orvik {

class TBelegungsInhaber;

// A pupil's enrolment, in one year record, in a subject or course for one
// or both half-years, with one assessment per half-year.
class TBelegung : public TBaseObject {
    ORVIK_MODEL_CLASS(TBelegung, TBaseObject)
public:
    TBelegung();

    // In the school's subjects; nothing when not found.
    virtual TFach* Fach() const;
    virtual void SetFach(const TFach* fach);
    const TtiOID& FachId() const { return FFachId; }
    void SetFachId(const TtiOID& id) { FFachId = id; }
    int Bis() const { return FBis; }
    virtual void SetBis(int v);
    int Von() const { return FVon; }
    virtual void SetVon(int v);
    virtual QString Kursbezeichnung() const { return {}; }
    virtual QString KursCaption() const { return {}; }
    virtual QString LehrerCaption() const { return {}; }
    virtual QString Fachbezeichnung() const;
    virtual TFachKategorie FachKategorie() const;
    TFremdsprachenTyp FremdsprachenTyp() const { return FFremdsprachenTyp; }
    void SetFremdsprachenTyp(int v);
    TBelegungsArt Art() const { return FArt; }
    void SetArt(int v);
    TKursNiveau Niveau() const { return FNiveau; }
    void SetNiveau(int v);

    // Index 0 half-year 1, index 1 half-year 2.
    TBewertung& GetBewertung(int index) { return *FBewertung[index]; }
    const TBewertung& GetBewertung(int index) const { return *FBewertung[index]; }
    // The year record that owns the enrolment's list, or nothing.
    TtiObject* Jahrgangsdaten() const;
    TBelegungsInhaber* Inhaber() const;

    QString NiveauBezeichnungKurz() const { return NiveauKurz(FNiveau); }
    // The six level names, the position being the level's ordinal; the count.
    static int GetNiveauBezeichner(QStringList& bezeichner);
    // To the newer level names or back (an undetermined level becomes
    // basic when going back).
    virtual void ConvertNiveau(bool neu);

    QString GetCaption() const override;
    void AssignPublishedProps(const TtiObject& source) override;
    void AssignClassProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

protected:
    // The subject id without the checks of the setters.
    void UebernehmeFachId(const TtiOID& id) { FFachId = id; }

private:
    TtiOID FFachId;
    int FBis = 2;
    int FVon = 1;
    std::unique_ptr<TBewertung> FBewertung[2];
    TFremdsprachenTyp FFremdsprachenTyp = fstNichtZutreffend;
    TBelegungsArt FArt = baPflicht;
    TKursNiveau FNiveau = knGrundlegend;
};

} // namespace orvik

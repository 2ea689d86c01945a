#pragma once

#include "datamodel/verantwortlicher.h"

namespace orvik {

enum TZuordnungsListenFunktion { efTeilnehmer = 0, efStellV = 1, efVorsitzender = 2, efBeisitzer = 3, efKeine = 4 };

// A guardian's office as parent representative (table elternschaft); the
// record owns its object of the guardian.
class TElternschaft : public TBaseObject {
    ORVIK_MODEL_CLASS(TElternschaft, TBaseObject)
public:
    using TBaseObject::TBaseObject;
    ~TElternschaft() override;

    TVerantwortlicher* Verantwortlicher() const { return FVerantwortlicher.get(); }
    // Takes the guardian over as its own.
    void SetVerantwortlicher(TVerantwortlicher* v);
    TZuordnungsListenFunktion Funktion() const { return FFunktion; }
    // The current value changes nothing; above 4 raises ERangeError.
    void SetFunktion(int v);
    // Invalid for none.
    QDateTime Von() const { return FVon; }
    void SetVon(const QDateTime& v);
    QDateTime Bis() const { return FBis; }
    void SetBis(const QDateTime& v);
    bool Kreiselternrat() const { return FKreiselternrat; }
    void SetKreiselternrat(bool v);
    bool Stadtelternrat() const { return FStadtelternrat; }
    void SetStadtelternrat(bool v);
    bool Landeselternrat() const { return FLandeselternrat; }
    void SetLandeselternrat(bool v);

    // Now within Von and Bis (none meaning open).
    bool Aktiv() const { return AktivAm(QDateTime::currentDateTime()); }
    bool AktivAm(const QDateTime& jetzt) const;
    // "im Kreiselternrat, im Stadtelternrat, im Landeselternrat" for the set flags.
    QString WeitereFunktionen() const;

    void Children(std::vector<TtiObject*>& out) const override;
    void AssignPublishedProps(const TtiObject& source) override;
    void AssignClassProps(const TtiObject& source) override;

private:
    std::unique_ptr<TVerantwortlicher> FVerantwortlicher;
    TZuordnungsListenFunktion FFunktion = efTeilnehmer;
    QDateTime FVon;
    QDateTime FBis;
    bool FKreiselternrat = false;
    bool FStadtelternrat = false;
    bool FLandeselternrat = false;
};

} // namespace orvik

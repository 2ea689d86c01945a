#pragma once

#include "datamodel/baseobject.h"
#include "datamodel/kursbelegungcount.h"
#include "datamodel/kursbelegungrefliste.h"
#include "datamodel/kurswerte.h"

#include <memory>

namespace orvik {

class TFach;
class TLehrer;
class TSchulgliederung;

// A course of one division: a subject at a level, by a teacher, in one or
// both half-years; open courses are also offered to the other divisions of
// the school year.
class TKurs : public TBaseObject {
    ORVIK_MODEL_CLASS(TKurs, TBaseObject)
public:
    TKurs();
    ~TKurs() override;

    TFremdsprachenTyp TypID() const { return fTypID; }
    void SetTypID(int v);
    QString Bezeichnung() const { return FBezeichnung; }
    void SetBezeichnung(const QString& v) { SetField(FBezeichnung, v); }
    int Bis() const { return FBis; }
    void SetBis(int v);
    int Von() const { return FVon; }
    void SetVon(int v);
    const TtiOID& FachId() const { return FFachId; }
    void SetFachId(const TtiOID& id) { FFachId = id; }
    const TtiOID& LehrerId() const { return FLehrerId; }
    void SetLehrerId(const TtiOID& id) { FLehrerId = id; }
    // In the school's subjects; nothing for a null id.
    TFach* Fach() const;
    // A subject that is no foreign language resets TypID.
    void SetFach(const TFach* fach);
    QString Fachbezeichnung() const;
    QString Spezial() const { return FSpezial; }
    void SetSpezial(const QString& v) { SetField(FSpezial, v); }
    // In the context's teacher list, read first when still unread.
    TLehrer* Lehrer() const;
    void SetLehrer(const TLehrer* lehrer);
    TKursNiveau Niveau() const { return FNiveau; }
    void SetNiveau(int v);
    bool OffenerKurs() const { return FOffenerKurs; }
    void SetOffenerKurs(bool v) { SetField(FOffenerKurs, v); }
    TBelegungsArt Art() const { return FArt; }
    void SetArt(TBelegungsArt v) { SetField(FArt, v); }
    bool GrWechsel() const { return FGrWechsel; }
    void SetGrWechsel(bool v) { SetField(FGrWechsel, v); }
    TWochentag Wochentag() const { return FWochentag; }
    void SetWochentag(TWochentag v) { SetField(FWochentag, v); }
    // Read only when the list itself is read.
    TKursBelegungRefListe& BelegungsReferenzen() const { return *FBelegungsReferenzen; }
    TKursBelegungCount& BelegungCount() const { return *FBelegungCount; }
    int Belegungszahl() const { return FBelegungszahl; }
    void SetBelegungszahl(int v) { FBelegungszahl = v; }
    bool BelUpdate = false;
    TUpdateSchuelerBelegungSpalten NiveauArtTypInBelegungen;

    // The owning division (nothing for an open course of another one).
    virtual TSchulgliederung* Schulgliederung() const;
    // The integer of the division's school-form id, 0 without one.
    int GetSchulformKennzahl() const;
    QString WochentagAsString() const;
    QString NiveauBezeichnungKurz() const { return NiveauKurz(FNiveau); }
    QString NiveauArtTypBezeichnung() const;

    bool IsEmpty() const;
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    // Names and subject names equal (case of A-Z ignored only), same kind.
    bool IstGleich(const TKurs& kurs) const;
    bool ZeitraumGleich(const TKurs* kurs) const;
    // Find callback: the object is a course with this course's id.
    void KursSuchenFkt(const TtiObject* objekt, bool& gefunden) const;
    void ConvertNiveau(bool neu);
    void ConvertNiveau(const TSchulgliederung& schulgliederung);
    void ConvertNiveau();

    TKurs* Clone() const;
    // "%s [%s]" with the weekday, else the name.
    QString GetCaption() const override;
    void Children(std::vector<TtiObject*>& out) const override;
    void AssignPublishedProps(const TtiObject& source) override;
    void AssignClassProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    QString FBezeichnung;
    int FBis = 2;
    TtiOID FFachId;
    QString FSpezial;
    int FVon = 1;
    TtiOID FLehrerId;
    TFremdsprachenTyp fTypID = fstNichtZutreffend;
    TKursNiveau FNiveau = knUnbestimmt;
    std::unique_ptr<TKursBelegungRefListe> FBelegungsReferenzen;
    bool FOffenerKurs = false;
    TBelegungsArt FArt = baPflicht;
    bool FGrWechsel = false;
    int FBelegungszahl = 0;
    std::unique_ptr<TKursBelegungCount> FBelegungCount;
    TWochentag FWochentag = wtKein;
};

// Equal texts when only the letters A-Z are compared without case.
bool GleichOhneGrossKleinAZ(const QString& a, const QString& b);

} // namespace orvik

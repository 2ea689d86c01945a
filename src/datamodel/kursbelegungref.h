#pragma once

#include "datamodel/baseobject.h"
#include "datamodel/kurswerte.h"

namespace orvik {

// One enrolled pupil of a course; its identifier is the enrolment row's.
// The values are plain (nothing is marked changed).
class TKursBelegungRef : public TBaseObject {
    ORVIK_MODEL_CLASS(TKursBelegungRef, TBaseObject)
public:
    using TBaseObject::TBaseObject;

    QString JGDID;
    QString GruppenName;
    QString Rufname;
    QString Vornamen;
    QString Nachname;
    int Von = 1;
    int Bis = 2;
    TGeschlecht Geschlecht = gUnbestimmt;
    TKursNiveau Niveau = knGrundlegend;

    QString NiveauBezeichnungKurz() const { return NiveauKurz(Niveau); }
    // Find callback: the object is an enrolment with this reference's id.
    void FindeBelegung(const TtiObject* objekt, bool& gefunden) const;
    void AssignPublishedProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;
};

} // namespace orvik

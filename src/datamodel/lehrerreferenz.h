#pragma once

#include "datamodel/tiobject.h"
#include "domain/kolvistypes.h"

#include <QDateTime>

namespace orvik {

class TLehrerReferenz : public TtiObject {
    ORVIK_MODEL_CLASS(TLehrerReferenz, TtiObject)
public:
    using TtiObject::TtiObject;
    QString Nachname, Vornamen, Rufname;
    TGeschlecht Geschlecht = gUnbestimmt;
    QDateTime Zugang, Abgang;
    bool zzBeurlaubt = false;
    QString AbgeordnetAn;
    TtiOID DienstbezeichnungId;
    // Abgang set, not before Zugang and before the comparison time (now).
    bool IstAbgegangen(const QDateTime& vgl = QDateTime::currentDateTime()) const
    {
        return Abgang.isValid() && !(Zugang.isValid() && Abgang < Zugang) && Abgang < vgl;
    }
};

// One link of a guardian and a year-data record of the pupil, as the

} // namespace orvik

/*
 * Flat record of a pupil with its group, division and school year, held as plain values and ids
 * rather than links to other model objects.
 */
#pragma once

#include "datamodel/tiobject.h"
#include "domain/kolvistypes.h"

#include <QDateTime>

namespace orvik {

class TSchuelerReferenz : public TtiObject {
    ORVIK_MODEL_CLASS(TSchuelerReferenz, TtiObject)
public:
    using TtiObject::TtiObject;
    QString Nachname, Vornamen, Rufname;
    TGeschlecht Geschlecht = gUnbestimmt;
    TJahrgangsdatenStatus Status = jgdsNormal;
    QString KlassenLehrer, GruppeBezeichnung, SchulformKuerzel, SchuljahrBezeichnung;
    TtiOID GruppeId, SchulgliederungId, SchuljahrId, JahrgangsdatenId;
    // Starts at -1, which keeps an unfilled record apart from level 0.
    int Jahrgangsstufe = -1;
};

} // namespace orvik

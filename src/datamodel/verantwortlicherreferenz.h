/*
 * Carries one search result that joins a guardian with a pupil and the pupil's school year,
 * division and group, as plain public fields without setters.
 */
#pragma once

#include "datamodel/tiobject.h"
#include "domain/kolvistypes.h"

#include <QDateTime>

namespace orvik {

class TVerantwortlicherReferenz : public TtiObject {
    ORVIK_MODEL_CLASS(TVerantwortlicherReferenz, TtiObject)
public:
    using TtiObject::TtiObject;
    QString Nachname, Vornamen, Rufname;
    TGeschlecht Geschlecht = gUnbestimmt;
    QString SchuelerNachname, SchuelerVornamen, SchuelerRufname;
    TGeschlecht SchuelerGeschlecht = gUnbestimmt;
    TJahrgangsdatenStatus SchuelerStatus = jgdsNormal;
    QString Schuljahr, SchulformKuerzel, Gruppe;
    // Each id starts out null, so one that was not filled in can be told from 0.
    TtiOID SchuelerID, SchuljahrID, SchulgliederungID, GruppeID, JahrgangsdatenID, VerantwortlicherID;
    bool Aktuell = false;
    bool StatusNormal = true;
    QString GruppenListe, SchulformKuerzelListe;
};

} // namespace orvik

/*
 * Holds flat result rows for the pupil, teacher and guardian finders, together with one typed list
 * for each kind of row. A list names its read task through ReadTaskName, and the visitors
 * registered under that name fill it with rows whose public fields carry names, display texts and
 * ids instead of pointers to model objects. The fields are plain members without setters, so
 * writing to them does not mark a row as changed.
 */
#pragma once

#include "datamodel/baseobjectlist.h"
#include "domain/kolvistypes.h"

#include <QDateTime>

namespace orvik {

// A pupil as the pupil finder delivers it.
class TSchuelerReferenz : public TtiObject {
    ORVIK_MODEL_CLASS(TSchuelerReferenz, TtiObject)
public:
    using TtiObject::TtiObject;
    QString Nachname, Vornamen, Rufname;
    TGeschlecht Geschlecht = gUnbestimmt;
    TJahrgangsdatenStatus Status = jgdsNormal;
    QString KlassenLehrer, GruppeBezeichnung, SchulformKuerzel, SchuljahrBezeichnung;
    TtiOID GruppeId, SchulgliederungId, SchuljahrId, JahrgangsdatenId;
    int Jahrgangsstufe = -1;
};

// A teacher as the teacher finder delivers it.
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
        // With Zugang in 2020, an Abgang in 2019 is ignored and one in 2022 counts once vgl is
        // later than it; an Abgang equal to vgl does not count yet. Without a valid Zugang only
        // the comparison with vgl remains.
        return Abgang.isValid() && !(Zugang.isValid() && Abgang < Zugang) && Abgang < vgl;
    }
};

// One link of a guardian and a year-data record of the pupil, as the
// guardian finder delivers it.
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
    // A guardian with several links appears in several rows, so VerantwortlicherID may repeat
    // within a list.
    TtiOID SchuelerID, SchuljahrID, SchulgliederungID, GruppeID, JahrgangsdatenID, VerantwortlicherID;
    bool Aktuell = false;
    bool StatusNormal = true;
    QString GruppenListe, SchulformKuerzelListe;
};

// The lists the three finders fill.
class TSchuelerReferenzListe : public TTypedList<TSchuelerReferenz, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TSchuelerReferenzListe, TBaseObjectList)
public:
    using TTypedList<TSchuelerReferenz, TBaseObjectList>::TTypedList;

protected:
    // Must equal the task name the pupil finder's visitors are registered under, or the list's
    // read finds none of them.
    QString ReadTaskName() const override { return QStringLiteral("FindenSchuelerTask_Read"); }
};

class TLehrerReferenzListe : public TTypedList<TLehrerReferenz, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TLehrerReferenzListe, TBaseObjectList)
public:
    using TTypedList<TLehrerReferenz, TBaseObjectList>::TTypedList;

protected:
    QString ReadTaskName() const override { return QStringLiteral("FindenLehrerTask_Read"); }
};

class TVerantwortlicherReferenzListe : public TTypedList<TVerantwortlicherReferenz, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TVerantwortlicherReferenzListe, TBaseObjectList)
public:
    using TTypedList<TVerantwortlicherReferenz, TBaseObjectList>::TTypedList;

protected:
    QString ReadTaskName() const override { return QStringLiteral("FindenVerantwortlicheTask_Read"); }
};

} // namespace orvik

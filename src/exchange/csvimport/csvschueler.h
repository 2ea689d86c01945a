#pragma once

// The messages of a check of the CSV import: one entry per problem, with
// the pupil it concerns and its CSV record.

#include "datamodel/baseobject.h"
#include "datamodel/baseobjectlist.h"
#include "datamodel/schueler.h"

namespace orvik {

// The pupils a check built or rejected; owns them.
class TCSVSchuelerObjekte : public TTypedList<TSchueler, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TCSVSchuelerObjekte, TBaseObjectList)
public:
    using TTypedList<TSchueler, TBaseObjectList>::TTypedList;
};

enum TMeldungsart { maUebergehen, maFehler };
QString MeldungsartAsString(TMeldungsart art);

class TCSVSchueler : public TBaseObject {
    ORVIK_MODEL_CLASS(TCSVSchueler, TBaseObject)
public:
    TCSVSchueler(TSchueler* schueler = nullptr, TMeldungsart art = maUebergehen, const QString& meldung = {},
                 int csvZeile = -1);

    // Not owned: the pupil lies in the pupil or rejected list of the import.
    TSchueler* Schueler() const { return fSchueler; }
    int CSVZeile() const { return fCSVZeile; }
    QString Meldung() const { return fMeldung; }
    TMeldungsart Meldungsart() const { return fMeldungsArt; }

private:
    TSchueler* fSchueler;
    int fCSVZeile;
    QString fMeldung;
    TMeldungsart fMeldungsArt;
};

class TCSVSchuelerListe : public TTypedList<TCSVSchueler, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TCSVSchuelerListe, TBaseObjectList)
public:
    using TTypedList<TCSVSchueler, TBaseObjectList>::TTypedList;

    // Appends an entry; a pupil in posCreate becomes posClean.
    TCSVSchueler* AddSchuelerMeldung(TSchueler* schueler, int csvZeile, TMeldungsart art, const QString& meldung);
    int CountFehler() const;
    int CountUebergehen() const;
    // Every message followed by a line break.
    QString Text() const;
};

} // namespace orvik

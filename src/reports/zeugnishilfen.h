#pragma once

#include "domain/abitypes.h"
#include "domain/mapfieldsource.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <memory>

namespace orvik {

class SqlDataset;

// Small pieces the certificate print runs share.

// "ZeugnUnterschriftOrt" (default "Ort???") + ", den " + today as dd.mm.yyyy.
QString StandardOrtUndDatum();

// The template values "ErwerbSA" and "EintrittSA" for the school kind.
QString ErwerbSA(int schulart);
QString EintrittSA(int schulart);

// "(VOGO = 'a' OR VOGO = 'b' ...)" with the names of the versions for the
// school kind (a filter of a memory table, never SQL).
QString VOGOFilter(const QList<GeltendeVOGO>& versionen, int schulart);

// Forgets the stored layout of the report when the year group asks for it.
void ResetLayoutFilename(const QString& reportId);

// A Boolean year-group setting ("WAHR"/"FALSCH"), `def` when missing.
bool JahrgInfoBool(const QString& key, bool def);

// "1611/1612": the year-group number minus 1 and the number.
QString SchuljahrText(int jahrgang);

// The pupil's fields the regulation functions read.
TMapFieldSource SchuelerQuelle(const QVariant& schuelerNr, const QVariant& vogo,
                               const QVariant& dauerBildungsgang = QVariant());

// The grade the introductory-phase certificates and the leaving certificate
// of the qualification phase give for the time point: the introductory-phase
// grade before the first semester, one more up to the second, two from the
// third on.
int JahrgangZumZeitpunkt(const TFieldSource& schueler, int aktZP);

// The study book's cover sheet ("DeckblattStudienbuch"): pupils of 2005 and
// later with their three written exam subjects, tutor and the languages
// begun in classes 5, 7, 9 and 11; the one pupil or all (not opened).
std::unique_ptr<SqlDataset> StudienbuchDeckblatt(const QSqlDatabase& db, int schulart, bool nachKlasse,
                                                 const QString& schuelerNr);

// Points with two digits, empty for none.
QString ZweiStellen(const QVariant& punkte);

} // namespace orvik

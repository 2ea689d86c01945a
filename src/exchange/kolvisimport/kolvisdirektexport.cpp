/*
 * Collects the object ids of the pupils selected by the two filter lists and hands them to the XML
 * writer. Both filters are set before ReadPK loads the list; an empty selection is still written.
 */
#include "exchange/kolvisimport/kolvisdirektexport.h"

#include "datamodel/schuelerliste.h"
#include "exchange/kolvisexport/kolvisxmlmapper.h"

namespace orvik {

void KolvisDirektExport(const QString& kennzahlen, const QString& jahrgangsstufen, const QString& datei)
{
    TSchuelerNachKennzahlExportSchuelerListe liste;
    liste.KennzahlAsSQLList = kennzahlen;
    liste.JahrgangsstufeAsSQLList = jahrgangsstufen;
    liste.ReadPK();
    QList<TtiOID> ids;
    for (int i = 0; i < liste.Count(); ++i)
        ids << liste.Items(i)->OID();
    // the closing message is not shown here
    QString meldung;
    TKolViSXMLMapper::Write(ids, ieaImportProgress, true, meldung, datei);
}

} // namespace orvik

#pragma once

// Pupils of the administration data model into the exchange file, and the
// check of one pupil's exchange form against the schema. Stateless: every
// operation is a class method.

#include "datamodel/tioid.h"
#include "domain/kolvistypes.h"
#include "exchange/txmlkolvis.h"

#include <QList>
#include <QString>

#include <memory>

namespace orvik {

class TSchueler;
class TSchuelerListe;

class TKolViSXMLMapper {
public:
    // Writes the pupils with these ids into the new exchange file
    // AFileName; strMessage receives the closing message, or stays empty
    // when the check of the written file failed (an error box shows why;
    // the file stays). A pupil failing its own check raises, and no file
    // is written.
    static void Write(const QList<TtiOID>& ASchuelerIDs, TImportExportArt cImportExport,
                      bool bValidateOutput, QString& strMessage, const QString& AFileName);
    // Appends one "schueler" per id with the progress window of that kind.
    static void ObjToXML2(const TXMLKolViS& xmlSchuelerList, const QList<TtiOID>& ASchuelerIDs,
                          bool bDoValidateSeparate, TImportExportArt cImportExport);
    // The same with the progress window optional.
    static void ObjToXML(const TXMLKolViS& xmlSchuelerList, const QList<TtiOID>& ASchuelerIDs,
                         bool bDoValidateSeparate, bool bShowProgress);
    // Whether the exchange form of this pupil object passes the schema;
    // false with the message, which bDoRaise also raises.
    static bool DoValidate(TSchueler* cSchueler, QString& strMessage, bool bDoRaise);

    // The root attributes of an exported document.
    static void SchreibeWurzel(const TXMLKolViS& root);

    // The schema the checks use: "kolvis.xsd" beside the program unless set
    // (an empty text restores that).
    static QString SchemaDatei();
    static void SetSchemaDatei(const QString& datei);

    // How pupils are read and checked. Gebuendelt: batches through the
    // model's prefetching reads, the pupil's check on a copy of its element
    // in memory, the whole file checked as the tree; Einzeln: one whole read
    // per id, each check parsing saved text again. Both give the same file
    // and the same verdicts.
    enum class TWeg { Gebuendelt, Einzeln };
    static TWeg Weg();
    static void SetWeg(TWeg weg);
    static constexpr int Buendelgroesse = 100;

    // Time spent since the last reset, for the benchmark.
    struct TZeiten {
        qint64 lesenNs = 0;
        qint64 abbildenNs = 0;
        qint64 pruefenNs = 0;
    };
    static TZeiten& Zeiten();

    // reading direction (kolvisread/): validates, checks the version and
    // imports every pupil of the file into the administration database
    static void Read(TSchuelerListe* ASchuelerListe, const QString& AFileName);
    static bool CheckVersion(const QString& Version, const QString& programmversion);
    static void XMLToObj(TSchuelerListe* ASchuelerListe, const TXMLKolViS& xmlSchuelerList);
    // the existing pupil with the element's ident number, read whole, or null
    static std::unique_ptr<TSchueler> SucheSchueler(const TXMLSchueler& AXMLSchueler);
};

} // namespace orvik

/*
 * Exports pupils into an XML tree and checks them against the schema, per pupil and as a whole
 * file. Write builds the root, lets ObjToXML2 append the pupils, saves the text and then validates
 * it on request. The work runs through TSchleife, whose schritt maps and checks one pupil, fed
 * either by single reads or by batches as g_weg selects. Failed schema checks in memory fall back
 * to a parse of the saved text, which supplies the details for the message. The chosen way, the
 * schema path and the time counters are shared by the whole process.
 */
#include "exchange/kolvisexport/kolvisxmlmapper.h"

#include "datamodel/applicationdata.h"
#include "datamodel/befristetervorgang.h"
#include "datamodel/schuelerliste.h"
#include "exchange/kolvisexport/exportoberflaeche.h"
#include "exchange/kolvisexport/schuelerxmlmapper.h"
#include "exchange/kolvisxml.h"
#include "platform/settings/options.h"
#include "platform/settings/versionstrings.h"
#include "platform/xml/validatexml.h"
#include "platform/xml/xmlerror.h"
#include "platform/util/privatefile.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>

namespace orvik {

namespace {

QString& schemaSetting()
{
    static QString datei;
    return datei;
}

// Set it before an export starts: lauf consults it once for the reading way, while schritt asks
// again for each pupil.
TKolViSXMLMapper::TWeg g_weg = TKolViSXMLMapper::TWeg::Gebuendelt;

// Adds the elapsed time to one counter when it goes.
class TStoppuhr {
public:
    explicit TStoppuhr(qint64& ziel) : m_ziel(ziel) { m_uhr.start(); }
    // Runs during stack unwinding too, so a check that throws still counts.
    ~TStoppuhr() { m_ziel += m_uhr.nsecsElapsed(); }

private:
    qint64& m_ziel;
    QElapsedTimer m_uhr;
};

Exception komponentenFehler(const XmlError& e)
{
    return Exception(QString::fromUtf8("Fehler beim Analysieren der Datendatei:\r%1").arg(e.message()));
}

// Parses the text again with validation; the pointer returns to the default.
void streamCheck(const QByteArray& text)
{
    // A local object, so the pointer is reset whether the validation returns or throws.
    struct Zeiger {
        ~Zeiger() { ExportOberflaeche().StandardMauszeiger(); }
    } zeiger;
    XmlDocument geprueft;
    ValidateXMLStreamAgainstSchema(geprueft, text, TKolViSXMLMapper::SchemaDatei());
}

QString schuelerFehlertext(const TSchueler& s, const QString& grund)
{
    return QString::fromUtf8("Fehler bei XML-Analyse der/des Schüler(in/s) '%1'").arg(s.GetCaption()) +
           QStringLiteral("\r\nGrund:\t") + grund;
}

// One pupil's check on a copy of its element in memory; the stream check
// only to word a failure exactly as DoValidate does.
class TEinzelpruefung {
public:
    // The root with its attributes is built once and reused; between checks it must hold no pupil,
    // so that a verdict concerns one pupil alone.
    TEinzelpruefung()
    {
        m_root = Newkolvis(m_doc);
        TKolViSXMLMapper::SchreibeWurzel(m_root);
    }

    void pruefe(TSchueler& s, const XmlNode& element)
    {
        // A deep copy that belongs to m_doc: the original stays linked in the export tree, where
        // the caller still needs it.
        xmlNodePtr kopie = xmlDocCopyNode(element.raw(), m_doc.raw(), 1);
        xmlAddChild(m_root.node().raw(), kopie);
        bool gueltig = true;
        try {
            ValidateXMLDocumentAgainstSchema(m_doc, TKolViSXMLMapper::SchemaDatei());
        } catch (const EValidateXMLError&) {
            gueltig = false;
        } catch (const XmlError& e) {
            // Detached on this path as well, or the next check would see the old copy beside the
            // new one.
            freigeben(kopie);
            throw komponentenFehler(e);
        }
        freigeben(kopie);
        if (!gueltig) {
            QString meldung;
            // Maps the pupil again and parses its text. This call raises the exception with the
            // pupil's caption and the reason, so it has the last word: after a schema failure
            // pruefe throws only if the parse fails too.
            TKolViSXMLMapper::DoValidate(&s, meldung, true);
        }
    }

private:
    static void freigeben(xmlNodePtr kopie)
    {
        // xmlFreeNode does not unlink, so without this the root would keep a pointer to freed
        // memory.
        xmlUnlinkNode(kopie);
        xmlFreeNode(kopie);
    }

    XmlDocument m_doc;
    TXMLKolViS m_root;
};

struct TSchleife {
    const TXMLKolViS& ziel;
    bool pruefen;
    IExportFortschritt* fortschritt;   // null without progress text
    std::unique_ptr<TEinzelpruefung> einzelpruefung;

    // The two ways check at different moments. Einzeln validates a separate mapping before the
    // target gets an element; Gebuendelt maps into the target first and checks that element, so a
    // failure has to take it out again.
    void schritt(int index, TSchueler& s)
    {
        if (fortschritt)
            fortschritt->Progress2(index, s.GetCaption(), QString());
        if (pruefen && g_weg == TKolViSXMLMapper::TWeg::Einzeln) {
            // DoValidate maps the pupil itself, so that mapping counts as checking time here.
            TStoppuhr uhr(TKolViSXMLMapper::Zeiten().pruefenNs);
            QString meldung;
            TKolViSXMLMapper::DoValidate(&s, meldung, true);
        }
        const TXMLSchueler element = ziel.Add();
        {
            TStoppuhr uhr(TKolViSXMLMapper::Zeiten().abbildenNs);
            TSchuelerXMLMapper::ObjToXML(element, &s);
        }
        if (pruefen && g_weg == TKolViSXMLMapper::TWeg::Gebuendelt) {
            TStoppuhr uhr(TKolViSXMLMapper::Zeiten().pruefenNs);
            try {
                pruefer().pruefe(s, element.node());
            } catch (...) {
                // Takes the rejected pupil out of the target, which keeps those that passed
                // before; the rethrow ends the run.
                element.node().remove();
                throw;
            }
        }
    }
    TEinzelpruefung& pruefer()
    {
        // Built on first need, so runs without checks, or the Einzeln way, create no second
        // document.
        if (!einzelpruefung)
            einzelpruefung = std::make_unique<TEinzelpruefung>();
        return *einzelpruefung;
    }

    void einzeln(const QList<TtiOID>& ids)
    {
        for (int i = 0; i < ids.size(); ++i) {
            TSchueler s;
            {
                TStoppuhr uhr(TKolViSXMLMapper::Zeiten().lesenNs);
                s.OID() = ids[i];
                s.Read();
            }
            schritt(i, s);
        }
    }

    void gebuendelt(const QList<TtiOID>& ids)
    {
        // For 250 ids the batches start at 0, 100 and 200, the last with 50, as mid() stops at the
        // end of the list. The index for the progress text continues across batches, so the second
        // one begins at 100.
        for (int start = 0; start < ids.size(); start += TKolViSXMLMapper::Buendelgroesse) {
            const QList<TtiOID> teil = ids.mid(start, TKolViSXMLMapper::Buendelgroesse);
            // the all-pupils kind: a window class of the program shares the
            // plain list's name, and with it the symbols of its table
            TAlleSchuelerListe buendel;
            {
                TStoppuhr uhr(TKolViSXMLMapper::Zeiten().lesenNs);
                buendel.ReadByIds(teil);
                std::vector<TSchueler*> gelesen;
                for (int i = 0; i < buendel.Count(); ++i)
                    gelesen.push_back(buendel.GetItems(i));
                BefristeteVorgaengeVorladen(gelesen);
                JahrgangsdatenVorladen(buendel);
            }
            // Walks the requested ids rather than the read list, so the output keeps the order
            // given by the caller whatever order ReadByIds delivers.
            for (int i = 0; i < teil.size(); ++i)
                schritt(start + i, *einzelnerSchueler(buendel, teil[i]));
        }
    }

    // A pupil of the batch, or one read by itself for an id given twice or
    // missing from the batch.
    TSchueler* einzelnerSchueler(TSchuelerListe& buendel, const TtiOID& id)
    {
        TSchueler* s = buendel.Find(id);
        if (s)
            return s;
        auto* neu = new TSchueler;
        neu->OID() = id;
        buendel.Add(neu);
        TStoppuhr uhr(TKolViSXMLMapper::Zeiten().lesenNs);
        neu->Read();
        return neu;
    }

    void lauf(const QList<TtiOID>& ids)
    {
        if (g_weg == TKolViSXMLMapper::TWeg::Einzeln)
            einzeln(ids);
        else
            gebuendelt(ids);
    }
};

bool mitFortschrittstext(TImportExportArt art) { return art == ieaImportProgress || art == ieaExportProgress; }

} // namespace

QString TKolViSXMLMapper::SchemaDatei()
{
    const QString& gesetzt = schemaSetting();
    return gesetzt.isEmpty()
        ? QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(KolvisSchemaFileName)
        : gesetzt;
}

void TKolViSXMLMapper::SetSchemaDatei(const QString& datei) { schemaSetting() = datei; }

TKolViSXMLMapper::TWeg TKolViSXMLMapper::Weg() { return g_weg; }

void TKolViSXMLMapper::SetWeg(TWeg weg) { g_weg = weg; }

TKolViSXMLMapper::TZeiten& TKolViSXMLMapper::Zeiten()
{
    static TZeiten zeiten;
    return zeiten;
}

void TKolViSXMLMapper::SchreibeWurzel(const TXMLKolViS& root)
{
    WriteKolvisRootAttributes(root, GetExeVersionAsString(false),
                              ApplicationData().Options().GetKolViSDBVersionAsString());
}

void TKolViSXMLMapper::ObjToXML2(const TXMLKolViS& xmlSchuelerList, const QList<TtiOID>& ASchuelerIDs,
                                 bool bDoValidateSeparate, TImportExportArt cImportExport)
{
    const bool mitText = mitFortschrittstext(cImportExport);
    TExportFortschrittSitzung sitzung(true);
    IExportFortschritt* f = sitzung.Fenster();
    if (f) {
        f->SetImportExportArt(cImportExport);
        if (ASchuelerIDs.size() >= 2)
            f->Zeigen();
        f->SetMax(int(ASchuelerIDs.size()));
    }
    // A named object, so that it lives through the run below and is also destroyed when that
    // throws.
    const TMauszeigerVerborgen zeiger(!mitText);
    // A null fortschritt for kinds without text suppresses the Progress2 calls; the window may
    // still be showing.
    TSchleife{xmlSchuelerList, bDoValidateSeparate, mitText ? f : nullptr, nullptr}.lauf(ASchuelerIDs);
}

void TKolViSXMLMapper::ObjToXML(const TXMLKolViS& xmlSchuelerList, const QList<TtiOID>& ASchuelerIDs,
                                bool bDoValidateSeparate, bool bShowProgress)
{
    if (!bShowProgress) {
        TSchleife{xmlSchuelerList, bDoValidateSeparate, nullptr, nullptr}.lauf(ASchuelerIDs);
        return;
    }
    TExportFortschrittSitzung sitzung(true);
    IExportFortschritt* f = sitzung.Fenster();
    if (f) {
        if (ASchuelerIDs.size() >= 2)
            f->Zeigen();
        f->SetMax(int(ASchuelerIDs.size()));
    }
    TSchleife{xmlSchuelerList, bDoValidateSeparate, f, nullptr}.lauf(ASchuelerIDs);
}

bool TKolViSXMLMapper::DoValidate(TSchueler* cSchueler, QString& strMessage, bool bDoRaise)
{
    strMessage.clear();
    // No pupil counts as valid, with the message left empty.
    if (!cSchueler)
        return true;
    XmlDocument doc;
    const TXMLKolViS root = Newkolvis(doc);
    SchreibeWurzel(root);
    // the object given, not a second read by its id
    TSchuelerXMLMapper::ObjToXML(root.Add(), cSchueler);
    try {
        streamCheck(doc.saveToBytes());
    } catch (const EValidateXMLError& e) {
        strMessage = schuelerFehlertext(*cSchueler, e.Reason());
        if (bDoRaise)
            throw Exception(strMessage);
        return false;
    } catch (const XmlError& e) {
        // Not a verdict on the pupil, so it raises whatever bDoRaise says.
        throw komponentenFehler(e);
    }
    return true;
}

namespace {

QString dateiFehlertext(const QString& datei, const EValidateXMLError& e)
{
    return QString::fromUtf8("Beim Schreiben der XML-Datei ist ein Fehler aufgetreten.\r"
                             "Diese Datei kann daher nicht in KolViS importiert werden.\r"
                             "Bitte melden Sie den Fehler im KolViS-Forum.\r\r") +
           QStringLiteral("Datei:\t") + datei + QStringLiteral("\rZeile:\t") + QString::number(e.Line()) +
           QStringLiteral("\rSpalte:\t") + QString::number(e.LinePos()) + QStringLiteral("\rText:\t") +
           e.SrcText() + QStringLiteral("\rGrund:\t") + e.Reason();
}

// The whole file's check: the literal one parses the saved text again; the
// other checks the tree and parses only after a failure, for the position.
void pruefeDatei(const XmlDocument& doc)
{
    // On success the pointer is reset here, because streamCheck, which otherwise does it, is not
    // reached. A schema failure falls through to the parse, which can tell line and column; other
    // XML errors leave to the caller.
    if (TKolViSXMLMapper::Weg() == TKolViSXMLMapper::TWeg::Gebuendelt) {
        try {
            ValidateXMLDocumentAgainstSchema(doc, TKolViSXMLMapper::SchemaDatei());
            ExportOberflaeche().StandardMauszeiger();
            return;
        } catch (const EValidateXMLError&) {
            // worded by the parse below
        }
    }
    streamCheck(doc.saveToBytes());
}

} // namespace

void TKolViSXMLMapper::Write(const QList<TtiOID>& ASchuelerIDs, TImportExportArt cImportExport,
                             bool bValidateOutput, QString& strMessage, const QString& AFileName)
{
    strMessage.clear();
    XmlDocument doc;
    const TXMLKolViS root = Newkolvis(doc);
    // Indentation shapes the saved text and with it the line and column numbers in the error box,
    // since pruefeDatei serialises the same document again.
    doc.setIndent(true);
    SchreibeWurzel(root);
    ObjToXML2(root, ASchuelerIDs, bValidateOutput, cImportExport);
    PrivateFile::save(AFileName, doc.saveToBytes());
    if (bValidateOutput) {
        TStoppuhr uhr(Zeiten().pruefenNs);
        try {
            pruefeDatei(doc);
        } catch (const EValidateXMLError& e) {
            ExportOberflaeche().Fehlermeldung(dateiFehlertext(AFileName, e));
            return;
        } catch (const XmlError& e) {
            throw komponentenFehler(e);
        }
    }
    // Counts the ids given, so an id listed twice counts twice.
    strMessage = QString::fromUtf8("Export abgeschlossen. Es wurden %1 Schüler(innen) exportiert.")
                     .arg(ASchuelerIDs.size());
}

} // namespace orvik

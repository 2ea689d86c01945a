// Reading direction of the exchange mapper: a file validated, its version
// checked and every pupil of it saved into the administration database.

#include "datamodel/schueler.h"
#include "datamodel/schuelerliste.h"
#include "exchange/kolvisexport/exportoberflaeche.h"
#include "exchange/kolvisexport/kolvisxmlmapper.h"
#include "exchange/kolvisexport/schuelerxmlmapper.h"
#include "exchange/kolvisread/kolvisversion.h"
#include "exchange/kolvisread/leseoberflaeche.h"
#include "exchange/kolvisxml.h"
#include "platform/log/logger.h"
#include "platform/settings/versionstrings.h"
#include "platform/xml/validatexml.h"
#include "platform/xml/validatexmlerror.h"

#include <QHash>

namespace orvik {

namespace {

// Created at the first call and then shared by the functions of this file.
const TLogger& mapperLog()
{
    static const TLogger log(QStringLiteral("KolViSXMLMapper"));
    return log;
}

// Puts file, line, column, source text and reason of the validation error into one message; the
// tabs line the values up in the box.
QString lesefehlerText(const EValidateXMLError& e)
{
    return QStringLiteral("Beim Einlesen der XML-Datei ist ein Fehler aufgetreten.\rEntweder ist die Datei beschädigt, "
                          "oder Sie verwenden möglicherweise nicht die aktuelle Version von KolViS.\r\rDatei:\t") +
           e.URL() + QStringLiteral("\rZeile:\t") + QString::number(e.Line()) + QStringLiteral("\rSpalte:\t") +
           QString::number(e.LinePos()) + QStringLiteral("\rText:\t") + e.SrcText() + QStringLiteral("\rGrund:\t") +
           e.Reason();
}

// The id has to be set before Read, which loads the pupil by it. The caller owns the result.
std::unique_ptr<TSchueler> ganzGelesen(const TtiOID& id)
{
    auto s = std::make_unique<TSchueler>();
    s->OID() = id;
    s->Read();
    return s;
}

// The pupils' ids by ident number, read once per import; the first pupil
// in list order wins, and saved pupils join.
class TIdentIndex {
public:
    // ReadPK fills the list once for the whole index. It serves here for ident number and id
    // alone; suche loads the full pupil later, and just for a hit.
    TIdentIndex()
    {
        TAlleSchuelerListe alle;
        alle.ReadPK();
        for (int i = 0; i < alle.Count(); ++i)
            merke(alle.GetItems(i)->IdentNummer(), alle.GetItems(i)->OID());
    }
    void merke(const QString& ident, const TtiOID& id)
    {
        // Pupils without an ident number stay out, since they would otherwise all match one
        // another. A number already present keeps its first id.
        if (!ident.isEmpty() && !m_ids.contains(ident))
            m_ids.insert(ident, id);
    }
    // Returns a freshly read pupil owned by the caller, or nullptr for an empty or unknown number.
    std::unique_ptr<TSchueler> suche(const QString& ident) const
    {
        const auto it = ident.isEmpty() ? m_ids.end() : m_ids.find(ident);
        return it == m_ids.end() ? nullptr : ganzGelesen(*it);
    }

private:
    QHash<QString, TtiOID> m_ids;
};

QString name(const TXMLSchueler& x) { return x.Person().Rufname() + QLatin1Char(' ') + x.Person().Nachname(); }

// What is to happen with one pupil of the file. An empty schueler means nothing is written for
// this pupil; abbrechen then tells a skip from the end of the whole import.
struct TEntscheidung {
    std::unique_ptr<TSchueler> schueler;
    // False leaves the master data as stored, so that year data and the other parts outside it are
    // still imported.
    bool stammdaten = true;
    // False when the pupil is created beside an existing one with the same ident number, which
    // must not be given out twice.
    bool identUebernehmen = true;
    bool abbrechen = false;
};

// Looks the pupil up by ident number and asks the user just when there is a hit. Without a hit a
// new pupil is returned with the defaults: master data and ident number are both taken over.
TEntscheidung entscheide(const TIdentIndex& index, const TXMLSchueler& x)
{
    TEntscheidung e;
    e.schueler = index.suche(x.Identnummer());
    if (!e.schueler) {
        mapperLog().info(QStringLiteral("Schueler neu anlegen"));
        e.schueler.reset(TBaseObject::CreateNew<TSchueler>());
        return e;
    }
    switch (LeseOberflaeche().SchuelerVorhanden(*e.schueler, x)) {
    case vbUeberschreiben:
        mapperLog().info(QStringLiteral("Schueler ueberschreiben"));
        break;
    case vbNurJahrgangsdaten:
        mapperLog().info(QStringLiteral("nur Jahrgangsdaten importieren"));
        e.stammdaten = false;
        break;
    case vbUeberspringen:
        mapperLog().info(QStringLiteral("Schueler ueberspringen"));
        e.schueler.reset();
        break;
    case vbNeuerSchueler:
        mapperLog().info(QStringLiteral("Schueler als neu angelegten Schüler importieren"));
        // The pupil found is dropped and replaced by a new one, so the stored record is not
        // touched.
        e.schueler.reset(TBaseObject::CreateNew<TSchueler>());
        e.identUebernehmen = false;
        break;
    case vbAbort:
    // An answer outside the enumeration ends the import too, rather than writing something the
    // user did not choose.
    default:
        mapperLog().info(QStringLiteral("Import abbrechen"));
        e.schueler.reset();
        e.abbrechen = true;
        break;
    }
    return e;
}

} // namespace

bool TKolViSXMLMapper::CheckVersion(const QString& Version, const QString& programmversion)
{
    return KolvisVersionPruefen(Version, programmversion, TKolvisVersionsMeldung::Mapper);
}

// Builds a complete index for a single search. For many pupils keep one TIdentIndex, as XMLToObj
// does.
std::unique_ptr<TSchueler> TKolViSXMLMapper::SucheSchueler(const TXMLSchueler& AXMLSchueler)
{
    return TIdentIndex().suche(AXMLSchueler.Identnummer());
}

// Imports the pupils one after another: decide, map and save, then add to the index. Each pupil is
// saved by TSchuelerXMLMapper::XMLToObj within its own pass, so there is no common save at the
// end.
void TKolViSXMLMapper::XMLToObj(TSchuelerListe* ASchuelerListe, const TXMLKolViS& xmlSchuelerList)
{
    const int anzahl = xmlSchuelerList.Count();
    // Counts the pupils written, not those looked at; skipped ones do not raise it.
    int importiert = 0;
    {
        // The block ends the progress session before the closing messages below are shown.
        TExportFortschrittSitzung sitzung(false);
        IExportFortschritt* f = sitzung.Fenster();
        // The window may be missing, and for a single pupil it is not shown.
        if (f && anzahl > 1) {
            f->Zeigen();
            f->SetMax(anzahl);
        }
        TIdentIndex index;
        for (int i = 0; i < anzahl; ++i) {
            const TXMLSchueler x = xmlSchuelerList.Items(i);
            mapperLog().info(QStringLiteral("Importiere Schueler:") + name(x));
            TEntscheidung e = entscheide(index, x);
            if (e.abbrechen) {
                LeseOberflaeche().Warnung(
                    QStringLiteral("Der Import wurde nach %1 Schüler(inne)n abgebrochen.").arg(importiert));
                // Pupils saved before the abort stay in the database; the warning gives their
                // number.
                return;
            }
            if (!e.schueler)
                continue;
            TSchuelerXMLMapper::XMLToObj(e.schueler.get(), x, e.stammdaten, e.identUebernehmen);
            // A second element with the same ident number later in the file now finds this pupil
            // and leads to the question instead of another new record.
            index.merke(e.schueler->IdentNummer(), e.schueler->OID());
            mapperLog().info(QStringLiteral("Schueler ") + e.schueler->Rufname() + QLatin1Char(' ') +
                             e.schueler->Nachname() + QStringLiteral(" wurde gespeichert"));
            ++importiert;
            if (f)
                f->Progress(importiert, QString());
        }
    }
    // The caller's list no longer matches the database once something was written, so it is
    // emptied. A null list is allowed.
    if (importiert > 0 && ASchuelerListe)
        ASchuelerListe->Clear();
    // With 5 pupils in the file and 2 skipped the last text reports 3 (von 5). The singular text
    // depends on the size of the file, not on the number imported.
    if (importiert == 0)
        LeseOberflaeche().Information(QStringLiteral("Es wurden keine Schüler(innen) importiert."));
    else if (anzahl == 1)
        LeseOberflaeche().Information(QStringLiteral("Import von 1 Schüler(in) abgeschlossen."));
    else
        LeseOberflaeche().Information(
            QStringLiteral("Import abgeschlossen. Es wurden insgesamt %1 (von %2) Schüler(innen) importiert.")
                .arg(importiert)
                .arg(anzahl));
}

// Validates the file, then checks its version, and maps it after both have passed. A schema error
// or a refused version ends in an error box; a missing version attribute ends in an exception for
// the caller.
void TKolViSXMLMapper::Read(TSchuelerListe* ASchuelerListe, const QString& AFileName)
{
    // Restores the mouse pointer on every way out, the early return and the exceptions included.
    struct Zeiger {
        ~Zeiger() { ExportOberflaeche().StandardMauszeiger(); }
    } zeiger;
    XmlDocument doc;
    try {
        ValidateXMLAgainstSchema(doc, AFileName, SchemaDatei());
    } catch (const EValidateXMLError& e) {
        LeseOberflaeche().Fehler(lesefehlerText(e));
        return;
    }
    // Reading an absent optional element must not add it to the document, because the mappers test
    // with isNull whether an element was there. It has to be set before the elements are accessed.
    doc.setCreateNodesOnAccess(false);
    const TXMLKolViS root = Getkolvis(doc, KolvisVariant::Export);
    // The program version is optional and merely improves the wording of the refusal; an empty one
    // selects the general text.
    const QString programmversion =
        root.node().hasAttribute("programmversion") ? root.Programmversion() : QString();
    if (!root.node().hasAttribute("version"))
        throw Exception(QStringLiteral("Die Import-Datei enthält keine Versionsangabe (Attribut \"version\"). "
                                       "Sie kann nicht eingelesen werden."));
    // On false the error has already been shown by the version check, so nothing more is done
    // here.
    if (CheckVersion(root.Version(), programmversion))
        XMLToObj(ASchuelerListe, root);
}

} // namespace orvik

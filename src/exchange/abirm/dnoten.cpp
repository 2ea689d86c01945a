/*
 * Moves the course-group rows between the in-memory table and the XML binding. Save adds one
 * element per row and stores the document after the last one. Load validates the file first, then
 * checks root and version, and only then hands over to ReadGruppen, which empties the table;
 * whatever fails earlier leaves the old rows in place. An absent average is a null in the table,
 * NaN in the binding and a missing attribute in the file.
 */
#include "exchange/abirm/dnoten.h"

#include "exchange/abirm/abirmeinstellungen.h"
#include "exchange/abirm/dnotenxml.h"
#include "platform/dataset/memorytable.h"
#include "platform/xml/validatexml.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace orvik {

namespace {

// NaN carries a null average to setDezimal, which then leaves the attribute out instead of writing
// 0.
double alsDezimal(const QVariant& v) { return v.isNull() ? std::numeric_limits<double>::quiet_NaN() : v.toDouble(); }

QVariant alsWert(double d) { return std::isnan(d) ? QVariant() : QVariant(d); }

// Averages keep their nulls through alsDezimal, but the counts go through toInt(), so a null count
// is written as 0.
void schreibeZeile(const Dataset& t, const TXMLDnotenGruppe& g)
{
    g.SetGruppe(t.value(QStringLiteral("gruppe")).toString());
    g.SetName(t.value(QStringLiteral("name")).toString());
    g.SetFach(t.value(QStringLiteral("fach")).toString());
    g.SetKurs(t.value(QStringLiteral("kurs")).toString());
    g.SetSchueler(t.value(QStringLiteral("schueler")).toInt());
    g.SetSchueler_m(t.value(QStringLiteral("schueler_m")).toInt());
    g.SetSchueler_w(t.value(QStringLiteral("schueler_w")).toInt());
    g.SetPunkte_vorabi(alsDezimal(t.value(QStringLiteral("punkte_vorabi"))));
    g.SetPunkte_quali(alsDezimal(t.value(QStringLiteral("punkte_quali"))));
    g.SetPunkte_abi(alsDezimal(t.value(QStringLiteral("punkte_abi"))));
    g.SetPunkte_abi_m(alsDezimal(t.value(QStringLiteral("punkte_abi_m"))));
    g.SetPunkte_abi_w(alsDezimal(t.value(QStringLiteral("punkte_abi_w"))));
}

// The getters for name, fach, kurs and the counts raise when the attribute is missing, and post()
// can raise through the table's own checks. Either exception reaches ReadGruppen, which cancels
// the row.
void leseZeile(Dataset& t, const TXMLDnotenGruppe& g, bool mitGruppe)
{
    if (mitGruppe)
        t.setValue(QStringLiteral("gruppe"), g.Gruppe());
    t.setValue(QStringLiteral("name"), g.Name());
    t.setValue(QStringLiteral("fach"), g.Fach());
    t.setValue(QStringLiteral("kurs"), g.Kurs());
    t.setValue(QStringLiteral("schueler"), g.Schueler());
    t.setValue(QStringLiteral("schueler_m"), g.Schueler_m());
    t.setValue(QStringLiteral("schueler_w"), g.Schueler_w());
    const std::pair<const char*, double> punkte[] = {
        {"punkte_vorabi", g.Punkte_vorabi()}, {"punkte_quali", g.Punkte_quali()}, {"punkte_abi", g.Punkte_abi()},
        {"punkte_abi_m", g.Punkte_abi_m()},   {"punkte_abi_w", g.Punkte_abi_w()}};
    // An absent average is skipped, so its column is not assigned for the new row.
    for (const auto& [spalte, wert] : punkte)
        if (!std::isnan(wert))
            t.setValue(QString::fromLatin1(spalte), alsWert(wert));
    t.post();
}

EDNotenLoadXMLException strukturFehler(const EValidateXMLError& e)
{
    return EDNotenLoadXMLException(QString::fromUtf8("Die Struktur der XML-Datei ist fehlerhaft.\r\rDatei:\t") +
                                   e.URL() + QStringLiteral("\rZeile:\t") + QString::number(e.Line()) +
                                   QStringLiteral("\rSpalte:\t") + QString::number(e.LinePos()) +
                                   QStringLiteral("\rText:\t") + e.SrcText() + QStringLiteral("\rGrund:\t") +
                                   e.Reason());
}

} // namespace

bool TDNoten::IsVersionSupported(const QString& version)
{
    return version == QLatin1String("2.0") || version == QLatin1String("2.2");
}

QString TDNoten::VersionsMeldung(const QString& version)
{
    return QString::fromUtf8("Die Version der Durchschnittsnoten-Datei wird nicht unterstützt (Version %1).\r"
                             "Die gespeicherten Durchschnittsnoten können leider nicht wieder hergestellt werden.")
        .arg(version);
}

void TDNoten::Save(MemoryTable& t, const QString& verzeichnis)
{
    XmlDocument doc;
    TXMLDnoten wurzel = NewDnoten(doc);
    abirmxml::setzeWurzelAttribute(wurzel.node(), LandNamespace("http", "/DNoten") + QLatin1Char(' ') +
                                            QLatin1String(DNotenSchemaFileName),
                         QStringLiteral("2.2"));
    const Bookmark marke = t.bookmark();
    t.disableControls();
    // The destructor runs on every exit, also after an exception, and returns to the old row
    // before the controls are enabled again.
    struct Zurueck {
        MemoryTable& t;
        Bookmark marke;
        ~Zurueck()
        {
            if (t.bookmarkValid(marke))
                t.gotoBookmark(marke);
            t.enableControls();
        }
    } zurueck{t, marke};
    t.checkBrowseMode();
    for (t.first(); !t.eof(); t.next())
        schreibeZeile(t, wurzel.Add());
    // mkpath() also succeeds when the folder already exists. A failure raises before the document
    // is saved.
    if (!QDir().mkpath(verzeichnis))
        throw Exception(QString::fromUtf8("Das Verzeichnis \"%1\" konnte nicht angelegt werden.").arg(verzeichnis));
    doc.saveToFile(QDir(verzeichnis).filePath(QLatin1String(DNotenDateiName)));
}

void TDNoten::Load(MemoryTable& t, const QString& verzeichnis, const Meldung& meldeFehler, const QString& schemaDatei)
{
    const QString datei = QDir(verzeichnis).filePath(QLatin1String(DNotenDateiName));
    // A missing file is a normal case: the table keeps its rows and nothing is reported.
    if (!QFileInfo::exists(datei))
        return;
    XmlDocument doc;
    try {
        ValidateXMLAgainstSchema(doc, datei,
                                 schemaDatei.isEmpty() ? SchemaBeimProgramm(DNotenSchemaFileName) : schemaDatei);
    } catch (const EValidateXMLError& e) {
        throw strukturFehler(e);
    }
    const TXMLDnoten wurzel = GetDnoten(doc);
    const QString version = wurzel.Version();
    // Has to stay ahead of ReadGruppen, which empties the table before it reads. Without a
    // callback the file is refused silently.
    if (!IsVersionSupported(version)) {
        if (meldeFehler)
            meldeFehler(VersionsMeldung(version));
        return;
    }
    ReadGruppen(t, wurzel);
}

void TDNoten::ReadGruppen(MemoryTable& t, const TXMLDnoten& wurzel)
{
    t.disableControls();
    struct Freigabe {
        MemoryTable& t;
        ~Freigabe() { t.enableControls(); }
    } freigabe{t};
    t.emptyTable();
    // For a 2.0 file the gruppe column stays unassigned; the other columns are read the same way.
    const bool mitGruppe = wurzel.Version() == QLatin1String("2.2");
    QString fehler;
    for (int i = 0; i < wurzel.Count(); ++i) {
        const TXMLDnotenGruppe g = wurzel.Gruppe(i);
        t.append();
        try {
            leseZeile(t, g, mitGruppe);
        } catch (const std::exception& e) {
            // Drops only the failed row and goes on with the next. The message takes the raw
            // attribute because g.Name() would itself raise when the name is missing.
            t.cancel();
            fehler += QStringLiteral("\nGruppe ") + g.node().attribute("name") + QStringLiteral(": ") +
                      QString::fromUtf8(e.what());
        }
    }
    // Raised only after the loop, so the readable rows are already posted: with 10 groups and 1
    // bad one, 9 are in the table.
    if (!fehler.isEmpty())
        throw EDNotenSyncException(
            QString::fromUtf8("Es konnten nicht alle gespeicherten Durchschnittsnoten der Gruppen gelesen werden.") +
            fehler);
    t.first();
}

} // namespace orvik

/*
 * Collects the oral exam results of a range of plan slots, for one pupil or for those the pupil
 * filter lets through. Termine supplies the slots a caller can choose from. Oeffne builds and
 * opens the query and sets the report values that depend on its rows; DruckeListe adds the texts
 * for the range, shows the report and closes the query. The plan type is kept in a member because
 * the calculated fields need it for each record.
 */
#include "reports/mdlergebnissereport.h"

#include "data/abiquery.h"
#include "reports/frxdbdataset.h"
#include "reports/frxuserdataset.h"

#include <QSet>

namespace orvik {

namespace {

// %1 the single-pupil condition
const char* const kMdlergebnisseSql =
    "SELECT S.SchuelerNr, S.Vorname, S.Nachname, CONCAT_WS(' ', S.Vorname, S.Nachname) AS Name, S.Geburtsdatum, "
    "P.Kennung, P.PGR, P.mdl, S.Block1, S.Block2, S.Block3, S.Gesamtpunkte, S.Durchschnitt, S.Ueberprueft, "
    "S.DatenKomplett FROM schueler S JOIN pkurse P ON S.SchuelerNr = P.SchuelerNr "
    "WHERE ((P.Kennung BETWEEN :PLK1 AND :PP4) OR (P.Kennung BETWEEN :pkP1 AND :pkP5)) "
    "AND ((P.Kennung = :PP4) OR (P.Kennung = :pkP5) OR (P.mdlPruefungsArt <> :mpaKeine)) "
    "AND (S.Ueberprueft IS NOT NULL) AND (P.TagZeitRaum >= :unten) AND (P.TagZeitRaum <= :oben) AND (%1) "
    "ORDER BY S.Nachname, S.Vorname, S.Geburtsdatum, S.SchuelerNr, P.Kennung";

} // namespace

// Cuts the slot code to its first five characters, so that DISTINCT folds entries differing only
// in the rest of the code, the room, into one. The first character selects the plan.
std::vector<TmdlErgebnisseReport::Termin> TmdlErgebnisseReport::Termine(const QSqlDatabase& db, int planTyp)
{
    TAbiQuery q(db, QStringLiteral("SELECT DISTINCT SUBSTRING(TagZeitRaum FROM 1 FOR 5) AS TagZeitRaum, Tag, Zeit, "
                                   "SUBSTRING(TagZeitRaum FROM 1 FOR 1) AS Typ FROM tzr "
                                   "WHERE SUBSTRING(TagZeitRaum FROM 1 FOR 1) = :typ ORDER BY 1, Tag, Zeit"));
    // TypZeichen gives Z for 1 and 4 for any other number, so an unexpected plan type reads the
    // slots of type 0.
    q.setParam(QStringLiteral("typ"), QString(TypZeichen(planTyp)));
    q.open();
    std::vector<Termin> out;
    for (q.first(); !q.eof(); q.next())
        out.push_back({q.value(QStringLiteral("TagZeitRaum")).toString(), q.value(QStringLiteral("Tag")).toDate(),
                       q.value(QStringLiteral("Zeit")).toTime()});
    return out;
}

TmdlErgebnisseReport::TmdlErgebnisseReport(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner)
    : TPruefungsListe(db, std::move(inFilter), owner)
{
    SchuelerAbfrage = new TAbiQuery(this);
    SchuelerAbfrage->setDatabase(m_db);
    SchuelerAbfrage->setObjectName(QStringLiteral("SchuelerAbfrage"));
    SchuelerAbfrage->addCalcField(QStringLiteral("PKText"));
    SchuelerAbfrage->addCalcField(QStringLiteral("DDurchschnitt"));
    SchuelerAbfrage->addCalcField(QStringLiteral("ZusatzSichtbar"), QMetaType::Bool);
    // Runs per record. An average is shown only when Ueberprueft is true; otherwise the
    // placeholder "*,*" stands in its place.
    SchuelerAbfrage->onCalcFields = [this](Dataset& d) {
        const bool positiv = Wahr(d.value(QStringLiteral("Ueberprueft")));
        d.setValue(QStringLiteral("PKText"), PKText(d.value(QStringLiteral("Kennung"))));
        d.setValue(QStringLiteral("DDurchschnitt"),
                   positiv ? DurchschnittText(d.value(QStringLiteral("Durchschnitt"))) : QStringLiteral("*,*"));
        // Outside plan type 1 this is false. Within it, only a pupil with Ueberprueft true and
        // DatenKomplett false gets false; with Ueberprueft false the result is true whatever
        // DatenKomplett says.
        d.setValue(QStringLiteral("ZusatzSichtbar"),
                   m_planTyp == 1 && !(positiv && !Wahr(d.value(QStringLiteral("DatenKomplett")))));
    };
    new TfrxDBDataset(this, SchuelerAbfrage, QStringLiteral("SchuelerAbfrage"));
    new TfrxUserDataSet(this, QStringLiteral("Bericht"));
}

void TmdlErgebnisseReport::Oeffne(int planTyp, const QString& unten, const QString& schuelerNr, const QString& oben)
{
    // Has to be set before the query opens, as the calculated fields depend on it.
    m_planTyp = planTyp;
    SchuelerAbfrage->close();
    const bool einzeln = !schuelerNr.isEmpty();
    SchuelerAbfrage->setSql(QString::fromLatin1(kMdlergebnisseSql).arg(einzeln ? QStringLiteral("S.SchuelerNr = :nr") : QStringLiteral("0=0")));
    SchuelerAbfrage->setParam(QStringLiteral("unten"), unten);
    SchuelerAbfrage->setParam(QStringLiteral("oben"), oben);
    // A named pupil is fetched whatever the pupil filter says. The filter is taken off explicitly
    // because an earlier call for all pupils may have left it on the same query.
    if (einzeln) {
        SchuelerAbfrage->setParam(QStringLiteral("nr"), schuelerNr);
        SchuelerAbfrage->onFilterRecord = nullptr;
        SchuelerAbfrage->setFiltered(false);
    } else {
        FilterAufSchueler(*SchuelerAbfrage);
    }
    SchuelerAbfrage->open();
    // The query returns one row per exam, so a pupil with two exams must be counted once: three
    // rows for two pupils give Anzahl 2.
    QSet<QString> schueler;
    for (SchuelerAbfrage->first(); !SchuelerAbfrage->eof(); SchuelerAbfrage->next())
        schueler.insert(SchuelerAbfrage->value(QStringLiteral("SchuelerNr")).toString());
    // Counting left the cursor at the end, so it goes back to the first record.
    SchuelerAbfrage->first();
    SetWert(QStringLiteral("Anzahl"), int(schueler.size()));
    // This report-wide value depends on the plan type alone, unlike the record field of the same
    // name.
    SetWert(QStringLiteral("ZusatzSichtbar"), planTyp == 1);
}

// Five of the six arguments are strings, with endeText ahead of oben and beginnText last, so a
// swapped pair still compiles. The two texts are only displayed; unten and oben select the rows.
void TmdlErgebnisseReport::DruckeListe(int planTyp, const QString& unten, const QString& schuelerNr,
                                       const QString& endeText, const QString& oben, const QString& beginnText)
{
    struct Schliessen {
        TAbiQuery* q;
        ~Schliessen() { q->close(); }
    } schliessen{SchuelerAbfrage};
    Oeffne(planTyp, unten, schuelerNr, oben);
    SetWert(QStringLiteral("Von"), beginnText);
    SetWert(QStringLiteral("Bis"), endeText);
    Zeige(QStringLiteral("MdlErgebnisseReport"));
}

} // namespace orvik

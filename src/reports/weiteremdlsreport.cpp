/*
 * Lists the oral exams of pupils in a fixed set of exam codes, with the teachers of the exam
 * group. The constructor builds the query, adds the pupil filter to it and binds it to the report;
 * DruckeListe opens it, shows the report and closes it again. Examiner and group come by inner
 * joins, so an exam without either is not listed.
 */
#include "reports/weiteremdlsreport.h"

#include "data/abiquery.h"
#include "reports/abifrreport.h"
#include "reports/frxdbdataset.h"

namespace orvik {

namespace {

// Recorder and chair by outer joins: a group without them stays listed.
const char* const kWeiteremdlsSql =
    "SELECT S.SchuelerNr, CONCAT_WS(' ', S.Vorname, S.Nachname) AS Name, S.Geburtsdatum, P.Kennung, P.PGR, "
    "CONCAT_WS(' ', LP.Anrede, LP.Nachname) AS Referent, CONCAT_WS(' ', LR.Anrede, LR.Nachname) AS Korreferent, "
    "CONCAT_WS(' ', LF.Anrede, LF.Nachname) AS FPL "
    "FROM schueler S JOIN pkurse P ON S.SchuelerNr = P.SchuelerNr JOIN pgr ON pgr.Kuerzel = P.PGR "
    "JOIN lehrer LP ON LP.Kuerzel = pgr.Pruefer LEFT JOIN lehrer LR ON LR.Kuerzel = pgr.Protokollant "
    "LEFT JOIN lehrer LF ON LF.Kuerzel = pgr.FPL "
    "WHERE ((P.Kennung BETWEEN :PLK1 AND :PP3) OR (P.Kennung BETWEEN :pkP1 AND :pkP4)) "
    "AND (P.mdlPruefungsArt <> :mpaKeine) ORDER BY S.Nachname, S.Vorname, S.SchuelerNr, P.Kennung";

} // namespace

TWeitereMdlsReport::TWeitereMdlsReport(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner)
    : TPruefungsListe(db, std::move(inFilter), owner)
{
    Abfrage = new TAbiQuery(m_db, QString::fromLatin1(kWeiteremdlsSql), this);
    Abfrage->setObjectName(QStringLiteral("Abfrage"));
    Abfrage->addCalcField(QStringLiteral("Typ"));
    // Typ is worked out from Kennung for each row, so the SQL need not know the display text.
    Abfrage->onCalcFields = [](Dataset& d) { d.setValue(QStringLiteral("Typ"), PKText(d.value(QStringLiteral("Kennung")))); };
    FilterAufSchueler(*Abfrage);
    new TfrxDBDataset(this, Abfrage, QStringLiteral("MdlDS"));
    // the title of the report component
    auto* r = new TAbiFRReport(this);
    r->setObjectName(QStringLiteral("Report"));
    r->Title = QStringLiteral("Weitere mündliche Prüfungen");
}

void TWeitereMdlsReport::DruckeListe()
{
    // Closes the query on every way out, also when opening or showing throws. It is set up before
    // open for that reason.
    struct Schliessen {
        TAbiQuery* q;
        ~Schliessen() { q->close(); }
    } schliessen{Abfrage};
    Abfrage->open();
    Zeige(QStringLiteral("WeitereMdls"));
}

} // namespace orvik

// The preparatory-course certificate over the introductory-phase composer.
#include "reports/vorstufzeugnreport.h"

#include "data/tmptable.h"
#include "domain/abitypes.h"
#include "reports/abifrreport.h"
#include "reports/abifrxreportdm.h"
#include "reports/reportenvironment.h"
#include "reports/zeugnishilfen.h"

#include <stdexcept>

namespace orvik {

TVorkursZeugnReport::TVorkursZeugnReport(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter,
                                         int aktZP, bool ab2019, QObject* owner)
    : TVorstufZeugnReport(db, std::move(inFilter), aktZP, ab2019, owner)
{
    // Set after the base constructor has run, and read later by BuildTable and CreateFields: it
    // switches off the course query, class order and leaving certificate, and adds the
    // preparatory-course fields.
    m_vorkurs = true;
    SetReportID(QStringLiteral("VorkursZeugnReport"));
}

// Keeps the column aliases of the base query so the same table filling can read either result. The
// half-year completes column names: for 2, Versaeumt11%1 becomes Versaeumt112. It needs m_halbjahr
// to be set already. The form teacher is found through KlasseVorkurs, and only participants are
// returned.
QString TVorkursZeugnReport::schuelerSql() const
{
    const int h = m_halbjahr;
    return QStringLiteral(
               "SELECT s.SchuelerNr, s.Latinum, s.Graecum, s.Hebraicum, s.ZeugnisVorname, s.Vorname, s.Nachname, "
               "s.Geschlecht, s.Geburtsdatum, s.Geburtsort, s.Klasse11, s.VOGO, s.DauerBildungsgang, s.KlasseVorkurs, "
               "s.VorkursTeilgenommen, s.VorkursNurSprachverpflichtung, s.SprachenverpflichtungImAusland, "
               "s.SP11Befreit%1 AS SportAttest, s.Versaeumt11%1 AS Versaeumt, s.Entschuldigt11%1 AS Entschuldigt, "
               "s.ArbeitsV11%1 AS ArbeitsV, s.SozialV11%1 AS SozialV, s.VorkursZeugn%1Bem AS Bemerkung, "
               "s.VorkursZeugn%1BemAuto AS BemerkungAuto, s.Versaeumt111, s.Versaeumt112, s.Entschuldigt111, "
               "s.Entschuldigt112, l.Anrede AS LehrerAnrede, l.Nachname AS LehrerNachname, l.Vorname AS LehrerVorname "
               "FROM schueler s LEFT JOIN klassenlehrer kl ON s.KlasseVorkurs = kl.Klasse "
               "LEFT JOIN lehrer l ON kl.Lehrer = l.Kuerzel "
               "WHERE s.VorkursTeilgenommen = 1 AND (:Einer = '' OR s.SchuelerNr = :SchuelerNr) "
               "ORDER BY s.Nachname, s.Vorname, s.Geburtsdatum")
        .arg(h);
}

// The teacher-independent marks come from leistvorkurse; l.* has to supply the columns lese()
// reads from the row, including fachart, which the base query sets to 0. The subject test in WHERE
// drops marks whose subject is not found.
QString TVorkursZeugnReport::klasseSql() const
{
    return QStringLiteral(
        "SELECT l.*, f.Name AS Fach, f.Kategorie, f.Aufgabenfeld, f.ZeugnisPos, f.EpochalEPh AS Epochal, "
        "fs.Von AS SpracheVon FROM leistvorkurse l LEFT JOIN faecher f ON f.Kuerzel = l.Fach "
        "LEFT JOIN sprachen fs ON fs.Fach = l.Fach AND fs.SchuelerNr = l.SchuelerNr "
        "WHERE f.Kuerzel IS NOT NULL AND l.Von <= :Sem AND (:Einer = '' OR l.SchuelerNr = :SchuelerNr) "
        "ORDER BY l.SchuelerNr, f.Aufgabenfeld, f.ZeugnisPos, fs.Von, f.Name");
}

void TVorkursZeugnReport::DruckeListe(int halbjahr, const QString& ortUndDatum, const QString& schuelerNr)
{
    m_ortUndDatum = ortUndDatum;
    // The text for place and date is stored beforehand because templates fetch it only while
    // printing.
    BuildTable(false, false, halbjahr, schuelerNr, false);
    drucken(0);
}

void TVorkursZeugnReport::drucken(int)
{
    // Takes the filter off the table again on every way out, including the early return and an
    // exception.
    struct CleanUp {
        TTmpTable& t;
        ~CleanUp() { t.setFiltered(false); }
    } cleanUp{*m_t};
    Gedruckt.clear();
    // Leaves out pupils under VOGO2002; this variant has no separate print run for them.
    m_t->setFilter(VOGOFilter({VOGO2005, VOGO2007, VOGO2008, VOGO2012, VOGO2014, VOGO2016}, m_schulart));
    m_t->setFiltered(true);
    m_t->first();
    if (m_t->isEmpty()) {
        TReportEnvironment::Current().ShowInformation(
            QString(), QStringLiteral("Keine Schülerinnen und Schüler mit Noten im Vorkurs im Vorkurs vorhanden."));
        return;
    }
    // Needed only once there is something to print, so an empty list ends with a message even
    // without the module.
    TAbiFrxReportDM* dm = AbiFrxReportDM();
    if (!dm)
        throw std::logic_error("report data module not created");
    TAbiFRReport& report = *dm->Report;
    // The handler captures this object while the report belongs to the data module, so it must not
    // remain set after printing, even when ShowReport throws.
    struct Wert {
        TAbiFRReport& report;
        ~Wert() { report.onGetValue = nullptr; }
    } wert{report};
    report.onGetValue = [this](const QString& n, QVariant& v) { return ReportGetValue(n, v); };
    SetMainDataset(m_t);
    UseOnlyPagesIntern.clear();
    Gedruckt.append({ReportID(), {}});
    report.SetUseOnlyPages({}); // the front applies its own selection
    ShowReport(false);
}

} // namespace orvik

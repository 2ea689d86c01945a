/*
 * Lists exam groups with subject, examiners and number of candidates, counted over either the
 * written or the oral exams. The count comes from a sub-statement that Vorbereiten exchanges
 * according to the type before it reopens the main query. DruckeListe prepares the data and then
 * shows the report, which asks GetValue for the committee names and for the kind of exam last
 * prepared.
 */
#include "reports/pgranzlistereport.h"

#include "data/multiquery.h"
#include "reports/abifrreport.h"
#include "reports/frxdbdataset.h"
#include "reports/frxuserdataset.h"
#include "reports/kurslistentexte.h"
#include "reports/reportenvironment.h"

namespace orvik {

namespace {

// &_Tab1 marks where the counts of the sub-statement are joined as A. This inner join drops groups
// without a counted candidate, while the outer joins to lehrer keep groups whose examiner,
// recorder or FPL is not found.
const char* const kSql =
    "SELECT F.Name, pgr.Kuerzel, pgr.SortKey, A.Anz, CONCAT_WS(' ', L1.Anrede,L1.Nachname) AS Pruefer, "
    "CONCAT_WS(' ', L2.Anrede,L2.Nachname) AS Protokollant, CONCAT_WS(' ', L3.Anrede,L3.Nachname) AS FPL "
    "FROM faecher F, pgr INNER JOIN &_Tab1 A ON A.pgr = pgr.Kuerzel LEFT JOIN lehrer L1 ON L1.Kuerzel = pgr.Pruefer "
    "LEFT JOIN lehrer L2 ON L2.Kuerzel = pgr.Protokollant LEFT JOIN lehrer L3 ON L3.Kuerzel = pgr.FPL "
    "WHERE (pgr.Fach = F.Kuerzel) AND (F.Name IS NOT NULL) ORDER BY pgr.SortKey, pgr.Kuerzel";

// Vorbereiten replaces the element at index 2, so the WHERE clause has to remain a single entry at
// that position.
const QStringList kSubSql = {QStringLiteral("SELECT PK.pgr, Count(PK.SchuelerNr) AS Anz "), QStringLiteral("FROM pkurse PK"),
                             QStringLiteral("WHERE (PK.Kennung = :PP4) /* wird ersetzt */"),
                             QStringLiteral("GROUP BY PK.pgr")};

} // namespace

TPGRAnzListeReport::TPGRAnzListeReport(const QSqlDatabase& db, QObject* owner) : TAbiFrxHelper(owner)
{
    m_abfrage = std::make_unique<TMultiQuery>(db, QString::fromLatin1(kSql));
    m_abfrage->setObjectName(QStringLiteral("Abfrage"));
    m_abfrage->setSubSQL1(kSubSql);
    new TfrxDBDataset(this, m_abfrage.get(), QStringLiteral("Abfrage"));
    new TfrxUserDataSet(this, QStringLiteral("Bericht"));
    auto* report = new TAbiFRReport(this);
    report->setObjectName(QStringLiteral("Report"));
    report->Title = QStringLiteral("Tagesübersicht mündliche Prüfungen");
    SetReportID(QStringLiteral("PGRAnzListeReport"));
    SetMainDataset(m_abfrage.get());
}

TPGRAnzListeReport::~TPGRAnzListeReport() = default;

TMultiQuery& TPGRAnzListeReport::Vorbereiten(TPGRAnzListeTyp typ)
{
    // Kept for GetValue, which answers IstMuendlich from it.
    m_typ = typ;
    // Works on a copy, so each call starts from the unchanged template and no condition of an
    // earlier type lingers.
    QStringList sub = kSubSql;
    sub[2] = typ == pgMdl ? QStringLiteral("WHERE (PK.Kennung = :PP4) or (PK.Kennung = :pkP5)")
                          : QStringLiteral("WHERE (PK.Kennung = :PLK1) or (PK.Kennung = :PLK2) or (PK.Kennung = :PP3)  "
                                           "or (PK.Kennung = :pkP1) or (PK.Kennung = :pkP2) or (PK.Kennung = :pkP3) "
                                           "or (PK.Kennung = :pkP4)");
    // Closed first so that the following open runs with the new sub-statement and counts again.
    m_abfrage->close();
    m_abfrage->setSubSQL1(sub);
    m_abfrage->open();
    return *m_abfrage;
}

bool TPGRAnzListeReport::GetValue(const QString& name, QVariant& value) const
{
    // Pairs the name used in the report with the key of the year group's setting.
    const std::pair<const char*, const char*> namen[] = {{"Vorsitzender", "PruefKommissionVorsitz"},
                                                         {"ZweitesMitglied", "PruefKommissionMitglied2"},
                                                         {"DrittesMitglied", "PruefKommissionMitglied3"}};
    for (const auto& [wert, schluessel] : namen)
        if (kurslisten::Name(name, wert)) {
            // Read at the moment the report asks, so it reflects the current environment and not
            // the state at Vorbereiten.
            value = TReportEnvironment::Current().GetJahrgInfoString(QLatin1String(schluessel));
            return true;
        }
    if (!kurslisten::Name(name, "IstMuendlich"))
        return false;
    value = m_typ == pgMdl;
    return true;
}

void TPGRAnzListeReport::DruckeListe(TPGRAnzListeTyp typ)
{
    Vorbereiten(typ);
    // Emptied before each showing so that a page selection from an earlier one does not carry
    // over.
    UseOnlyPagesIntern.clear();
    kurslisten::Zeigen(*this, [this](const QString& n, QVariant& v) { return GetValue(n, v); }, {m_abfrage.get()});
}

} // namespace orvik

/*
 * Lists pupils sorted by class and name from one fixed query. The constructor attaches the
 * calculated full name and a record filter; Vorbereiten sets the class and reopens the query, and
 * DruckeListe prints the result and closes it.
 */
#include "reports/klassenlistereport.h"

#include "data/abiquery.h"
#include "reports/abifrreport.h"
#include "reports/frxdbdataset.h"

namespace orvik {

TKlassenListeReport::TKlassenListeReport(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter,
                                         QObject* owner)
    : TAbiFrxHelper(owner), m_db(db), m_inFilter(std::move(inFilter))
{
    m_abfrage = std::make_unique<TAbiQuery>(
        db, QStringLiteral("/* Klassenliste */ SELECT S.SchuelerNr, S.Vorname, S.Nachname, S.Geburtsdatum, S.Klasse11 "
                           "FROM schueler S ORDER BY S.Klasse11, S.Nachname, S.Vorname, S.Geburtsdatum"));
    m_abfrage->setObjectName(QStringLiteral("Abfrage"));
    m_abfrage->addCalcField(QStringLiteral("KomplettName"));
    m_abfrage->onCalcFields = [](Dataset& d) {
        d.setValue(QStringLiteral("KomplettName"),
                   d.value(QStringLiteral("Vorname")).toString() + u' ' + d.value(QStringLiteral("Nachname")).toString());
    };
    // The class is tested here and not in the SQL, so one statement serves a single class and all
    // of them. m_klasse must be set before the query opens, and m_inFilter must hold a callable.
    m_abfrage->onFilterRecord = [this](Dataset& d) {
        return (m_klasse.isEmpty() || d.value(QStringLiteral("Klasse11")).toString() == m_klasse)
            && m_inFilter(d.value(QStringLiteral("SchuelerNr")).toString());
    };
    m_abfrage->setFiltered(true);
    m_frx = new TfrxDBDataset(this, m_abfrage.get(), QStringLiteral("Abfrage"));
    auto* titel = new TAbiFRReport(this);
    titel->setObjectName(QStringLiteral("Report"));
    titel->Title = QStringLiteral("Klassenliste");
    SetReportID(QStringLiteral("KlassenlisteReport"));
}

TKlassenListeReport::~TKlassenListeReport()
{
    // The query is a member and dies before the child object m_frx, so the link is cut first.
    m_frx->SetDataSet(nullptr);
}

TAbiQuery& TKlassenListeReport::Vorbereiten(const QString& klassenFilter)
{
    m_klasse = klassenFilter;
    m_abfrage->close();
    m_abfrage->open();
    return *m_abfrage;
}

void TKlassenListeReport::DruckeListe(const QString& klassenFilter)
{
    Vorbereiten(klassenFilter);
    // Closes the query even if ShowReport throws.
    struct Schliessen {
        TAbiQuery& q;
        ~Schliessen() { q.close(); }
    } schliessen{*m_abfrage};
    ShowReport(false);
}

} // namespace orvik

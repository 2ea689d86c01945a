/*
 * Lists pupils with their exam subjects and half-year grades, using one master query for the
 * pupils and two detail queries linked to it by SchuelerNr. The constructor wires queries,
 * calculated fields and report datasets together but opens nothing. Vorbereiten stores the filter
 * sets and the info text, builds the pupil statement and opens the master before its details.
 * DruckeListe runs it, shows the report and closes the queries. The stored sets and text are read
 * later by the grade filter and by GetValue.
 */
#include "reports/leistungsuebersreport.h"

#include "data/abiquery.h"
#include "reports/abifrreport.h"
#include "reports/frxdbdataset.h"
#include "reports/frxuserdataset.h"

namespace orvik {

namespace {

// %1 is the tutor condition, %2 the pupil filter and %3 either "S.Tutor," with its own comma or
// nothing, so the ORDER BY list stays valid both ways. The outer join keeps pupils whose tutor has
// no row in lehrer.
const char* const kLeistungsuebersSchuelerSql =
    "SELECT S.Tutor, L.Anrede, L.Nachname AS LehrerNachname, S.SchuelerNr, S.Vorname, S.Nachname, S.Geburtsdatum, "
    "S.Geschlecht, S.VOGO FROM schueler S LEFT OUTER JOIN lehrer L ON S.Tutor = L.Kuerzel "
    "WHERE (%1) AND (%2) ORDER BY %3 S.Nachname, S.Vorname, S.Geburtsdatum";

const char* const kPFSql =
    "SELECT PK.SchuelerNr, PK.Kennung, FPK.NAME FROM pkurse PK LEFT OUTER JOIN faecher FPK ON FPK.Kuerzel = PK.Fach "
    "ORDER BY PK.SchuelerNr, PK.Kennung";

// Art and Funktion must stay in the column list because the record filter set in the constructor
// reads them.
const char* const kSLDSql =
    "SELECT s.SchuelerNr, f.Name, s.Von, s.Bis, s.Leistung1, s.Leistung2, s.Leistung3, s.Leistung4, "
    "s.PVFach1, s.PVFach2, s.PVFach3, s.PVFach4, s.Funktion, s.Art, s.Typ, s.Kurs, s.SortKey "
    "FROM sld s LEFT OUTER JOIN faecher f ON s.Fach = f.Kuerzel LEFT OUTER JOIN kurse K ON s.Kurs = K.Kuerzel "
    "WHERE s.Elfer = false ORDER BY s.SchuelerNr, s.SortKey, s.Von";

} // namespace

TLeistungsUebersReport::TLeistungsUebersReport(const QSqlDatabase& db, TFilterBedingung filter, QObject* owner)
    : TAbiFrxHelper(owner), m_filter(std::move(filter))
{
    // The statement stays empty here because it depends on the arguments of Vorbereiten.
    m_schueler = std::make_unique<TAbiQuery>(db, QString());
    m_schueler->setObjectName(QStringLiteral("SchuelerAbfrage"));
    m_schueler->afterOpen = [](Dataset& d) { kurslisten::Formate(d, {}); };
    m_pf = std::make_unique<TAbiQuery>(db, QString::fromLatin1(kPFSql));
    m_pf->setObjectName(QStringLiteral("PFAbfrage"));
    m_sld = std::make_unique<TAbiQuery>(db, QString::fromLatin1(kSLDSql));
    m_sld->setObjectName(QStringLiteral("SLDAbfrage"));
    kurslisten::HJFelder(*m_sld);
    m_sld->afterOpen = [](Dataset& d) { kurslisten::Formate(d, {"Leistung1", "Leistung2", "Leistung3", "Leistung4"}); };
    m_sld->onCalcFields = kurslisten::HJWerte;
    // A row passes only if both sets contain its value, so an empty set hides all grades. With
    // m_ka {0} and m_wf {0, 1}, a row with Art 0 and Funktion 2 is dropped. The handler reads the
    // members at call time, so it follows each Vorbereiten.
    m_sld->onFilterRecord = [this](Dataset& d) {
        return m_ka.contains(d.value(QStringLiteral("Art")).toInt()) && m_wf.contains(d.value(QStringLiteral("Funktion")).toInt());
    };
    m_sld->setFiltered(true);

    new TfrxDBDataset(this, m_schueler.get(), QStringLiteral("SchuelerAbfrage"));
    new TfrxDBDataset(this, m_pf.get(), QStringLiteral("PFAbfrage"));
    new TfrxDBDataset(this, m_sld.get(), QStringLiteral("SLDAbfrage"));
    new TfrxUserDataSet(this, QStringLiteral("Bericht"));
    auto* report = new TAbiFRReport(this);
    report->setObjectName(QStringLiteral("Report"));
    report->Title = QStringLiteral("Leistungsübersicht");
    SetReportID(QStringLiteral("LeistungsUebers"));
    SetMainDataset(m_schueler.get());
}

// the details go before their master
TLeistungsUebersReport::~TLeistungsUebersReport() = default;

void TLeistungsUebersReport::Vorbereiten(Sortierung uebersSort, const QString& tutorFilter, const QString& infoText,
                                         const QSet<int>& awffilter, const QSet<int>& akafilter)
{
    // Both sets have to be stored before m_sld opens, since its filter reads them.
    m_wf = awffilter;
    m_ka = akafilter;
    m_infoText = infoText.trimmed().isEmpty() ? QString() : infoText;
    // Sorting by name ignores tutorFilter; sorting by tutor with an empty filter lists the pupils
    // of all tutors.
    const bool tutor = uebersSort == nachTutor && !tutorFilter.isEmpty();
    for (TAbiQuery* q : {m_schueler.get(), m_pf.get(), m_sld.get()})
        q->close();
    // This form of arg() replaces the three markers in one pass, so a percent sign in the filter
    // text is not taken for a marker.
    m_schueler->setSql(QString::fromLatin1(kLeistungsuebersSchuelerSql).arg(
        tutor ? QStringLiteral("S.Tutor = :Tutor") : QStringLiteral("0=0"),
        m_filter ? m_filter(QStringLiteral("S")) : QStringLiteral("0=0"),
        uebersSort == nachTutor ? QStringLiteral("S.Tutor,") : QString()));
    // The statement has a :Tutor placeholder only in this case.
    if (tutor)
        m_schueler->setParam(QStringLiteral("Tutor"), tutorFilter);
    m_schueler->open();
    for (TAbiQuery* q : {m_pf.get(), m_sld.get()}) {
        q->setMaster(m_schueler.get(), QStringLiteral("SchuelerNr"), QStringLiteral("SchuelerNr"));
        q->open();
    }
}

bool TLeistungsUebersReport::GetValue(const QString& name, QVariant& value) const
{
    if (!kurslisten::Name(name, "InfoText"))
        return false;
    value = m_infoText;
    return true;
}

void TLeistungsUebersReport::DruckeListe(Sortierung uebersSort, const QString& tutorFilter, const QString& infoText,
                                         const QSet<int>& awffilter, const QSet<int>& akafilter)
{
    // Closes the queries on every way out, including an exception from Vorbereiten, because the
    // guard exists before that call.
    struct Schliessen {
        TLeistungsUebersReport& r;
        ~Schliessen()
        {
            for (TAbiQuery* q : {r.m_schueler.get(), r.m_pf.get(), r.m_sld.get()})
                q->close();
        }
    } schliessen{*this};
    Vorbereiten(uebersSort, tutorFilter, infoText, awffilter, akafilter);
    kurslisten::Zeigen(*this, [this](const QString& n, QVariant& v) { return GetValue(n, v); },
                       {m_schueler.get(), m_pf.get(), m_sld.get()});
}

} // namespace orvik

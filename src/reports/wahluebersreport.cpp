/*
 * Lists the pupils' choices of one half-year as a report. The constructor sets up the query, its
 * calculated field and the report objects once. Vorbereiten then builds the SQL for one half-year
 * and opens it, and DruckeListe does the same before showing the report. While the report runs,
 * GetValue answers its variables from the phase and half-year that Vorbereiten stored.
 */
#include "reports/wahluebersreport.h"

#include "data/abiquery.h"
#include "domain/abitypes.h"
#include "reports/abifrreport.h"
#include "reports/frxdbdataset.h"
#include "reports/frxuserdataset.h"

namespace orvik {

namespace {

// A choice is listed when the half-year lies within Von and Bis, both included: with Von 1 and Bis
// 2, half-year 2 finds it and half-year 3 does not. %1 stands twice and gets the same number in
// both places.
const char* const kWahluebersSql =
    "SELECT S.Vorname, S.Nachname, S.SchuelerNr, S.Geburtsdatum, sld.Fach, sld.Kennz, sld.Typ, sld.SortKey "
    "FROM sld, schueler S "
    "WHERE (S.SchuelerNr = sld.SchuelerNr) AND (sld.Von<=%1) AND (sld.Bis>=%1) AND (sld.Elfer = %2) "
    "AND (sld.Art IN (%3)) AND (sld.Funktion IN (%4)) AND (%5) "
    "ORDER BY S.Nachname, S.Vorname, S.Geburtsdatum, sld.SortKey";

} // namespace

TWahlUebersReport::TWahlUebersReport(const QSqlDatabase& db, TFilterBedingung filter, QObject* owner)
    : TAbiFrxHelper(owner), m_filter(std::move(filter))
{
    // The query starts without SQL; Vorbereiten supplies it before each opening.
    m_abf = std::make_unique<TAbiQuery>(db, QString());
    m_abf->setObjectName(QStringLiteral("Abf"));
    m_abf->addCalcField(QStringLiteral("DarstellFach"));
    m_abf->afterOpen = [](Dataset& d) { kurslisten::Formate(d, {}); };
    m_abf->onCalcFields = [](Dataset& d) {
        const QString fach = d.value(QStringLiteral("Fach")).toString();
        const QString kennz = d.value(QStringLiteral("Kennz")).toString();
        // Fach "M" with Kennz "x" gives "M(x)"; without a Kennz the brackets are left out too.
        d.setValue(QStringLiteral("DarstellFach"), kennz.isEmpty() ? fach : fach + u'(' + kennz + u')');
    };
    MainFrxDataset = new TfrxDBDataset(this, m_abf.get(), QStringLiteral("Abf"));
    new TfrxUserDataSet(this, QStringLiteral("Bericht"));
    auto* report = new TAbiFRReport(this);
    report->setObjectName(QStringLiteral("Report"));
    report->Title = QStringLiteral("Wahl-Übersicht");
    SetReportID(QStringLiteral("WahlUebersReport"));
    SetMainDataset(m_abf.get());
}

TWahlUebersReport::~TWahlUebersReport() = default;

QString TWahlUebersReport::Wofuer(bool elfer, int sem)
{
    // The phase is tested first, so the half-year shift applies to the later years only: half-year
    // 3 gives "13.1", but half-year 2 with elfer gives "11.2".
    if (elfer)
        return QStringLiteral("11.") + QString::number(sem);
    if (sem > 2)
        return QStringLiteral("13.") + QString::number(sem - 2);
    return QStringLiteral("12.") + QString::number(sem);
}

TAbiQuery& TWahlUebersReport::Vorbereiten(bool aelfer, int asem, const QSet<int>& ka, const QSet<int>& wf)
{
    // Kept for GetValue, which the report calls only after this method has returned.
    m_elfer = aelfer;
    m_sem = asem;
    // Copies, so the caller's sets stay as they are. The normal kinds are always added, which also
    // keeps both IN lists from being empty.
    QSet<int> arten = ka, funktionen = wf;
    arten << kaNormal;
    funktionen << wfNormal;
    m_abf->close();
    // One arg call with all values replaces the places in a single pass, so a percent sign in the
    // filter text is not taken for a place. Without a filter, "0=0" keeps the WHERE clause valid.
    m_abf->setSql(QString::fromLatin1(kWahluebersSql).arg(
        QString::number(asem), aelfer ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), kurslisten::Liste(arten),
        kurslisten::Liste(funktionen), m_filter ? m_filter(QStringLiteral("S")) : QStringLiteral("0=0")));
    m_abf->open();
    return *m_abf;
}

// Returns false and leaves value untouched for a name it does not know.
bool TWahlUebersReport::GetValue(const QString& name, QVariant& value) const
{
    if (kurslisten::Name(name, "Wofuer"))
        value = Wofuer(m_elfer, m_sem);
    else if (kurslisten::Name(name, "Elfer"))
        value = m_elfer;
    else
        return false;
    return true;
}

void TWahlUebersReport::DruckeListe(bool aelfer, int asem, const QSet<int>& ka, const QSet<int>& wf)
{
    Vorbereiten(aelfer, asem, ka, wf);
    kurslisten::Zeigen(*this, [this](const QString& n, QVariant& v) { return GetValue(n, v); }, {m_abf.get()});
}

} // namespace orvik

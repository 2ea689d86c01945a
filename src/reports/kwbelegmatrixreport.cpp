/*
 * Prints pupils against planner bars straight from the planner objects, without a database query.
 * Vorbereiten takes over the selection, collects and sorts the pupils and sets the record counts
 * of the two user datasets. While the report runs, each value request reaches Wert with the
 * current row of both datasets, and zelle works out the matrix cell. Pupils and bars are held as
 * plain pointers, so the planner data must outlive the printing.
 */
#include "reports/kwbelegmatrixreport.h"

#include "domain/abitypes.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"
#include "platform/reports/reportdatasource.h"
#include "reports/abifrreport.h"
#include "reports/frxuserdataset.h"
#include "reports/kurslistentexte.h"

#include <algorithm>

namespace orvik {

namespace {

// Indexed by the column number minus the number of bars; zelle reads the exam subjects from pkP1
// on with the same offset, so both orders must agree.
const char* const kPFText[] = {"P1", "P2", "P3", "P4", "P5", "PE"};

} // namespace

TKWBelegMatrixReport::TKWBelegMatrixReport(QObject* owner) : TAbiFrxHelper(owner)
{
    m_leistenDs = new TfrxUserDataSet(this, QStringLiteral("Leisten"), 0);
    m_schuelerDs = new TfrxUserDataSet(this, QStringLiteral("Schueler"), 0);
    new TfrxUserDataSet(this, QStringLiteral("Bericht"));
    auto* report = new TAbiFRReport(this);
    report->setObjectName(QStringLiteral("Report"));
    report->Title = QStringLiteral("Belegmatrix");
    SetReportID(QStringLiteral("Belegmatrix"));
}

TKWBelegMatrixReport::~TKWBelegMatrixReport() = default;

// With 5 bars and pfachInfo there are 11 columns: 0 to 4 are bars, 5 to 10 exam subjects.
int TKWBelegMatrixReport::LeistenAnzahl() const
{
    return int(m_auswahl.leisten.size()) + (m_auswahl.pfachInfo ? 6 : 0);
}

void TKWBelegMatrixReport::Vorbereiten(const TKW& kw, Auswahl auswahl)
{
    m_auswahl = std::move(auswahl);
    // The normal kind and function are added to whatever the caller chose, so ordinary choices
    // cannot be deselected.
    m_auswahl.ka << kaNormal;
    m_auswahl.wf << wfNormal;
    m_schueler.clear();
    for (const TKWSchueler* s : kw.schuelerliste)
        if (!m_auswahl.inFilter || m_auswahl.inFilter(s->schuelernr))
            m_schueler.push_back(s);
    const bool klassen = m_auswahl.grpKlassen;
    // Comparing the class first keeps each class in one block for the grouping; pupils who compare
    // equal stay in planner order.
    std::stable_sort(m_schueler.begin(), m_schueler.end(), [klassen](const TKWSchueler* a, const TKWSchueler* b) {
        if (klassen) {
            const int k = QString::localeAwareCompare(a->klasse11, b->klasse11);
            if (k != 0)
                return k < 0;
        }
        return QString::localeAwareCompare(a->nachname + a->vorname, b->nachname + b->vorname) < 0;
    });
    // Both counts depend on the members set above and must be renewed with each selection.
    m_schuelerDs->RangeEndCount = SchuelerAnzahl();
    m_leistenDs->RangeEndCount = LeistenAnzahl();
}

QString TKWBelegMatrixReport::zelle(const TKWSchueler& s, int l) const
{
    const int bars = int(m_auswahl.leisten.size());
    if (l >= bars) {
        const int j = l - bars;
        return j < 6 ? s.pks[size_t(pkP1 + j)] : QString();
    }
    // The grid counts slots across both phases, the choice lookup half-years within one: semIndex
    // 1 means slot 0 and half-year 2, semIndex 2 slot 1 and half-year 1.
    const TKWKurs* k = s.gesKurse.at(m_auswahl.leisten[size_t(l)]->Nummer(), Slot(m_auswahl.semIndex));
    if (!k)
        return {};
    const TKWKursWahl* w = s.WahlZumKurs(k, AktSem(m_auswahl.semIndex));
    if (!w || !m_auswahl.ka.contains(w->art) || !m_auswahl.wf.contains(w->funktion))
        return {};
    return k->kuerzel;
}

// A known name with a row out of range gives an empty value but still counts as known; bekannt
// turns false only when no name matched.
QVariant TKWBelegMatrixReport::wertIntern(const QString& name, int s, int l, bool& bekannt) const
{
    bekannt = true;
    const TKWSchueler* p = s >= 0 && s < SchuelerAnzahl() ? m_schueler[size_t(s)] : nullptr;
    using kurslisten::Name;
    if (Name(name, "Untertitel"))
        return (m_auswahl.semIndex >= 2 ? QStringLiteral("Ausdruck für QPhase, Halbjahr ")
                                        : QStringLiteral("Ausdruck für EPhase, Halbjahr "))
            + QString::number(AktSem(m_auswahl.semIndex));
    if (Name(name, "GrpKlassen") || Name(name, "GrpKlasse"))
        return m_auswahl.grpKlassen;
    if (Name(name, "LeistenName")) {
        const int bars = int(m_auswahl.leisten.size());
        if (l < 0 || l >= LeistenAnzahl())
            return {};
        return l < bars ? m_auswahl.leisten[size_t(l)]->kuerzel : QLatin1String(kPFText[l - bars]);
    }
    if (Name(name, "Vorname"))
        return p ? p->vorname : QVariant();
    if (Name(name, "Nachname"))
        return p ? p->nachname : QVariant();
    if (Name(name, "SchuelerNr"))
        return p ? p->schuelernr : QVariant();
    if (Name(name, "Klasse"))
        return p && m_auswahl.grpKlassen ? p->klasse11 : QString();
    if (Name(name, "Leiste"))
        return p && l >= 0 && l < LeistenAnzahl() ? zelle(*p, l) : QString();
    bekannt = false;
    return {};
}

bool TKWBelegMatrixReport::Wert(const QString& name, int s, int l, QVariant& value) const
{
    bool bekannt = false;
    try {
        value = wertIntern(name, s, l, bekannt);
    } catch (...) {
        // a value that cannot be computed prints as an empty cell
        value = QString();
        return true;
    }
    return bekannt;
}

void TKWBelegMatrixReport::DruckeListe(const TKW& kw, Auswahl auswahl)
{
    Vorbereiten(kw, std::move(auswahl));
    TAbiFRReport* report = GetReport();
    kurslisten::Zeigen(
        *this,
        [this, report](const QString& n, QVariant& v) {
            auto zeile = [report](const char* ds) {
                // The row is looked up again at each request because the report moves on between
                // calls; without such a dataset row 0 is used.
                const auto* src = dynamic_cast<const UserReportSource*>(report->findDataset(QLatin1String(ds)));
                return src ? src->row() : 0;
            };
            return Wert(n, zeile("Schueler"), zeile("Leisten"), v);
        },
        {});
    // The pupils belong to kw, so their pointers are dropped once the report is done.
    m_schueler.clear();
}

} // namespace orvik

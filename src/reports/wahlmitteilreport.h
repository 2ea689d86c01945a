#pragma once

#include "reports/abifrxhelper.h"
#include "reports/kurslistentexte.h"

#include <QSet>
#include <QSqlDatabase>
#include <QVariant>

#include <memory>

namespace orvik {

class TAbiFRReport;
class TAbiQuery;

// One notice per pupil of the course distribution (or a re-choice form):
// the pupil's choices of the chosen half-years with course and teacher.
class TWahlMitteilReport : public TAbiFrxHelper {
    Q_OBJECT
public:
    TWahlMitteilReport(const QSqlDatabase& db, TFilterBedingung filter, QObject* owner = nullptr);
    ~TWahlMitteilReport() override;

    // schuelerNr: one pupil (the active filter is then not applied) or empty.
    void DruckeListe(const QString& schuelerNr, bool elfer, bool lehrer, bool kurse, const QString& infotext,
                     const QSet<int>& wf, const QSet<int>& ka, const QSet<int>& sems);
    TAbiQuery& Vorbereiten(const QString& schuelerNr, bool elfer, bool lehrer, bool kurse, const QString& infotext,
                           const QSet<int>& wf, const QSet<int>& ka, const QSet<int>& sems);
    // The half-year condition: one term per half-year of the set that the
    // phase has, joined by "OR ".
    static QString SemFilter(const QSet<int>& sems, bool elfer);

    TAbiQuery& Abfrage() const { return *m_abfrage; }
    bool GetValue(const QString& name, QVariant& value) const;

private:
    QSqlDatabase m_db;
    TFilterBedingung m_filter;
    std::unique_ptr<TAbiQuery> m_abfrage;
    TAbiFRReport* m_report = nullptr;
    QString m_infoText, m_titel;
    bool m_lehrer = true, m_kurse = true;
};

} // namespace orvik

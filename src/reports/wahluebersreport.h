/*
 * Declares the report on the choices of one half-year, which owns its query and remembers the last
 * prepared phase and half-year for the report variables.
 */
#pragma once

#include "reports/abifrxhelper.h"
#include "reports/kurslistentexte.h"

#include <QSet>
#include <QSqlDatabase>
#include <QVariant>

#include <memory>

namespace orvik {

class TAbiQuery;

// Each pupil's choices of one half-year.
class TWahlUebersReport : public TAbiFrxHelper {
    Q_OBJECT
public:
    TWahlUebersReport(const QSqlDatabase& db, TFilterBedingung filter, QObject* owner = nullptr);
    // Defined in the source file because unique_ptr needs the complete TAbiQuery to delete it, and
    // here the class is only declared.
    ~TWahlUebersReport() override;

    void DruckeListe(bool aelfer, int asem, const QSet<int>& ka, const QSet<int>& wf);
    TAbiQuery& Vorbereiten(bool aelfer, int asem, const QSet<int>& ka, const QSet<int>& wf);
    // "11." + half-year in the introductory phase, "13." + (half-year - 2)
    // from half-year 3, "12." + half-year otherwise.
    static QString Wofuer(bool elfer, int sem);

    // Valid for the life of the report, but without rows until Vorbereiten has opened the query.
    TAbiQuery& Abf() const { return *m_abf; }
    bool GetValue(const QString& name, QVariant& value) const;

private:
    std::unique_ptr<TAbiQuery> m_abf;
    TFilterBedingung m_filter;
    bool m_elfer = false;
    int m_sem = 1;
};

} // namespace orvik

/*
 * Declares the report class that owns the three linked queries and lets callers prepare the data
 * without showing it.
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

// Each pupil's exam subjects and half-year grades, by tutor or by name.
class TLeistungsUebersReport : public TAbiFrxHelper {
    Q_OBJECT
public:
    // nachTutor does more than sort: only with it does tutorFilter take effect.
    enum Sortierung { nachSchuelername, nachTutor };

    TLeistungsUebersReport(const QSqlDatabase& db, TFilterBedingung filter, QObject* owner = nullptr);
    ~TLeistungsUebersReport() override;

    // tutorFilter: a teacher's abbreviation (only used when sorted by tutor).
    void DruckeListe(Sortierung uebersSort, const QString& tutorFilter, const QString& infoText,
                     const QSet<int>& awffilter, const QSet<int>& akafilter);
    // Leaves the queries open for the caller to read, whereas DruckeListe closes them before it
    // returns.
    void Vorbereiten(Sortierung uebersSort, const QString& tutorFilter, const QString& infoText,
                     const QSet<int>& awffilter, const QSet<int>& akafilter);

    TAbiQuery& SchuelerAbfrage() const { return *m_schueler; }
    TAbiQuery& PFAbfrage() const { return *m_pf; }
    TAbiQuery& SLDAbfrage() const { return *m_sld; }
    bool GetValue(const QString& name, QVariant& value) const;

private:
    TFilterBedingung m_filter;
    // Members are destroyed in reverse order of declaration, so m_schueler has to stay first.
    std::unique_ptr<TAbiQuery> m_schueler, m_pf, m_sld;
    // m_wf holds the accepted Funktion values, m_ka the accepted Art values.
    QSet<int> m_wf, m_ka;
    QString m_infoText;
};

} // namespace orvik

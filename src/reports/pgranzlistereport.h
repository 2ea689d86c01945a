#pragma once

#include "reports/abifrxhelper.h"

#include <QSqlDatabase>
#include <QVariant>

#include <memory>

namespace orvik {

class TMultiQuery;

enum TPGRAnzListeTyp { pgSchriftl, pgMdl };

// The exam committees: one line per exam group with subject, members and
// the number of candidates of the written or the oral exams.
class TPGRAnzListeReport : public TAbiFrxHelper {
    Q_OBJECT
public:
    explicit TPGRAnzListeReport(const QSqlDatabase& db, QObject* owner = nullptr);
    ~TPGRAnzListeReport() override;

    void DruckeListe(TPGRAnzListeTyp typ);
    TMultiQuery& Vorbereiten(TPGRAnzListeTyp typ);

    TMultiQuery& Abfrage() const { return *m_abfrage; }
    // The committee names from the year group's settings.
    bool GetValue(const QString& name, QVariant& value) const;

private:
    std::unique_ptr<TMultiQuery> m_abfrage;
    TPGRAnzListeTyp m_typ = pgSchriftl;
};

} // namespace orvik

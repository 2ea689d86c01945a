#pragma once

#include "reports/abifrxhelper.h"

#include <QSqlDatabase>

#include <functional>
#include <memory>

namespace orvik {

class TAbiQuery;
class TfrxDBDataset;

// The pupils of all classes or of one class, for the active pupil filter.
class TKlassenListeReport : public TAbiFrxHelper {
    Q_OBJECT
public:
    TKlassenListeReport(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter,
                        QObject* owner = nullptr);
    ~TKlassenListeReport() override;

    // Empty: all classes.
    void DruckeListe(const QString& klassenFilter);
    TAbiQuery& Vorbereiten(const QString& klassenFilter);
    TAbiQuery& Abfrage() const { return *m_abfrage; }

private:
    QSqlDatabase m_db;
    std::function<bool(const QString&)> m_inFilter;
    std::unique_ptr<TAbiQuery> m_abfrage;
    TfrxDBDataset* m_frx = nullptr;
    QString m_klasse;
};

} // namespace orvik

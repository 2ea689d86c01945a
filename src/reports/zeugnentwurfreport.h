#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace orvik {

class SqlDataset;
class TAbiFrxHelper;
class TFehlerSammler;
class TZeugnDM;

// The provisional certificate ("Meldung zum Abitur / Zeugnisvorentwurf"):
// the certificate table without the Abitur markers, the exam subjects named
// instead, beside the pupils' master data.
class TZeugnEntwurfReport : public QObject {
    Q_OBJECT
public:
    TZeugnEntwurfReport(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter, QObject* parent = nullptr);
    ~TZeugnEntwurfReport() override;

    // For the one pupil `filter` names, or every pupil of the filter.
    void DruckeReport(const QString& filter, TFehlerSammler& fehler);
    // Positions SchuelerTable on the pupil of the certificate row.
    void DSDataChange(const QString& schuelerNr);

    SqlDataset& SchuelerTable() { return *m_schueler; }
    TAbiFrxHelper& Front() { return *m_front; }

private:
    QSqlDatabase m_db;
    std::function<bool(const QString&)> m_inFilter;
    SqlDataset* m_schueler = nullptr;
    TAbiFrxHelper* m_front = nullptr;
    std::unique_ptr<TZeugnDM> m_zeugnDM;
};

} // namespace orvik

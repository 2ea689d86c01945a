#pragma once

#include "reports/abifrxhelper.h"
#include "reports/kurslistentexte.h"

#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace orvik {

class SqlDataset;
class TAbiQuery;

// Right-hand columns of the exam-group list.
enum TPGRLRechteSpalten { pgrlAbiturSpalten, pgrlKlausurSpalten };

// Per exam group its pupils with their half-year grades in the exam
// subject, the written result and the oral-exam data.
class TPGRListeReport : public TAbiFrxHelper {
    Q_OBJECT
public:
    TPGRListeReport(const QSqlDatabase& db, TFilterBedingung filter, QObject* owner = nullptr);
    ~TPGRListeReport() override;

    // gruppe: one exam group's abbreviation or empty for all.
    void DruckeListe(const QString& gruppe, bool nurLKP3, TPGRLRechteSpalten spalten, const QString& info,
                     bool mitErsatz);
    TAbiQuery& Vorbereiten(const QString& gruppe, bool nurLKP3, TPGRLRechteSpalten spalten, const QString& info,
                           bool mitErsatz);

    TAbiQuery& Abfrage() const { return *m_abfrage; }
    bool GetValue(const QString& name, QVariant& value) const;

private:
    void berechne(Dataset& d);
    bool sportP5(const QString& schuelerNr);

    std::unique_ptr<TAbiQuery> m_abfrage;
    std::unique_ptr<SqlDataset> m_lehrer;
    std::unique_ptr<TAbiQuery> m_sport;
    TFilterBedingung m_filter;
    QHash<QString, bool> m_sportP5;
    bool m_klausur = false;
    QStringList m_info;
};

} // namespace orvik

#pragma once

#include "reports/abifrxhelper.h"
#include "reports/kurslistentexte.h"

#include <QSet>
#include <QSqlDatabase>
#include <QVariant>

#include <memory>

namespace orvik {

class MemoryTable;
class TAbiQuery;

// Pupil lists of the qualification phase, one per course, with the
// pupils' half-year grades and the course topics (table "T").
class TKursListeReport : public TAbiFrxHelper {
    Q_OBJECT
public:
    enum Sortierung { nachKurskuerzel, nachLehrername };

    TKursListeReport(const QSqlDatabase& db, TFilterBedingung filter, QObject* owner = nullptr);
    ~TKursListeReport() override;

    // kursfilter: one course's abbreviation or empty for every course.
    void DruckeListe(const QString& kursfilter, const QSet<int>& asemfilter, const QString& infoText, bool kursthemen,
                     Sortierung sortierung, const QSet<int>& awffilter, const QSet<int>& akafilter,
                     const QSet<int>& akennungfilter);
    // The same without showing: the query open and filtered, T filled.
    TAbiQuery& Vorbereiten(const QString& kursfilter, const QSet<int>& asemfilter, const QString& infoText,
                           bool kursthemen, Sortierung sortierung, const QSet<int>& awffilter,
                           const QSet<int>& akafilter, const QSet<int>& akennungfilter);

    TAbiQuery& Abfrage() const { return *m_abfrage; }
    MemoryTable& T() const { return *m_t; }
    bool GetValue(const QString& name, QVariant& value) const;

private:
    bool zeileOk(Dataset& d) const;
    void themenFuellen();

    QSqlDatabase m_db;
    TFilterBedingung m_filter;
    std::unique_ptr<TAbiQuery> m_abfrage;
    std::unique_ptr<MemoryTable> m_t;
    QSet<int> m_sem, m_wf, m_ka, m_kennung;
    QString m_infoText;
    bool m_kursThemen = true;
};

} // namespace orvik

#pragma once

#include "reports/abifrxhelper.h"

#include <QSet>
#include <QSqlDatabase>
#include <QVariant>

#include <functional>
#include <memory>

namespace orvik {

class TAbiQuery;
class TfrxDBDataset;

// Pupil lists of the introductory phase: one list per course with the
// pupils' half-year grades, or one per class and subject taught to the
// whole class ("Unterricht im Klassenverband").
class TKursEPhListeReport : public TAbiFrxHelper {
    Q_OBJECT
public:
    enum Sortierung { nachKurskuerzel, nachLehrername };

    TKursEPhListeReport(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter,
                        QObject* owner = nullptr);
    ~TKursEPhListeReport() override;

    // aklasse: class mode; filter1: the course (course mode) or the class;
    // filter2: the subject in class mode.
    void DruckeListe(bool aklasse, const QString& filter1, const QString& InfoText, Sortierung sortierung,
                     const QSet<int>& awffilter, const QSet<int>& akafilter, const QSet<int>& asemfilter,
                     const QString& filter2);
    // The same without showing: the query of the list, open and filtered.
    TAbiQuery& Vorbereiten(bool aklasse, const QString& filter1, const QString& InfoText, Sortierung sortierung,
                           const QSet<int>& awffilter, const QSet<int>& akafilter, const QSet<int>& asemfilter,
                           const QString& filter2);

    TAbiQuery& KursAbfrage() const { return *m_kurs; }
    TAbiQuery& KlasseAbfrage() const { return *m_klasse; }
    bool GetValue(const QString& name, QVariant& value) const;

private:
    bool semOk(const QVariant& von, const QVariant& bis) const;

    QSqlDatabase m_db;
    std::function<bool(const QString&)> m_inFilter;
    std::unique_ptr<TAbiQuery> m_kurs;
    std::unique_ptr<TAbiQuery> m_klasse;
    TfrxDBDataset* m_quelle = nullptr;
    QSet<int> m_wf, m_ka, m_sem;
    QString m_infoText;
    bool m_kursListe = true;
};

} // namespace orvik

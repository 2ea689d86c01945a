#pragma once

#include "reports/abifrxhelper.h"

#include <QSqlDatabase>
#include <QVariant>

#include <functional>
#include <memory>

namespace orvik {

class SqlDataset;
class TTmpTable;

// The semester certificate of the qualification phase (study-book page):
// one row per pupil in T with the semester's courses in six line groups.
class TSemZeugnisReport : public TAbiFrxHelper {
    Q_OBJECT
public:
    TSemZeugnisReport(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter, QObject* owner = nullptr);
    ~TSemZeugnisReport() override;

    // Line groups of T: "L", "A", "B", "C", "S", "P".
    struct Gruppe {
        char name;
        int zeilen;
    };
    static constexpr Gruppe Gruppen[] = {{'L', 3}, {'A', 5}, {'B', 5}, {'C', 5}, {'S', 3}, {'P', 3}};

    // pages: 0 all, 1 the first, 2 the second.
    void DruckeListe(int semester, const QString& ortUndDatum, int seiten, bool nachTutor, const QString& schuelerNr);
    // Composes T (no print); a group overflow stops with its message.
    void BuildTable(int semester, bool nachTutor, const QString& schuelerNr);

    // "OrtUndDatum", "Schuljahr", "Kurshalbjahr", "SchuljahrVonBis",
    // "ErwerbSA", "EintrittSA" (names in any case).
    bool ReportGetValue(const QString& name, QVariant& value) const;

    TTmpTable& T() { return *m_t; }
    // "DeckblattStudienbuch", a detail of T (after BuildTable).
    SqlDataset* AbfrageStudienBuch() { return m_studienbuch.get(); }

private:
    struct Zeilen;
    void CreateFields();
    void Platziere(Dataset& q, Zeilen& z);
    void Abschliessen(Zeilen& z);

    QSqlDatabase m_db;
    std::function<bool(const QString&)> m_inFilter;
    TTmpTable* m_t = nullptr;
    std::unique_ptr<SqlDataset> m_studienbuch;
    QObject* m_studienbuchFrx = nullptr;
    int m_semester = 1;
    QString m_ortUndDatum;
    bool m_sportBefreitAnzeigen = false;
};

} // namespace orvik

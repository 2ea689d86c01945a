#pragma once

#include "reports/abifrxhelper.h"

#include <QHash>
#include <QSqlDatabase>
#include <QVariant>

#include <functional>
#include <memory>

namespace orvik {

class TAbiQuery;
class TTmpTable;
class SqlDataset;

// The leaving certificate of the qualification phase: the pupils with
// their master data, and two tables for the template, the subjects by kind
// of course with the four semester results, and the subjects completed
// earlier.
class TQPhAbgZeugnReport : public TAbiFrxHelper {
    Q_OBJECT
public:
    // `aktZP` is the year group's time point (`ZeitPunkte`).
    TQPhAbgZeugnReport(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter, int aktZP,
                       QObject* owner = nullptr);
    ~TQPhAbgZeugnReport() override;

    static constexpr int FuellZeilenFaecher = 21;
    static constexpr int FuellZeilenAbgeschl = 3;

    // pages: 0 both pages, 1 the first, 2 the second, other values none.
    void DruckeListe(bool verfuegung, bool sortiertNachKlasse, int seiten, int semester, const QString& schuelerNr,
                     const QString& abgangDatum, const QString& ortUndDatum);
    // Opens SchuelerAbf and builds both tables (no print).
    void Vorbereiten(bool sortiertNachKlasse, int semester, const QString& schuelerNr);

    // "Fehlen", "Verhalten", "Schuljahr", "OrtUndDatum", "AbgangDatum",
    // "Kurshalbjahr", "Semester", "Verfuegung" (names in any case).
    bool ReportGetValue(const QString& name, QVariant& value) const;

    // Kind of a course: 0 basic, 1 increased level, 2 project, 3 practical,
    // 4 seminar; -1 not listed.
    static int Kursart(int typ, int art, int kategorie);

    SqlDataset& SchuelerAbf() { return *m_schueler; }
    TTmpTable& TmpFaecherTbl() { return *m_faecher; }
    TTmpTable& TmpAbgeschlFaecherTbl() { return *m_abgeschl; }

private:
    void BuildFaecher(const QString& schuelerNr);
    void BuildAbgeschl();
    void SchuelerAbfCalcFields(Dataset& d);

    QSqlDatabase m_db;
    std::function<bool(const QString&)> m_inFilter;
    int m_aktZP;
    std::unique_ptr<SqlDataset> m_schueler;
    TTmpTable* m_faecher = nullptr;
    TTmpTable* m_abgeschl = nullptr;
    QString m_ortUndDatum, m_abgangDatum;
    bool m_verfuegung = false;
    int m_semester = 1;
};

} // namespace orvik

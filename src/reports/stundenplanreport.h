#pragma once

#include "domain/abitypes.h"
#include "reports/abifrxhelper.h"

#include <QSqlDatabase>
#include <QVariant>

#include <functional>
#include <memory>

namespace orvik {

class Dataset;
class TAbiQuery;
class TTmpTable;

// The weekly timetable of each pupil for one school half-year: one row per
// lesson period with course, extra text and teacher per weekday, and the
// courses without a timetable slot. Prints "StundenplanReport".
class TStundenplanReport : public TAbiFrxHelper {
    Q_OBJECT
public:
    static constexpr int Wochentage = 7;
    static const char* const StufenFehler;

    TStundenplanReport(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter, QObject* owner = nullptr);
    ~TStundenplanReport() override;

    // The stage of a half-year index (0..5 for "EPhase 1" .. "QPhase 4");
    // raises StufenFehler for any other index.
    static TJahrgangsstufe StufeVonHalbjahr(int halbjahr);

    // Fills the tables for one pupil (empty: every pupil of the filter) and
    // the half-year index, with one query over all pupils.
    void Fuellen(const QString& schuelerNr, TJahrgangsstufe stufe, int halbjahr);
    // The same with one detail query per pupil (the reference).
    void FuellenProSchueler(const QString& schuelerNr, TJahrgangsstufe stufe, int halbjahr);
    // Fills, shows the report and closes the tables again.
    void ErzeugeReport(const QString& schuelerNr, TJahrgangsstufe stufe, int halbjahr);

    // The values of the user dataset "Bericht" (names compared exactly).
    bool GetValue(const QString& name, QVariant& value) const;
    bool InfotextAnzeigen = false;
    QString Infotext;
    bool Tag5Kurse = false;
    bool Tag6Kurse = false;

    TAbiQuery& SchuelerAbf() const { return *m_schueler; }
    TAbiQuery& StundenAbf() const { return *m_stunden; }
    TTmpTable& StundenTbl() const { return *m_stundenTbl; }
    TTmpTable& NichtDatTbl() const { return *m_nichtDatTbl; }
    // Closes the tables and queries.
    void Schliessen();

private:
    void vorbereiten(const QString& schuelerNr, TJahrgangsstufe stufe, int halbjahr);
    void zeile(Dataset& q, const QString& nr, int& letzteStunde);
    void nachher();

    std::function<bool(const QString&)> m_inFilter;
    std::unique_ptr<TAbiQuery> m_schueler;
    std::unique_ptr<TAbiQuery> m_stunden;
    std::unique_ptr<TAbiQuery> m_alleStunden;
    TTmpTable* m_stundenTbl = nullptr;
    TTmpTable* m_nichtDatTbl = nullptr;
};

} // namespace orvik

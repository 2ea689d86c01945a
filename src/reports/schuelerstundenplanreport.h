#pragma once

#include "reports/abifrxhelper.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

namespace orvik {

class Dataset;
class TAbiQuery;

// The values the two printouts of the record card share: the school year
// of a day, the stage of the time point and the end of the year group.
struct TSchuelerDruckWerte {
    // "2024/2025": the year before when the month is July or earlier.
    static QString Schuljahr(const QDate& heute);
    // 0 up to time point 9, 1 for 10 to 12, 2 from 13 on.
    static int Jahrgang(int zeitpunkt);
    // 31 July of the year group's number plus 2.
    static QDate Enddatum(int jahrgang);
    // Answers "Schuljahr", "Jahrgang" and "Enddatum" (any case).
    static bool Wert(const QString& name, const QDate& heute, int zeitpunkt, int jahrgang, QVariant& value);
};

// The weekly timetable of one pupil for one half-year, from the pupil's
// choices, the bars of their courses and the bars' lesson slots: a grid of
// the lesson rows by the six weekdays, and the courses without a slot.
// Prints "StundenPlan".
class TSchuelerStundenplanReport : public TAbiFrxHelper {
    Q_OBJECT
public:
    static constexpr int Spalten = 7;
    static const char* const Wochentage[6];

    TSchuelerStundenplanReport(const QSqlDatabase& db, QObject* owner = nullptr);
    ~TSchuelerStundenplanReport() override;

    // Chooses the bar and hours fields, the half-year number and the phase
    // for half-year index i (0 "EPh.1" .. 5 "Sem. 4"); -1 keeps the last.
    void HalbjahrWaehlen(int index);
    // Runs the query for the pupil; false when it gives no row (the grid
    // then keeps what it held). Without any half-year chosen there is none.
    bool Berechnen(const QString& schuelerNr);

    // The grid: row 0 the day names, column 0 the lesson labels.
    QVector<QStringList> Zellen;
    QString NichtDatierteKurse;
    int Zeilen() const { return int(Zellen.size()); }
    QString Zelle(int spalte, int zeile) const;
    TAbiQuery& StuPla() const { return *m_stuPla; }

    // The printout's values besides the grid.
    QString Vorname, Nachname, HalbjahrText;
    QDate Heute;
    int Zeitpunkt = 0;
    int Jahrgang = 0;
    // The value of a field of "frStundenU" or "frSchuelerU" at the grid
    // cell (spalte, zeile) (names of any case).
    bool Wert(const QString& name, int spalte, int zeile, QVariant& value) const;
    // Sizes the datasets to the grid and shows the report.
    void Drucken();

private:
    std::unique_ptr<TAbiQuery> m_stuPla;
    bool m_gewaehlt = false;
};

// The school attendance certificate of the current pupil row: "Schulbescheinigung".
class TSchulbescheinigungReport : public TAbiFrxHelper {
    Q_OBJECT
public:
    explicit TSchulbescheinigungReport(Dataset* schueler, QObject* owner = nullptr);
    QDate Heute;
    int Zeitpunkt = 0;
    int Jahrgang = 0;
    void Drucken();
};

} // namespace orvik

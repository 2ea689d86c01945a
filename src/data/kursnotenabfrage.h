#pragma once

#include "data/abiquery.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace orvik {

// What a grade-entry list shows: the pupils of a class in one subject, of
// a course, or of an exam group (the order of merkChecked).
enum TKursNotenModus : int { knKlasse = 0, knKurs = 1, knPGR = 2 };

// A grade-entry list: a query with cached updates. Edits stay in the
// query's rows (nothing is written to the tables); the values as read are
// kept per row, so that the write-back copies only what differs from them.
// Inserting and deleting rows are refused silently; only pupils for whom
// inFilter holds are shown.
class TKursNotenAbfrage : public TAbiQuery {
    Q_OBJECT
public:
    TKursNotenAbfrage(const QSqlDatabase& db, TKursNotenModus modus, bool ab2018, QObject* parent = nullptr);

    TKursNotenModus Modus() const { return m_modus; }
    // The grid's fields in column order (SchuelerNr .. PVInfo).
    static const QStringList& Spalten();
    // The fields the write-back may copy (those this list has).
    QStringList Vergleichsfelder() const;

    // Class mode: class and subject; course and exam-group mode: the
    // abbreviation of the course or exam group. Bound as values.
    void Eingrenzen(const QString& kuerzel, const QString& fach = {});
    // Subject of the course or exam group chosen above (PVInfo's placeholder).
    QString Platzhalter;
    std::function<bool(const QString&)> inFilter;

    // The value of field as read, for the current row.
    QVariant Gelesen(const QString& field) const;
    // Whether the current row differs from the values as read.
    bool Geaendert() const;
    // After a successful write-back: the current values count as read.
    void Uebernehmen();
    // Whether the field may be edited in the current row.
    bool DarfEditieren(const QString& field) const;
    // Whether two values are equal (null only equals null).
    static bool Gleich(const QVariant& a, const QVariant& b);

protected:
    void doInsertRow(std::vector<QVariant>& values, const std::vector<bool>& assigned) override;
    void doUpdateRow(const std::vector<QVariant>& oldValues, std::vector<QVariant>& values,
                     const std::vector<bool>& changed) override;
    void doDeleteRow(const std::vector<QVariant>& values) override;

private:
    void merken();
    void berechnen(Dataset& d);

    TKursNotenModus m_modus;
    bool m_ab2018;
    QHash<Bookmark, QVariantList> m_gelesen;
};

} // namespace orvik

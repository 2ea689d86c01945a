#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace orvik {

// Column name -> slot of the rows of one loaded table, shared by its rows.
using TSpaltenIndex = QHash<QString, int>;

// One row of a check table: column name -> value. A loaded row keeps its
// values in the slots of its table's columns (no hash per row); columns
// outside them (and every column of a row made without a table) go to a
// small hash of their own. A column not set reads as a null value.
class TCheckZeile {
public:
    TCheckZeile() = default;
    // an empty row of a table's columns
    explicit TCheckZeile(std::shared_ptr<const TSpaltenIndex> index);

    // the value, or a null one when the column is not set
    QVariant value(const QString& spalte) const;
    // the value, or null when the column is not set
    const QVariant* wert(const QString& spalte) const;
    bool contains(const QString& spalte) const { return wert(spalte) != nullptr; }
    void insert(const QString& spalte, const QVariant& wert);
    // sets the slot of a column of the table (the load)
    void setzeSlot(int slot, QVariant wert);
    // every column set, with its value (the columns of the table first)
    QList<std::pair<QString, QVariant>> alleWerte() const;

private:
    std::shared_ptr<const TSpaltenIndex> m_index;
    std::vector<QVariant> m_werte;
    std::vector<char> m_gesetzt;
    QVariantHash m_weitere;
};

} // namespace orvik

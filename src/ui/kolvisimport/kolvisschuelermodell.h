#pragma once

// The pupils of a loaded exchange file as an item model: one row per
// pupil with a check box, twenty columns, sorted by the keys each item
// computed when it was made.

#include "exchange/kolvisimport/telxschuelertreeitem.h"

#include <QAbstractTableModel>

#include <memory>
#include <vector>

namespace orvik {

class TKolViSSchuelerModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TKolViSSchuelerModell(QObject* parent = nullptr);
    ~TKolViSSchuelerModell() override;

    void setEintraege(std::vector<std::unique_ptr<TElXSchuelerTreeItem>> items);
    void leeren() { setEintraege({}); }
    int anzahl() const { return int(m_items.size()); }
    // The item shown in that row (after sorting).
    TElXSchuelerTreeItem& eintrag(int row) const { return *m_items[m_order[size_t(row)]]; }
    std::vector<const TElXSchuelerTreeItem*> markierte() const;
    int markierteAnzahl() const;
    // Sets every item's check box by the predicate, in one change.
    void setzeMarkierung(const std::function<bool(const TElXSchuelerTreeItem&)>& markiert);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    void markierungGeaendert();

private:
    std::vector<std::unique_ptr<TElXSchuelerTreeItem>> m_items;
    std::vector<size_t> m_order;   // row -> item
};

} // namespace orvik

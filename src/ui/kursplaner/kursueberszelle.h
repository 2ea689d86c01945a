#pragma once

#include <QStyledItemDelegate>

namespace orvik {

class TKursUebersGrid;

// Paints the cells of the course overview through the grid's DrawCell.
class TKursUebersZelle : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TKursUebersZelle(TKursUebersGrid* grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TKursUebersGrid* m_grid;
};

} // namespace orvik

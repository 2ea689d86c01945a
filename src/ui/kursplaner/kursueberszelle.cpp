#include "ui/kursplaner/kursueberszelle.h"

#include "ui/kursplaner/kursuebersgrid.h"

#include <QPainter>

namespace orvik {

TKursUebersZelle::TKursUebersZelle(TKursUebersGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void TKursUebersZelle::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Brush, font and pen as before for the next cell.
    painter->save();
    m_grid->DrawCell(*painter, option, index.row(), index.column());
    painter->restore();
}

} // namespace orvik

/*
 * Draws the cells of the plan grid. For each cell, paint fetches the content from the grid
 * window's ZellenInhalt, so the delegate holds no plan data, only the anchor pixmap built once in
 * the constructor. The layers go on in order: background, texts from left to right, anchor,
 * separator line.
 */
#include "ui/exams/ppgitterzeichner.h"

#include "ui/exams/ppgitterdlg.h"

#include <QPainter>

namespace orvik {

TPPGitterZeichner::TPPGitterZeichner(TPPGitterDlg* gitter)
    : QStyledItemDelegate(gitter), m_gitter(gitter), m_anker(Ankerbitmap())
{
}

QPixmap TPPGitterZeichner::Ankerbitmap()
{
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(40, 40, 120), 1.5));
    g.drawEllipse(QRectF(4.5, 0.5, 3, 3));
    g.drawLine(QPointF(6, 3.5), QPointF(6, 11));
    g.drawLine(QPointF(3, 5.5), QPointF(9, 5.5));
    // Arc angles count in sixteenths of a degree; starting at 180° and sweeping 180° gives the
    // lower half, the anchor's flukes.
    g.drawArc(QRectF(1.5, 5, 9, 6), 180 * 16, 180 * 16);
    return p;
}

void TPPGitterZeichner::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int c = index.column();
    const int i = index.row();
    const bool ausgewaehlt = option.state & QStyle::State_Selected;
    painter->save();
    const QRect r = option.rect;
    if (c == 0 || i == 0)
        painter->fillRect(r, option.palette.button());
    else if (ausgewaehlt)
        painter->fillRect(r, option.palette.highlight());
    const TPPGitterZelle z = m_gitter->ZellenInhalt(c, i, ausgewaehlt);
    QFont f = option.font;
    f.setBold(z.fett);
    painter->setFont(f);
    const QColor standard = ausgewaehlt ? option.palette.highlightedText().color() : option.palette.text().color();
    int x = r.left() + 1;
    for (const TPPGitterZelle::Text& t : z.texte) {
        // A selected cell ignores the texts' own colours, keeping them readable on the highlight.
        painter->setPen(t.farbe.isValid() && !ausgewaehlt ? t.farbe : standard);
        const QRect textRect(x, r.top() + 3, r.right() - x, r.height() - 3);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t.text);
        x += painter->fontMetrics().horizontalAdvance(t.text) + 5;
    }
    if (z.anker) {
        // The anchor is a square with a 5 pixel margin above and below: a 22 pixel row gives side
        // 12, the pixmap's own size.
        const int s = r.height() - 10;
        painter->drawPixmap(QRect(r.right() - 5 - s, r.top() + 5, s, s), m_anker);
    }
    // The line fills the last two pixel rows inside the cell.
    if (z.trennlinie.isValid())
        painter->fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), z.trennlinie);
    painter->restore();
}

} // namespace orvik

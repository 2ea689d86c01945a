/*
 * A table widget whose cells are drawn and measured by a custom delegate. The constructor installs
 * the delegate for the whole table, and both its painting and its size hint split the cell text
 * through CellLines, so they work on the same lines.
 */
#include "platform/ui/multirowgrid.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace orvik {

namespace {

// Draws the cell's background as usual and its text line by line.
class MultiRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // The style is left to draw background and selection; with the text still in opt it would
        // paint the text a second time beneath the lines.
        opt.text.clear();
        const QWidget* w = opt.widget;
        QStyle* style = w ? w->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);

        painter->save();
        painter->setClipRect(option.rect);
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        const QFontMetrics fm(opt.font);
        const int lineHeight = fm.height(); // the text height of "Y"
        int top = option.rect.top() + 2;
        const int left = option.rect.left() + 2;
        for (const QString& line : TMultiRowGrid::CellLines(text)) {
            // drawText with a point expects the baseline, so the ascent is added to the top of the
            // line.
            painter->drawText(QPoint(left, top + fm.ascent()), line);
            top += lineHeight;
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        const QStringList lines = TMultiRowGrid::CellLines(index.data().toString());
        const QFontMetrics fm(option.font);
        // 4 is the margin of 2 used in paint, taken above and below: three lines at a font height
        // of 15 need 4 + 3 * 15 = 49. An empty text still counts as one line.
        s.setHeight(qMax(s.height(), 4 + int(lines.size()) * fm.height()));
        return s;
    }
};

} // namespace

TMultiRowGrid::TMultiRowGrid(QWidget* parent) : TMultiRowGrid(0, 0, parent) {}

TMultiRowGrid::TMultiRowGrid(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent)
{
    setItemDelegate(new MultiRowDelegate(this));
}

QStringList TMultiRowGrid::CellLines(const QString& text)
{
    return text.split(QChar(13));
}

} // namespace orvik

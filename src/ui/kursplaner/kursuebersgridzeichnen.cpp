// Painting of the course overview's cells.

#include "ui/kursplaner/kursuebersgrid.h"

#include "data/dm.h"
#include "planner/kwkurs.h"
#include "planner/kwleiste.h"

#include <QPainter>
#include <QStyleOptionViewItem>

namespace orvik {

// Paints one cell in layers, each over the one before: the base or highlight fill, the background
// hook, an optional brush, the text and a frame if arretiert is set. Column 0 shows the bar's
// label, a cell with a course shows that course, and other cells get the plain base colour.
// Without a planner only the base fill is drawn. The painter's pen, brush and font are left
// changed, so the caller has to save and restore them, as TKursUebersZelle::paint does.
void TKursUebersGrid::DrawCell(QPainter& p, const QStyleOptionViewItem& option, int row, int col) const
{
    const QRect r = option.rect;
    const bool selektiert = option.state.testFlag(QStyle::State_Selected);
    if (!kw()) {
        p.fillRect(r, option.palette.base());
        return;
    }
    if (col == 0) {
        p.fillRect(r, option.palette.button());
        TKWLeiste* l = LeisteInZeile(row);
        if (OnDrawLeistenHinterg)
            OnDrawLeistenHinterg(l, p, r);
        p.setPen(option.palette.color(QPalette::ButtonText));
        p.drawText(r.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, LeistenText(l));
    } else if (TKWKurs* k = KursIn(row, col)) {
        p.fillRect(r, selektiert ? option.palette.highlight() : option.palette.base());
        if (OnDrawKursHinterg)
            OnDrawKursHinterg(k, p, r);
        QBrush pinsel(Qt::NoBrush);
        QFont schrift = option.font;
        if (!selektiert) {
            // The under-occupation colour is only a starting value: OnCalcColorForKurs gets brush
            // and font by reference and may replace both. A selected cell skips this step, so its
            // highlight is not covered.
            if (const QColor c = Unterbelegung(k); c.isValid())
                pinsel = QBrush(c);
            if (OnCalcColorForKurs)
                OnCalcColorForKurs(k, pinsel, schrift, option.state);
        }
        if (pinsel.style() != Qt::NoBrush)
            p.fillRect(r, pinsel);
        const KursTypenSet tf = k->TypFilter();
        // Set after the hook, so the course type decides the underline whatever the hook chose.
        schrift.setUnderline(tf.contains(ktP3) || tf.contains(ktGNiv2));
        p.setFont(schrift);
        QColor stift = option.palette.color(selektiert ? QPalette::HighlightedText : QPalette::Text);
        if (!selektiert && OnCalcTextColorForKurs)
            if (const QColor c = OnCalcTextColorForKurs(k); c.isValid())
                stift = c;
        p.setPen(stift);
        // A '~' splits the text into an upper and a lower line: with top 0 and height 20, mitte is
        // 10. Parts after the second are not drawn. An empty text still yields one part, so
        // teile[0] exists.
        const QStringList teile = KursText(k).split(QLatin1Char('~'));
        if (teile.size() > 1) {
            const int mitte = r.top() + r.height() / 2;
            p.drawText(QRect(r.left() + 1, r.top(), r.width() - 1, mitte - r.top()), Qt::AlignLeft | Qt::AlignVCenter, teile[0]);
            p.drawText(QRect(r.left() + 1, mitte, r.width() - 1, r.bottom() - mitte), Qt::AlignLeft | Qt::AlignVCenter, teile[1]);
        } else {
            p.drawText(r.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, teile[0]);
        }
        if (k->arretiert) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::NoBrush);
            // A one pixel pen draws one pixel past the given width and height, hence the -1.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    } else {
        p.fillRect(r, option.palette.base());
    }
    // The bars end here, the unplaced courses follow.
    if (IstLeistenZeile(row) && row + 1 < rowCount() && !IstLeistenZeile(row + 1))
        p.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), Qt::black);
}

} // namespace orvik

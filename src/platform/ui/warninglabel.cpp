/*
 * Gives a label its fixed look once, in the constructor; the text is left for the caller to set.
 */
#include "platform/ui/warninglabel.h"

namespace orvik {

TWarningLabel::TWarningLabel(QWidget* parent) : QLabel(parent)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0xff, 0x00, 0x00));
    setPalette(p);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
}

} // namespace orvik

/*
 * Sets the label's colour, alignment and wrapping once at construction, keeping the other palette
 * colours.
 */
#include "platform/ui/informationlabel.h"

namespace orvik {

TInformationLabel::TInformationLabel(QWidget* parent) : QLabel(parent)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));
    setPalette(p);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
}

} // namespace orvik

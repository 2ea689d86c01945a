/*
 * Shows the bound field's display text and asks a callback before each painting. DataChange copies
 * the text into the label whenever the binding signals a change; a veto in paintEvent replaces
 * only that painting and leaves the stored text alone.
 */
#include "platform/ui/exdbtext.h"

#include <QPainter>

namespace orvik {

TExDBText::TExDBText(QWidget* parent) : QLabel(parent) {}

void TExDBText::setField(FieldBinding* field)
{
    if (m_field)
        disconnect(m_field, nullptr, this, nullptr);
    m_field = field;
    if (field)
        connect(field, &FieldBinding::dataChanged, this, &TExDBText::DataChange);
    DataChange();
}

void TExDBText::DataChange()
{
    setText(m_field && m_field->hasField() ? m_field->displayText() : QString());
}

void TExDBText::paintEvent(QPaintEvent* event)
{
    bool paintIt = true;
    if (OnPaintIt)
        OnPaintIt(this, paintIt);
    if (paintIt) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
}

} // namespace orvik

/*
 * Keeps a caption label beside a control that is its sibling, not its parent. The label watches
 * the control through an event filter: moves and resizes only place it again, while changes of
 * parent, visibility, enabled state or direction first go through followParent. SetLabelPosition
 * does all the placing, also for the setters.
 */
#include "platform/ui/boundlabel.h"

#include <QEvent>

namespace orvik {

// The control must not be null, as its parent is read at once.
TBoundLabel::TBoundLabel(QWidget* control, bool followOwnSize)
    : QLabel(control->parentWidget()), m_control(control), m_followOwnSize(followOwnSize)
{
    setText(control->objectName());
    setBuddy(control);
    control->installEventFilter(this);
    followParent();
    SetLabelPosition();
}

void TBoundLabel::setLabelPosition(TLabelPosition position)
{
    m_position = position;
    SetLabelPosition();
}

void TBoundLabel::setLabelSpacing(int spacing)
{
    m_spacing = spacing;
    SetLabelPosition();
}

void TBoundLabel::setText(const QString& text)
{
    QLabel::setText(text);
    adjustSize();
    // a hidden label gets its resize event only when shown
    if (m_followOwnSize)
        SetLabelPosition();
}

void TBoundLabel::SetLabelPosition()
{
    if (!m_control)
        return;
    // Example: control at (100, 50) sized 80x21, label 40x13, spacing 3. Above gives (100, 34),
    // below (100, 74), left (57, 54), right (183, 54).
    const QRect c = m_control->geometry();
    QPoint p;
    switch (m_position) {
    case lpAbove:
        p = QPoint(c.left(), c.top() - m_spacing - height());
        break;
    case lpBelow:
        p = QPoint(c.left(), c.top() + c.height() + m_spacing);
        break;
    case lpLeft:
        p = QPoint(c.left() - m_spacing - width(), c.top() + (c.height() - height()) / 2);
        break;
    case lpRight:
        p = QPoint(c.left() + c.width() + m_spacing, c.top() + (c.height() - height()) / 2);
        break;
    }
    move(p);
}

void TBoundLabel::followParent()
{
    if (!m_control)
        return;
    if (parentWidget() != m_control->parentWidget())
        setParent(m_control->parentWidget());
    // Must follow setParent, which hides the widget; setVisible below brings it back.
    setEnabled(m_control->isEnabled());
    setLayoutDirection(m_control->layoutDirection());
    // Without a parent the label would become a window of its own, so it is hidden then.
    setVisible(m_control->parentWidget() ? m_control->isVisibleTo(m_control->parentWidget()) : false);
}

bool TBoundLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_control) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            SetLabelPosition();
            break;
        case QEvent::ParentChange:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::EnabledChange:
        case QEvent::LayoutDirectionChange:
            followParent();
            SetLabelPosition();
            break;
        default:
            break;
        }
    }
    return QLabel::eventFilter(watched, event);
}

void TBoundLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (m_followOwnSize)
        SetLabelPosition();
}

} // namespace orvik

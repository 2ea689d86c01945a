/*
 * Maps one bit of an integer field to a check box. DataChange copies the bit into the box and
 * clears m_modified; a toggle by the user first puts the dataset into the edit state and then sets
 * the flag. UpdateRecord writes the bit back when the binding asks for it or the box loses focus,
 * and does nothing without a pending toggle.
 */
#include "platform/ui/dbsetcheckbox.h"

#include "platform/ui/errorbox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <exception>

namespace orvik {

TDBSetCheckBox::TDBSetCheckBox(QWidget* parent) : QCheckBox(parent)
{
    setTristate(false);
    setChecked(false);
}

void TDBSetCheckBox::setStellenWert(int mask)
{
    m_stellenWert = mask;
    DataChange();
}

void TDBSetCheckBox::setField(FieldBinding* field)
{
    if (m_field)
        disconnect(m_field, nullptr, this, nullptr);
    m_field = field;
    if (field) {
        connect(field, &FieldBinding::dataChanged, this, &TDBSetCheckBox::DataChange);
        connect(field, &FieldBinding::updateDataRequested, this, &TDBSetCheckBox::UpdateRecord);
        // Queued, so DataChange runs later from the event loop; m_field is null by then and the
        // box ends up unchecked, unless another binding was set meanwhile.
        connect(field, &QObject::destroyed, this, &TDBSetCheckBox::DataChange, Qt::QueuedConnection);
    }
    DataChange();
}

bool TDBSetCheckBox::FieldState() const
{
    if (!m_field || !m_field->hasField())
        return false;
    const QVariant v = m_field->value();
    const qlonglong value = v.isNull() ? 0 : v.toLongLong();
    return (value & m_stellenWert) != 0;
}

void TDBSetCheckBox::DataChange()
{
    setChecked(FieldState());
    m_modified = false;
}

void TDBSetCheckBox::UpdateRecord()
{
    if (!m_modified || !m_field || !m_field->hasField())
        return;
    // The value is read again just before writing, so bits changed meanwhile by other boxes
    // survive. With mask 4, checking turns 3 into 7 and unchecking turns 7 back into 3; a null
    // field counts as 0.
    const QVariant v = m_field->value();
    qlonglong value = v.isNull() ? 0 : v.toLongLong();
    if (isChecked())
        value |= m_stellenWert;
    else
        value &= ~qlonglong(m_stellenWert);
    m_field->setValue(QVariant(int(value)));
    // Reached only if setValue did not throw, so a failed write stays pending.
    m_modified = false;
}

void TDBSetCheckBox::nextCheckState()
{
    // toggles only when the dataset can go into edit state
    if (m_readOnly || !m_field || !m_field->hasField() || !m_field->canModify() || !m_field->edit())
        return;
    QCheckBox::nextCheckState();
    m_modified = true;
}

void TDBSetCheckBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Space:
        if (!m_readOnly && m_field && m_field->canModify())
            m_field->edit();
        break;
    case Qt::Key_Escape:
        // Rereading the field discards a toggle not yet written.
        DataChange();
        event->accept();
        return;
    default:
        break;
    }
    QCheckBox::keyPressEvent(event);
}

void TDBSetCheckBox::focusOutEvent(QFocusEvent* event)
{
    QCheckBox::focusOutEvent(event);
    // Changing windows or opening a popup is not leaving the box, so the toggle stays pending.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    try {
        UpdateRecord();
    } catch (const std::exception& e) {
        setFocus();
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
}

void TDBSetCheckBox::PaintCopy(QPainter& painter, const QRect& rect) const
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = rect;
    option.text = text();
    option.state |= FieldState() ? QStyle::State_On : QStyle::State_Off;
    style()->drawControl(QStyle::CE_CheckBox, &option, &painter, this);
}

} // namespace orvik

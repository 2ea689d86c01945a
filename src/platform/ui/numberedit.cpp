/*
 * Gives line edits for numbers a common handling of keys, focus and refused input. Enter and
 * leaving both go through TakeText, which runs the subclass's takeTextOnce; refuse marks the field
 * and reports the error. Escape asks the subclass to show its value again.
 */
#include "platform/ui/numberedit.h"

#include "platform/ui/errorbox.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace orvik {

TNumberEdit::TNumberEdit(QWidget* parent)
    : QLineEdit(parent), m_normalColor(palette().color(QPalette::Base))
{
}

void TNumberEdit::setNormalColor(const QColor& color)
{
    m_normalColor = color;
    // Applies the new colour at once, or keeps the yellow while the input is marked wrong.
    markWrong(m_marked);
}

void TNumberEdit::showText(const QString& text)
{
    // setText clears the modified flag, so it is saved before and put back after.
    const bool modified = isModified();
    setText(text);
    setModified(modified);
}

void TNumberEdit::markWrong(bool wrong)
{
    m_marked = wrong;
    QPalette p = palette();
    p.setColor(QPalette::Base, wrong ? QColor(Qt::yellow) : m_normalColor);
    setPalette(p);
}

bool TNumberEdit::refuse(const QString& error, bool keepFocus)
{
    markWrong(true);
    ShowErrorBox(this, error);
    if (keepFocus)
        setFocus();
    // The constant result lets a check end with "return refuse(...)", as inRange does.
    return false;
}

bool TNumberEdit::TakeText()
{
    // the error box takes the focus: no second take while it is open
    if (m_taking)
        return false;
    m_taking = true;
    bool taken = false;
    try {
        taken = takeTextOnce();
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()) + QStringLiteral(".\r\nUnerwarteter Fehler."));
    }
    // Also reached after a caught exception; left set, the flag would make every later take return
    // false.
    m_taking = false;
    return taken;
}

void TNumberEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // passed on (to the default button) only when the text was taken
        if (TakeText())
            QLineEdit::keyPressEvent(event);
        return;
    case Qt::Key_Escape:
        showValue();
        return;
    default:
        break;
    }
    const QString t = event->text();
    // Backspace, the arrows and shortcuts with Ctrl or Alt do not meet this condition and reach
    // the line edit as usual.
    if (t.size() == 1 && t.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        && !isNumberChar(t.at(0))) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TNumberEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // a window taking the focus (the error box itself) is no leaving
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        TakeText();
}

} // namespace orvik

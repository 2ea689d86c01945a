#include "platform/ui/customintedit.h"

#include "platform/ui/errorbox.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <climits>
#include <exception>

namespace orvik {

TCustomIntEdit::TCustomIntEdit(QWidget* parent)
    : QLineEdit(parent), m_normalColor(palette().color(QPalette::Base))
{
    showValue();
    setModified(false);
}

QString TCustomIntEdit::FormatValue(int value, int valueWidth)
{
    if (valueWidth <= 0)
        return QString::number(value);
    return QString::asprintf("%.*d", valueWidth, value);
}

void TCustomIntEdit::setValue(int value)
{
    setValueChecked(value, false);
    setModified(false);
}

void TCustomIntEdit::setValueWidth(int width)
{
    m_valueWidth = width;
    showValue();
}

void TCustomIntEdit::setNormalColor(const QColor& color)
{
    m_normalColor = color;
    markWrong(m_marked);
}

void TCustomIntEdit::showValue()
{
    const bool modified = isModified();
    setText(FormatValue(m_value, m_valueWidth));
    setModified(modified);
}

void TCustomIntEdit::markWrong(bool wrong)
{
    m_marked = wrong;
    QPalette p = palette();
    p.setColor(QPalette::Base, wrong ? QColor(Qt::yellow) : m_normalColor);
    setPalette(p);
}

bool TCustomIntEdit::setValueChecked(int value, bool byTyping)
{
    QString error;
    if (m_min != 0 || m_max != 0) {
        if (value < m_min)
            error = QStringLiteral("Wert muss größer oder gleich %1 sein.").arg(m_min);
        else if (value > m_max)
            error = QStringLiteral("Wert muss kleiner oder gleich %1 sein.").arg(m_max);
    }
    if (!error.isEmpty()) {
        markWrong(true);
        ShowErrorBox(this, error);
        if (byTyping)
            setFocus();
        return false;
    }
    const bool changed = value != m_value;
    m_value = value;
    showValue();
    markWrong(false);
    if (changed)
        emit valueChanged(value);
    return true;
}

bool TCustomIntEdit::TakeText()
{
    if (m_taking)
        return false;
    m_taking = true;
    bool taken = false;
    try {
        bool ok = false;
        const int value = text().trimmed().toInt(&ok, 10);
        if (!ok) {
            markWrong(true);
            ShowErrorBox(this, QStringLiteral("'%1' ist kein gültiger Integerwert.\r\nEs sind nur Zahlen zwischen %2 und %3 zulässig.")
                                   .arg(text())
                                   .arg(INT_MIN)
                                   .arg(INT_MAX));
            setFocus();
        } else {
            taken = setValueChecked(value, true);
        }
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()) + QStringLiteral(".\r\nUnerwarteter Fehler."));
    }
    m_taking = false;
    return taken;
}

void TCustomIntEdit::keyPressEvent(QKeyEvent* event)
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
    if (t.size() == 1 && t.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar c = t.at(0);
        if (!(c.isDigit() && c.unicode() < 128) && c != u'+' && c != u'-') {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TCustomIntEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // a window taking the focus (the error box itself) is no leaving
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        TakeText();
}

} // namespace orvik

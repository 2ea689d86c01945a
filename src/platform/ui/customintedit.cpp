/*
 * Converts between an int and its decimal text. Field text comes in through takeTextOnce and
 * values from code through setValue; setValueChecked then applies the range and stores, redisplays
 * and announces the value, or leaves the old one in place.
 */
#include "platform/ui/customintedit.h"

#include <climits>

namespace orvik {

TCustomIntEdit::TCustomIntEdit(QWidget* parent)
    : TNumberEdit(parent)
{
    showValue();
    setModified(false);
}

QString TCustomIntEdit::FormatValue(int value, int valueWidth)
{
    if (valueWidth <= 0)
        return QString::number(value);
    // The precision pads with zeros and does not count the sign: width 4 turns 42 into 0042 and
    // -42 into -0042.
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

void TCustomIntEdit::showValue()
{
    showText(FormatValue(m_value, m_valueWidth));
}

bool TCustomIntEdit::isNumberChar(QChar c) const
{
    return (c.isDigit() && c.unicode() < 128) || c == u'+' || c == u'-';
}

bool TCustomIntEdit::setValueChecked(int value, bool byTyping)
{
    if (!inRange(value, m_min, m_max, QString::number(m_min), QString::number(m_max), byTyping))
        return false;
    const bool changed = value != m_value;
    m_value = value;
    showValue();
    markWrong(false);
    if (changed)
        emit valueChanged(value);
    return true;
}

bool TCustomIntEdit::takeTextOnce()
{
    bool ok = false;
    const int value = text().trimmed().toInt(&ok, 10);
    // Overflow fails here as well, so 2147483648 gets the same message as letters do.
    if (!ok)
        return refuse(QStringLiteral("'%1' ist kein gültiger Integerwert.\r\nEs sind nur Zahlen zwischen %2 und %3 zulässig.")
                          .arg(text())
                          .arg(INT_MIN)
                          .arg(INT_MAX),
                      true);
    return setValueChecked(value, true);
}

} // namespace orvik

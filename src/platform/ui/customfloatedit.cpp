/*
 * Converts between a double and its text in the default locale. Text in the field enters through
 * takeTextOnce and values from code through setValue; both end in setValueChecked, which tests the
 * range, stores the value, shows it again and emits valueChanged only if it differs. A refused
 * value leaves m_value as it was.
 */
#include "platform/ui/customfloatedit.h"

#include <QLocale>

#include <cfloat>
#include <cmath>

namespace orvik {

namespace {
QLocale numberLocale()
{
    QLocale l;
    // With grouping, 1234.5 would appear as 1,234.5 in an English locale, and isNumberChar does
    // not accept that separator.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}
} // namespace

TCustomFloatEdit::TCustomFloatEdit(QWidget* parent)
    : TNumberEdit(parent)
{
    showValue();
    setModified(false);
}

QString TCustomFloatEdit::FormatValue(double value, int precision)
{
    return numberLocale().toString(value, 'f', precision);
}

QString TCustomFloatEdit::MaxDoubleText()
{
    // 15 significant digits, exponent without sign
    QString s = numberLocale().toString(DBL_MAX, 'E', 14);
    s.replace(QStringLiteral("E+"), QStringLiteral("E"));
    return s;
}

void TCustomFloatEdit::setValue(double value)
{
    setValueChecked(value, false);
    setModified(false);
}

void TCustomFloatEdit::setPrecision(int precision)
{
    // Only the display is rounded: 1.239 shows as 1.24 at precision 2, while m_value keeps all its
    // digits.
    m_precision = precision;
    showValue();
}

void TCustomFloatEdit::showValue()
{
    showText(FormatValue(m_value, m_precision));
}

bool TCustomFloatEdit::isNumberChar(QChar c) const
{
    return (c.isDigit() && c.unicode() < 128) || c == u'+' || c == u'-' || c == u'E' || c == u'e'
        || QString(c) == QLocale().decimalPoint();
}

bool TCustomFloatEdit::setValueChecked(double value, bool byTyping)
{
    if (!inRange(value, m_min, m_max, FormatValue(m_min, m_precision), FormatValue(m_max, m_precision), byTyping))
        return false;
    const bool changed = value != m_value;
    m_value = value;
    showValue();
    markWrong(false);
    if (changed)
        emit valueChanged(value);
    return true;
}

bool TCustomFloatEdit::takeTextOnce()
{
    bool ok = false;
    const double value = numberLocale().toDouble(text().trimmed(), &ok);
    // Infinity and NaN are refused even when the conversion itself succeeds.
    if (!ok || !std::isfinite(value))
        return refuse(QStringLiteral("'%1' ist kein gültiger Gleitkommawert.\r\nBitte geben Sie eine Gleitpunktzahl zwischen -%2 und +%2 ein.")
                          .arg(text(), MaxDoubleText()),
                      true);
    return setValueChecked(value, true);
}

} // namespace orvik

#include "platform/ui/customfloatedit.h"

#include "platform/ui/errorbox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>

#include <cfloat>
#include <cmath>

namespace orvik {

namespace {
QLocale numberLocale()
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}
} // namespace

TCustomFloatEdit::TCustomFloatEdit(QWidget* parent)
    : QLineEdit(parent), m_normalColor(palette().color(QPalette::Base))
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
    m_precision = precision;
    showValue();
}

void TCustomFloatEdit::setNormalColor(const QColor& color)
{
    m_normalColor = color;
    markWrong(m_marked);
}

void TCustomFloatEdit::showValue()
{
    const bool modified = isModified();
    setText(FormatValue(m_value, m_precision));
    setModified(modified);
}

void TCustomFloatEdit::markWrong(bool wrong)
{
    m_marked = wrong;
    QPalette p = palette();
    p.setColor(QPalette::Base, wrong ? QColor(Qt::yellow) : m_normalColor);
    setPalette(p);
}

bool TCustomFloatEdit::setValueChecked(double value, bool byTyping)
{
    QString error;
    if (m_min != 0 || m_max != 0) {
        if (value < m_min)
            error = QStringLiteral("Wert muss größer oder gleich %1 sein.").arg(FormatValue(m_min, m_precision));
        else if (value > m_max)
            error = QStringLiteral("Wert muss kleiner oder gleich %1 sein.").arg(FormatValue(m_max, m_precision));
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

bool TCustomFloatEdit::TakeText()
{
    if (m_taking)
        return false;
    m_taking = true;
    bool taken = false;
    bool ok = false;
    const double value = numberLocale().toDouble(text().trimmed(), &ok);
    if (!ok || !std::isfinite(value)) {
        markWrong(true);
        const QString max = MaxDoubleText();
        ShowErrorBox(this, QStringLiteral("'%1' ist kein gültiger Gleitkommawert.\r\nBitte geben Sie eine Gleitpunktzahl zwischen -%2 und +%2 ein.")
                               .arg(text(), max));
        setFocus();
    } else {
        taken = setValueChecked(value, true);
    }
    m_taking = false;
    return taken;
}

void TCustomFloatEdit::keyPressEvent(QKeyEvent* event)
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
        const QString sep = QLocale().decimalPoint();
        const bool allowed = (c.isDigit() && c.unicode() < 128) || c == u'+' || c == u'-' || c == u'E' || c == u'e'
            || QString(c) == sep;
        if (!allowed) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TCustomFloatEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        TakeText();
}

} // namespace orvik

#include "platform/ui/searchedit.h"

namespace orvik {

TSearchEdit::TSearchEdit(QWidget* parent) : QLineEdit(parent)
{
    m_timer.setInterval(300);
    m_timer.setSingleShot(false);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TSearchEdit::Timer);
    connect(this, &QLineEdit::textChanged, this, &TSearchEdit::Change);
}

void TSearchEdit::Change()
{
    m_timer.stop();
    m_timer.start();
}

void TSearchEdit::Timer()
{
    m_timer.stop();
    if (OnTimer) {
        OnTimer(this);
    } else if (m_dataSet && m_dataSet->isOpen()) {
        try {
            m_dataSet->locatePartial(m_dataFields, text(), m_caseSensitive);
        } catch (...) {
            // a failed search leaves the dataset where it is
        }
    }
    emit searched();
}

} // namespace orvik

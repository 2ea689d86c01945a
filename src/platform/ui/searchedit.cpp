/*
 * Delays a search until typing pauses. Each change of the text restarts the timer, and its timeout
 * runs either the caller's function or the search in the dataset. The signal searched() follows in
 * both cases, also when no open dataset is set or the search threw.
 */
#include "platform/ui/searchedit.h"

#include "platform/log/logger.h"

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
    // The timer repeats by itself, so it is stopped before the search, which thus runs once per
    // pause.
    m_timer.stop();
    if (OnTimer) {
        OnTimer(this);
    } else if (m_dataSet && m_dataSet->isOpen()) {
        try {
            m_dataSet->locatePartial(m_dataFields, text(), m_caseSensitive);
        } catch (const std::exception& e) {
            // a failed search leaves the dataset where it is; the log keeps why
            TLogger(QStringLiteral("Oberflaeche")).warn(QStringLiteral("Suche fehlgeschlagen: %1").arg(QString::fromUtf8(e.what())));
        }
    }
    emit searched();
}

} // namespace orvik

#pragma once

#include <QApplication>
#include <QLabel>

namespace orvik {

// The hourglass and a waiting text while a list is made; both go again when
// this object goes, also after an error.
class TWarteText {
public:
    explicit TWarteText(QLabel* text) : m_text(text)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (m_text)
            m_text->show();
    }
    ~TWarteText()
    {
        if (m_text)
            m_text->hide();
        QApplication::restoreOverrideCursor();
    }
    TWarteText(const TWarteText&) = delete;
    TWarteText& operator=(const TWarteText&) = delete;

private:
    QLabel* m_text;
};

} // namespace orvik

#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace orvik::testing {

// Runs action on the next modal window once it is shown (call before the
// code that opens it).
inline void OnNextModal(std::function<void(QWidget*)> action, int tries = 500)
{
    QTimer::singleShot(0, [action = std::move(action), tries]() mutable {
        if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) {
            action(w);
            return;
        }
        if (tries > 0)
            OnNextModal(std::move(action), tries - 1);
    });
}

} // namespace orvik::testing

#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace orvik::test {

// Runs action on the next modal window once it is shown (use before exec()).
inline void WhenModal(std::function<void(QWidget*)> action, int tries = 200)
{
    QTimer::singleShot(0, [action = std::move(action), tries]() mutable {
        if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) {
            // as for a user: the window is active and its focus is set
            QApplication::setActiveWindow(w);
            (void)QTest::qWaitForWindowActive(w);
            action(w);
            return;
        }
        if (tries > 0) {
            WhenModal(std::move(action), tries - 1);
            return;
        }
        // no modal window came: end the waiting dialogs rather than hang
        ADD_FAILURE() << "no modal window was shown";
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible())
                dialog->reject();
    });
}

} // namespace orvik::test

#pragma once

#include <QList>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace orvik {

// Whether the model user holds a right (default: the model context's HatRecht).
using HatRechtFunktion = std::function<bool(int recht)>;

// The model user's rights on windows. A control's right is its integer
// property "Tag" (0: none). An enabled control stays enabled only when its
// Tag is 0, the user holds right 1 (all rights) or the right of the Tag; a
// disabled one stays disabled. Actions and menu items follow the same rule,
// and when it changes their enabled state, they are shown exactly when enabled.
void SetzeRecht(QWidget* control, const HatRechtFunktion& hatRecht = {});
void SetzeRecht(QAction* action, const HatRechtFunktion& hatRecht = {});
// Every action of the list, every top-level item of the menu.
void SetzeRecht(const QList<QAction*>& actionList, const HatRechtFunktion& hatRecht = {});
void SetzeRecht(QMenu* popup, const HatRechtFunktion& hatRecht = {});

} // namespace orvik

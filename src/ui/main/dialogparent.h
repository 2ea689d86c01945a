#pragma once

class QWidget;

namespace orvik {

// The parent for a message box or dialog opened from code that does not know
// its window: the modal dialog being run, else the visible main window, else
// none. Never a window that may be freed while the box is open (the splash
// window, a window that frees itself on closing), so a box on the stack
// is never deleted by its parent.
class TDialogParent {
public:
    static QWidget* Get();
    // Whether `w` may be freed behind an open box (and so is no parent).
    static bool MayVanish(const QWidget* w);
};

} // namespace orvik

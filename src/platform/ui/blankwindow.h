#pragma once

#include <QWidget>

namespace orvik {

// The navy cover of the whole desktop that always lies behind every other
// window. At most one is shown at a time.
class TBlankWindow : public QWidget {
    Q_OBJECT
public:
    // true: create (once) and show the cover and activate it; false: close
    // the cover, if any
    static void NewShow(bool show);
    // the cover shown now; null when none
    static TBlankWindow* BlankWindow();

protected:
    TBlankWindow();
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
};

} // namespace orvik

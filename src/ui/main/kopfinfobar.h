#pragma once

#include "platform/ui/clickstatusbar.h"

#include <QSet>

#include <functional>

class QPainter;

namespace orvik {

// The main window's status bar: panels drawn by the window itself
// (owner-drawn) beside plain ones, some of them right-aligned.
class TKopfInfoBar : public TClickStatusBar {
    Q_OBJECT
public:
    explicit TKopfInfoBar(QWidget* parent = nullptr);

    QSet<int> OwnerDrawn;
    QSet<int> RightAligned;
    // Draws an owner-drawn panel (painter, panel, panel rectangle).
    std::function<void(QPainter&, int, const QRect&)> OnDrawPanel;

    // The rectangle of a panel in the bar's coordinates.
    QRect PanelRect(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orvik

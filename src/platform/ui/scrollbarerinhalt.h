#pragma once

class QScrollArea;
class QWidget;

namespace orvik {

// Puts the window's layout with its widgets into a scroll area that fills
// the window, so the window can be made smaller than its content (a screen
// of 1366 x 768); the content keeps its own minimum inside. Returns the
// scroll area, or null when the window has no layout.
QScrollArea* ScrollbarerInhalt(QWidget* fenster);

} // namespace orvik

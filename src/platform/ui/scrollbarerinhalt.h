#pragma once

class QScrollArea;
class QWidget;

namespace orvik {

// Puts the window's layout with its widgets into a scroll area that fills
// the window, so the window can be made smaller than its content (a screen
// of 1366 x 768); the content keeps its own minimum inside. Returns the
// scroll area, or null when the window has no layout.
QScrollArea* ScrollbarerInhalt(QWidget* fenster);

// A window of fixed width designed breite x hoehe whose content needs at
// least minHoehe: the content keeps that minimum inside a scroll area and
// the window opens at its designed size where the screen allows it.
void BildschirmGerecht(QWidget* fenster, int breite, int hoehe, int minHoehe);

} // namespace orvik

/*
 * Makes the content of a finished window scrollable and fits the window to the screen. The
 * window's layout moves to an inner widget, that widget goes into a scroll area, and a new layout
 * without margins holds the area. Call it after the window has its layout and widgets.
 */
#include "platform/ui/scrollbarerinhalt.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace orvik {

QScrollArea* ScrollbarerInhalt(QWidget* fenster)
{
    QLayout* layout = fenster->layout();
    if (!layout)
        return nullptr;
    auto* inhalt = new QWidget;
    inhalt->setObjectName(fenster->objectName() + QStringLiteral("Inhalt"));
    // moves the layout and reparents the widgets it manages
    inhalt->setLayout(layout);
    auto* bereich = new QScrollArea(fenster);
    bereich->setObjectName(fenster->objectName() + QStringLiteral("Scroll"));
    bereich->setFrameShape(QFrame::NoFrame);
    // no stop of its own in the tab order; the keys stay with the content
    bereich->setFocusPolicy(Qt::NoFocus);
    bereich->setWidgetResizable(true);
    bereich->setWidget(inhalt);
    // Possible only now: a widget takes no second layout while it still has one.
    auto* neu = new QVBoxLayout(fenster);
    neu->setContentsMargins(0, 0, 0, 0);
    neu->addWidget(bereich);
    return bereich;
}

void BildschirmGerecht(QWidget* fenster, int breite, int hoehe, int minHoehe)
{
    if (QScrollArea* bereich = ScrollbarerInhalt(fenster)) {
        bereich->widget()->setMinimumHeight(minHoehe);
        // Leaves room for the vertical scroll bar beside the designed width.
        breite += fenster->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    }
    fenster->setFixedWidth(breite);
    const QScreen* s = QGuiApplication::primaryScreen();
    const int platz = s ? s->availableGeometry().height() - 60 : hoehe;
    // With 728 pixels available, 668 remain: a height of 700 opens at 668, one of 500 at 500.
    fenster->resize(breite, std::max(200, std::min(hoehe, platz)));
}

} // namespace orvik

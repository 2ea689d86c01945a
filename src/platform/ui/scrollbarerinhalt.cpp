#include "platform/ui/scrollbarerinhalt.h"

#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>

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
    bereich->setWidgetResizable(true);
    bereich->setWidget(inhalt);
    auto* neu = new QVBoxLayout(fenster);
    neu->setContentsMargins(0, 0, 0, 0);
    neu->addWidget(bereich);
    return bereich;
}

} // namespace orvik

#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace orvik {

// Makes a widget of a plan window take drops of the head window's dragged
// bundle from the other plan windows (the search panels of the grid).
class TPPAblageZiel : public QObject {
    Q_OBJECT
public:
    explicit TPPAblageZiel(QWidget* ziel);
    std::function<void()> onDrop;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace orvik

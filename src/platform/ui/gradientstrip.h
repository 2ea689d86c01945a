#pragma once

#include <QColor>
#include <QWidget>

namespace orvik {

// A horizontal colour gradient, the strip at the bottom of a header.
class GradientStrip : public QWidget {
    Q_OBJECT
public:
    explicit GradientStrip(QWidget* parent = nullptr);
    QColor StartColor;
    QColor EndColor;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orvik

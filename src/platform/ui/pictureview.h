#pragma once

#include <QImage>
#include <QWidget>

namespace orvik {

// Shows a picture stretched to the control, proportionally (centred) or
// filling it.
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);

    QImage Picture() const { return m_picture; }
    void setPicture(const QImage& picture);
    bool Proportional() const { return m_proportional; }
    void setProportional(bool proportional);
    // where the picture is drawn
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    bool m_proportional = true;
};

} // namespace orvik

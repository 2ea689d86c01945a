#pragma once

#include <QPushButton>

namespace orvik {

// A colour box: shows a stored colour (0x00BBGGRR, or clDefault for the
// control's own colour) and lets the user pick another.
class TFarbBox : public QPushButton {
    Q_OBJECT
public:
    explicit TFarbBox(const QString& name, QWidget* parent = nullptr);

    int farbe() const { return m_farbe; }
    void setFarbe(int farbe);

    static QColor toColor(int farbe);
    static int fromColor(const QColor& c);

private:
    void waehlen();

    int m_farbe = 0;
};

} // namespace orvik

#pragma once

#include <QColor>
#include <QLineEdit>

namespace orvik {

// What the number edits share: Enter takes the text (and passes the key on
// only then), Escape shows the value again, leaving takes the text, typed
// characters outside the number's alphabet are dropped, refused input is
// marked yellow and reported in an error box.
class TNumberEdit : public QLineEdit {
public:
    QColor NormalColor() const { return m_normalColor; }
    void setNormalColor(const QColor& color);
    // true while the control shows the yellow of refused input
    bool isMarkedWrong() const { return m_marked; }

    // converts the text and sets the value, as on Enter or leaving; false
    // when it was refused
    bool TakeText();

protected:
    explicit TNumberEdit(QWidget* parent);

    // converts the text and sets the value; false when refused
    virtual bool takeTextOnce() = 0;
    virtual void showValue() = 0;
    virtual bool isNumberChar(QChar c) const = 0;

    // shows the value text keeping the modified flag
    void showText(const QString& text);
    void markWrong(bool wrong);
    // marks the input wrong and shows the error; the focus stays when asked
    bool refuse(const QString& error, bool keepFocus);
    // "Wert muss größer/kleiner oder gleich …" when a range is set and the value leaves it
    template <typename T>
    bool inRange(T value, T min, T max, const QString& minText, const QString& maxText, bool byTyping)
    {
        if (min == 0 && max == 0)
            return true;
        if (value < min)
            return refuse(QStringLiteral("Wert muss größer oder gleich %1 sein.").arg(minText), byTyping);
        if (value > max)
            return refuse(QStringLiteral("Wert muss kleiner oder gleich %1 sein.").arg(maxText), byTyping);
        return true;
    }

    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QColor m_normalColor;
    bool m_marked = false;
    bool m_taking = false;
};

} // namespace orvik

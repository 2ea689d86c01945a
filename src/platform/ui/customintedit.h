#pragma once

#include "platform/ui/numberedit.h"

namespace orvik {

// An edit that takes only an integer, optionally within MinValue..MaxValue
// (both 0: no range), and reports wrong input in an error box.
class TCustomIntEdit : public TNumberEdit {
    Q_OBJECT
public:
    explicit TCustomIntEdit(QWidget* parent = nullptr);

    int Value() const { return m_value; }
    // from code: a value outside the range is refused with the error box;
    // the modified flag is cleared afterwards
    void setValue(int value);
    int MinValue() const { return m_min; }
    virtual void setMinValue(int value) { m_min = value; }
    int MaxValue() const { return m_max; }
    virtual void setMaxValue(int value) { m_max = value; }
    // minimum number of digits shown, 0 = as many as needed
    int ValueWidth() const { return m_valueWidth; }
    void setValueWidth(int width);

    static QString FormatValue(int value, int valueWidth);

signals:
    void valueChanged(int value);

protected:
    bool takeTextOnce() override;
    void showValue() override;
    bool isNumberChar(QChar c) const override;

private:
    bool setValueChecked(int value, bool byTyping);

    int m_value = 0;
    int m_min = 0;
    int m_max = 0;
    int m_valueWidth = 0;
};

} // namespace orvik

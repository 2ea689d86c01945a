#pragma once

#include "platform/ui/numberedit.h"

namespace orvik {

// An edit that takes only a floating-point number (decimal separator of the
// user's locale), optionally within MinValue..MaxValue (both 0: no range),
// shown with Precision digits after the separator.
class TCustomFloatEdit : public TNumberEdit {
    Q_OBJECT
public:
    explicit TCustomFloatEdit(QWidget* parent = nullptr);

    double Value() const { return m_value; }
    // from code: a value outside the range is refused with the error box;
    // the modified flag is cleared afterwards
    void setValue(double value);
    double MinValue() const { return m_min; }
    void setMinValue(double value) { m_min = value; }
    double MaxValue() const { return m_max; }
    void setMaxValue(double value) { m_max = value; }
    int Precision() const { return m_precision; }
    void setPrecision(int precision);

    // value with precision digits after the locale's separator, no grouping
    static QString FormatValue(double value, int precision);
    // the largest double as the program writes it ("1.79769313486232E308")
    static QString MaxDoubleText();

signals:
    void valueChanged(double value);

protected:
    bool takeTextOnce() override;
    void showValue() override;
    bool isNumberChar(QChar c) const override;

private:
    bool setValueChecked(double value, bool byTyping);

    double m_value = 0;
    double m_min = 0;
    double m_max = 0;
    int m_precision = 2;
};

} // namespace orvik

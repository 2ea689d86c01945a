#pragma once

#include <QString>

namespace orvik {

// One cell's value as a workbook stores it; a formula cell holds its stored
// result.
struct WorkbookCell {
    enum class Kind { Empty, Number, Text };
    Kind kind = Kind::Empty;
    double number = 0.0;
    QString text; // the text of a text cell, the written form of a number

    bool isEmpty() const { return kind == Kind::Empty; }
    bool isNumber() const { return kind == Kind::Number; }
    bool isText() const { return kind == Kind::Text; }

    static WorkbookCell fromNumber(double value)
    {
        WorkbookCell c;
        c.kind = Kind::Number;
        c.number = value;
        c.text = QString::number(value, 'g', 15);
        return c;
    }
    static WorkbookCell fromText(const QString& value)
    {
        WorkbookCell c;
        if (!value.isEmpty()) {
            c.kind = Kind::Text;
            c.text = value;
        }
        return c;
    }
};

} // namespace orvik

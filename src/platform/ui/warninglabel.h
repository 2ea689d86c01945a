#pragma once

#include <QLabel>

namespace orvik {

// A warning line: red, bold, centred, word-wrapped.
class TWarningLabel : public QLabel {
    Q_OBJECT
public:
    explicit TWarningLabel(QWidget* parent = nullptr);
};

} // namespace orvik

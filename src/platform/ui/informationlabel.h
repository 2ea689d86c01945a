#pragma once

#include <QLabel>

namespace orvik {

// An information line: green, centred, word-wrapped.
class TInformationLabel : public QLabel {
    Q_OBJECT
public:
    explicit TInformationLabel(QWidget* parent = nullptr);
};

} // namespace orvik

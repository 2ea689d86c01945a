#pragma once

#include <QWidget>

namespace orvik {

class Dataset;

// The buttons first, prior, next, last, insert, delete, post, cancel and
// refresh over a dataset, with hints.
class TDatenNavigator : public QWidget {
    Q_OBJECT
public:
    TDatenNavigator(Dataset* dataset, QWidget* parent = nullptr);
};

} // namespace orvik

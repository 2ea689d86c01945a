#pragma once

#include "platform/ui/boundlabel.h"
#include <QComboBox>

namespace orvik {

// A combo box with a bound caption label that follows the label's size.
class TCustomLabeledCombobox : public LabeledControl<QComboBox> {
    Q_OBJECT
public:
    explicit TCustomLabeledCombobox(QWidget* parent = nullptr) : LabeledControl<QComboBox>(true, parent) {}
};

} // namespace orvik

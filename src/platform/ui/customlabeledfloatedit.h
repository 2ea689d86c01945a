#pragma once

#include "platform/ui/boundlabel.h"
#include "platform/ui/customfloatedit.h"

namespace orvik {

// A floating-point edit with a bound caption label that follows the label's size.
class TCustomLabeledFloatEdit : public LabeledControl<TCustomFloatEdit> {
    Q_OBJECT
public:
    explicit TCustomLabeledFloatEdit(QWidget* parent = nullptr) : LabeledControl<TCustomFloatEdit>(true, parent) {}
};

} // namespace orvik

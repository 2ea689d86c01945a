#pragma once

#include "platform/ui/boundlabel.h"
#include "platform/ui/customintedit.h"

namespace orvik {

// An integer edit with a bound caption label that follows the label's size;
// its range setters refuse a minimum above the maximum and the reverse.
class TCustomLabeledIntEdit : public LabeledControl<TCustomIntEdit> {
    Q_OBJECT
public:
    explicit TCustomLabeledIntEdit(QWidget* parent = nullptr) : LabeledControl<TCustomIntEdit>(true, parent) {}

    void setMinValue(int value) override;
    void setMaxValue(int value) override;
};

using TLabeledIntEdit = TCustomLabeledIntEdit;

} // namespace orvik

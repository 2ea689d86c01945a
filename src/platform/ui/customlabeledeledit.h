#pragma once

#include "platform/ui/boundlabel.h"
#include <QLineEdit>

namespace orvik {

// An edit with a bound caption label.
class TCustomLabeledElEdit : public LabeledControl<QLineEdit> {
    Q_OBJECT
public:
    explicit TCustomLabeledElEdit(QWidget* parent = nullptr) : LabeledControl<QLineEdit>(false, parent) {}
};

using TLabeledElEdit = TCustomLabeledElEdit;

} // namespace orvik

#pragma once

#include "platform/ui/zeqbuttonbase.h"

namespace orvik {

// The OK button with a check mark.
class TZeqButtonCheck : public TZeqButtonBase {
    Q_OBJECT
public:
    explicit TZeqButtonCheck(QWidget* parent = nullptr) : TZeqButtonBase(QStringLiteral("PNGCHECK"), parent)
    {
        setKindText(bkOK);
    }
};

} // namespace orvik

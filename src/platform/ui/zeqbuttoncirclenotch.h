#pragma once

#include "platform/ui/zeqbuttonbase.h"

namespace orvik {

// The no button with an open circle.
class TZeqButtonCircleNotch : public TZeqButtonBase {
    Q_OBJECT
public:
    explicit TZeqButtonCircleNotch(QWidget* parent = nullptr) : TZeqButtonBase(QStringLiteral("PNGCIRCLENOTCH"), parent)
    {
        setKindText(bkNo);
    }
};

} // namespace orvik

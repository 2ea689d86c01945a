#pragma once

#include "platform/ui/zeqbuttonbase.h"

namespace orvik {

// The abort button with a cross.
class TZeqButtonTimes : public TZeqButtonBase {
    Q_OBJECT
public:
    explicit TZeqButtonTimes(QWidget* parent = nullptr) : TZeqButtonBase(QStringLiteral("PNGTIMES"), parent)
    {
        setKindText(bkAbort);
    }
};

} // namespace orvik

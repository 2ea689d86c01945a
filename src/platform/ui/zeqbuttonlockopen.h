#pragma once

#include "platform/ui/zeqbuttonbase.h"

namespace orvik {

// A button with an open lock.
class TZeqButtonLockOpen : public TZeqButtonBase {
    Q_OBJECT
public:
    explicit TZeqButtonLockOpen(QWidget* parent = nullptr) : TZeqButtonBase(QStringLiteral("PNGLOCKOPEN"), parent)
    {}
};

} // namespace orvik

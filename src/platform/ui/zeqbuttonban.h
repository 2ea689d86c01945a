#pragma once

#include "platform/ui/zeqbuttonbase.h"

namespace orvik {

// The cancel button with a ban sign.
class TZeqButtonBan : public TZeqButtonBase {
    Q_OBJECT
public:
    explicit TZeqButtonBan(QWidget* parent = nullptr) : TZeqButtonBase(QStringLiteral("PNGBAN"), parent)
    {
        setKindText(bkCancel);
    }
};

} // namespace orvik

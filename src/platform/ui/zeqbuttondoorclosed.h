#pragma once

#include "platform/ui/zeqbuttonbase.h"

namespace orvik {

// The close button with a closed door; a click closes its window, modal or not.
class TZeqButtonDoorClosed : public TZeqButtonBase {
    Q_OBJECT
public:
    explicit TZeqButtonDoorClosed(QWidget* parent = nullptr) : TZeqButtonBase(QStringLiteral("PNGDOORCLOSED"), parent)
    {
        setKindText(bkClose);
    }

protected:
    void Click() override
    {
        TZeqButtonBase::Click();
        if (QWidget* w = window())
            w->close();
    }
};

} // namespace orvik

#pragma once

#include "platform/ui/zeqbuttonbase.h"

namespace orvik {

// The help button with a question mark.
class TZeqButtonQuestion : public TZeqButtonBase {
    Q_OBJECT
public:
    explicit TZeqButtonQuestion(QWidget* parent = nullptr) : TZeqButtonBase(QStringLiteral("PNGQUESTION"), parent)
    {
        setKindText(bkHelp);
    }
};

} // namespace orvik

#pragma once

#include "platform/ui/zeqbuttonbase.h"

namespace orvik {

// An OK button with a raised thumb.
class TZeqButtonVoteYea : public TZeqButtonBase {
    Q_OBJECT
public:
    explicit TZeqButtonVoteYea(QWidget* parent = nullptr) : TZeqButtonBase(QStringLiteral("PNGVOTEYEA"), parent)
    {
        setKindText(bkOK);
    }
};

} // namespace orvik

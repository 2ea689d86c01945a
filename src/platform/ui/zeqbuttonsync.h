#pragma once

#include "platform/ui/zeqbuttonbase.h"

namespace orvik {

// A button with two circling arrows.
class TZeqButtonSync : public TZeqButtonBase {
    Q_OBJECT
public:
    explicit TZeqButtonSync(QWidget* parent = nullptr) : TZeqButtonBase(QStringLiteral("PNGSYNC"), parent)
    {}
};

} // namespace orvik

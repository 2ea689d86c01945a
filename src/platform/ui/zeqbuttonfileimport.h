#pragma once

#include "platform/ui/zeqbuttonbase.h"

namespace orvik {

// A button with an import file.
class TZeqButtonFileImport : public TZeqButtonBase {
    Q_OBJECT
public:
    explicit TZeqButtonFileImport(QWidget* parent = nullptr) : TZeqButtonBase(QStringLiteral("PNGFILEIMPORT"), parent)
    {}
};

} // namespace orvik

#pragma once

#include "platform/ui/zeqbuttonbase.h"

namespace orvik {

// A button with an export file.
class TZeqButtonFileExport : public TZeqButtonBase {
    Q_OBJECT
public:
    explicit TZeqButtonFileExport(QWidget* parent = nullptr) : TZeqButtonBase(QStringLiteral("PNGFILEEXPORT"), parent)
    {}
};

} // namespace orvik

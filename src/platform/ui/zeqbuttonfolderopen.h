#pragma once

#include "platform/ui/zeqbuttonbase.h"

namespace orvik {

// A button with an open folder.
class TZeqButtonFolderOpen : public TZeqButtonBase {
    Q_OBJECT
public:
    explicit TZeqButtonFolderOpen(QWidget* parent = nullptr) : TZeqButtonBase(QStringLiteral("PNGFOLDEROPEN"), parent)
    {}
};

} // namespace orvik

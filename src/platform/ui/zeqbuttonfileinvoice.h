#pragma once

#include "platform/ui/zeqbuttonbase.h"

namespace orvik {

// A button with a written sheet.
class TZeqButtonFileInvoice : public TZeqButtonBase {
    Q_OBJECT
public:
    explicit TZeqButtonFileInvoice(QWidget* parent = nullptr) : TZeqButtonBase(QStringLiteral("PNGFILEINVOICE"), parent)
    {}
};

} // namespace orvik

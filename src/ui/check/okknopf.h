#pragma once

#include "platform/ui/modalresult.h"
#include "platform/ui/zeqbuttoncheck.h"

namespace orvik {

// The default OK button "BitBtn1" of the check dialogs: it does not close
// the dialog itself; its handler closes it once the work is done.
inline TZeqButtonCheck* OKKnopf(QWidget* parent)
{
    auto* b = new TZeqButtonCheck(parent);
    b->setObjectName(QStringLiteral("BitBtn1"));
    b->setDefault(true);
    b->setModalResult(mrNone);
    return b;
}

} // namespace orvik

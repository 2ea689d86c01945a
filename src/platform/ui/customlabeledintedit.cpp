/*
 * Checks each new bound against the other one and keeps the old bound after a refusal; equal
 * bounds pass. Starting from 0 and 0, a positive range needs its maximum set first.
 */
#include "platform/ui/customlabeledintedit.h"

#include "platform/ui/errorbox.h"

namespace orvik {

void TCustomLabeledIntEdit::setMinValue(int value)
{
    if (value > MaxValue()) {
        ShowErrorBox(this, QStringLiteral("Minimum (%1) muss kleiner sein als Maximum (%2).").arg(value).arg(MaxValue()));
        return;
    }
    TCustomIntEdit::setMinValue(value);
}

void TCustomLabeledIntEdit::setMaxValue(int value)
{
    if (value < MinValue()) {
        ShowErrorBox(this, QStringLiteral("Maximum muss größer sein als Minimum."));
        return;
    }
    TCustomIntEdit::setMaxValue(value);
}

} // namespace orvik

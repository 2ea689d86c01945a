#pragma once

#include "platform/ui/modalresult.h"

#include <QMessageBox>
#include <QString>

#include <optional>

namespace orvik {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// A message box whose default button is the defaultIndex-th of its buttons
// (counted from 1 in the order Yes, No, OK, Cancel, Abort, Retry, Ignore,
// Yes to all, No to all, Help); another index leaves the box's own default.
// top and left place the box when 0 or more; without a parent it opens over
// the active window. The caption follows the type unless one is given;
// stayOnTop keeps the box above every window. Returns the button pressed.
TModalResult MessageDlgDefaultButtonPos(const QString& message, TMsgDlgType type, QMessageBox::StandardButtons buttons,
                                        int defaultIndex, int top, int left, int helpContext = 0,
                                        QWidget* parent = nullptr, const std::optional<QString>& caption = std::nullopt,
                                        bool stayOnTop = false);
TModalResult MessageDlgDefaultButton(const QString& message, TMsgDlgType type, QMessageBox::StandardButtons buttons,
                                     int defaultIndex, int helpContext = 0, QWidget* parent = nullptr,
                                     const std::optional<QString>& caption = std::nullopt, bool stayOnTop = false);

} // namespace orvik

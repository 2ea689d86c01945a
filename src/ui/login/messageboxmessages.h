#pragma once

#include "data/usermessages.h"

namespace orvik {

// The data modules' messages as top-most message boxes.
class TMessageBoxMessages : public UserMessages {
public:
    void ShowInformation(const QString& caption, const QString& text) override;
    void ShowWarning(const QString& caption, const QString& text) override;
    void ShowError(const QString& text) override;
};

} // namespace orvik

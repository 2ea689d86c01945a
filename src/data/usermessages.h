#pragma once

#include <QString>

namespace orvik {

// Message boxes of the data modules: the window layer installs a presenter
// (setUserMessages); without one the texts go to the log.
class UserMessages {
public:
    virtual ~UserMessages() = default;
    virtual void ShowInformation(const QString& caption, const QString& text) = 0;
    virtual void ShowWarning(const QString& caption, const QString& text) = 0;
    virtual void ShowError(const QString& text) = 0;
};

UserMessages& userMessages();
// Not owned; nullptr restores the logging default.
void setUserMessages(UserMessages* messages);

} // namespace orvik

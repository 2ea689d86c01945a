/*
 * Routes messages to the installed presenter, or to the Qt log while none is set. The presenter is
 * held as a bare pointer, so its owner must reset it before destroying it.
 */
#include "data/usermessages.h"

#include <QtDebug>

namespace orvik {

namespace {

class LogMessages : public UserMessages {
public:
    void ShowInformation(const QString& caption, const QString& text) override { qInfo().noquote() << caption << text; }
    void ShowWarning(const QString& caption, const QString& text) override { qWarning().noquote() << caption << text; }
    void ShowError(const QString& text) override { qWarning().noquote() << text; }
};

LogMessages defaultMessages;
UserMessages* current = nullptr;

} // namespace

UserMessages& userMessages()
{
    return current ? *current : defaultMessages;
}

void setUserMessages(UserMessages* messages)
{
    current = messages;
}

} // namespace orvik

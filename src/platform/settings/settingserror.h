#pragma once

#include <QString>
#include <stdexcept>

namespace orvik {

// A settings file or folder that cannot be found, created or written; the
// message is the user-facing German text.
class ESettingsError : public std::runtime_error {
public:
    explicit ESettingsError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace orvik

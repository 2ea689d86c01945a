#pragma once

#include <QString>
#include <stdexcept>

namespace orvik {

// Failure of a crypto service; the message is the user-facing German text.
class ECryptoError : public std::runtime_error {
public:
    explicit ECryptoError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace orvik

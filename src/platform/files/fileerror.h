#pragma once

#include <QString>
#include <stdexcept>

namespace orvik {

// A failing file, stream or system operation; the message names the file
// and the system's own reason.
class EFileError : public std::runtime_error {
public:
    explicit EFileError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace orvik

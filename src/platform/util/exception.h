#pragma once

#include <QString>
#include <stdexcept>

namespace orvik {

// Base of the program's errors: a German message for the user.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toUtf8().toStdString()), m_message(message)
    {
    }
    ~Exception() override = default;

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace orvik

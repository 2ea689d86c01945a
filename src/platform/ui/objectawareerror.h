#pragma once

#include <QString>

#include <stdexcept>

namespace orvik {

// An object-aware control could not reach the property it is bound to.
class TObjectAwareError : public std::runtime_error {
public:
    explicit TObjectAwareError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString Message() const { return m_message; }

private:
    QString m_message;
};

} // namespace orvik

#pragma once

#include <QString>

#include <stdexcept>

namespace orvik {

// A failure on the database server or of a database tool, with the server's
// (or the tool's) own message in the text.
class EDBError : public std::runtime_error {
public:
    explicit EDBError(const QString& message, const QString& nativeCode = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_nativeCode(nativeCode) {}

    const QString& message() const { return m_message; }
    // The server's error number as text ("1062"), empty when there is none.
    const QString& nativeCode() const { return m_nativeCode; }

private:
    QString m_message;
    QString m_nativeCode;
};

} // namespace orvik

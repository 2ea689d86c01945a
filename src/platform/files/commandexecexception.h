#pragma once

#include <QString>
#include <stdexcept>

namespace orvik {

// An external command ended with a non-zero exit code; the message is the
// command's captured output.
class ECommandExecException : public std::runtime_error {
public:
    ECommandExecException(const QString& output, int exitCode)
        : std::runtime_error(output.toStdString()), m_message(output), m_exitCode(exitCode) {}
    QString message() const { return m_message; }
    int exitCode() const { return m_exitCode; }

private:
    QString m_message;
    int m_exitCode;
};

} // namespace orvik

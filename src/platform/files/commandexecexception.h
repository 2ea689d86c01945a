#pragma once

#include "platform/util/exception.h"

namespace orvik {

// An external command ended with a non-zero exit code; the message is the
// command's captured output.
class ECommandExecException : public Exception {
public:
    ECommandExecException(const QString& output, int exitCode)
        : Exception(output), m_exitCode(exitCode) {}
    int exitCode() const { return m_exitCode; }

private:
    int m_exitCode;
};

} // namespace orvik

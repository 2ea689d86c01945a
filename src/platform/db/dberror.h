#pragma once

#include "platform/util/exception.h"

namespace orvik {

// A failure on the database server or of a database tool, with the server's
// (or the tool's) own message in the text.
class EDBError : public Exception {
public:
    explicit EDBError(const QString& message, const QString& nativeCode = {})
        : Exception(message), m_nativeCode(nativeCode) {}

    // The server's error number as text ("1062"), empty when there is none.
    const QString& nativeCode() const { return m_nativeCode; }

private:
    QString m_nativeCode;
};

} // namespace orvik

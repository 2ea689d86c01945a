#pragma once

#include "platform/util/exception.h"

namespace orvik {

// A failure of the dataset layer: the text carries the server's or the
// layer's own message; nativeCode is the server's error number (e.g.
// "1062" for a duplicate key), empty for client-side refusals.
class DatasetError : public Exception {
public:
    explicit DatasetError(const QString& message, const QString& nativeCode = {}, const QString& sql = {})
        : Exception(message), m_nativeCode(nativeCode), m_sql(sql)
    {
    }

    const QString& nativeCode() const { return m_nativeCode; }
    const QString& sql() const { return m_sql; }

private:
    QString m_nativeCode;
    QString m_sql;
};

// Thrown by an event handler to end the current operation silently (the
// dataset undoes what the operation had begun; nobody shows a message).
class AbortOperation : public Exception {
public:
    AbortOperation() : Exception(QStringLiteral("Vorgang abgebrochen")) {}
};

} // namespace orvik

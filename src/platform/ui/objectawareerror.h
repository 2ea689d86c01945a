#pragma once

#include "platform/util/exception.h"

namespace orvik {

// An object-aware control could not reach the property it is bound to.
class TObjectAwareError : public Exception {
public:
    explicit TObjectAwareError(const QString& message) : Exception(message) {}
    QString Message() const { return message(); }
};

} // namespace orvik

#pragma once

#include "platform/util/exception.h"

namespace orvik {

// Failure of a crypto service; the message is the user-facing German text.
class ECryptoError : public Exception {
public:
    using Exception::Exception;
};

} // namespace orvik

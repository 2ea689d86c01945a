#pragma once

#include "platform/util/exception.h"

namespace orvik {

// The user of a password change does not exist (any more).
class EBenutzerInvalid : public Exception {
public:
    using Exception::Exception;
};

// The old password of a password change was wrong.
class EPasswordInvalid : public Exception {
public:
    using Exception::Exception;
};

} // namespace orvik

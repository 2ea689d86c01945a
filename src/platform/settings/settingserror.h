#pragma once

#include "platform/util/exception.h"

namespace orvik {

// A settings file or folder that cannot be found, created or written; the
// message is the user-facing German text.
class ESettingsError : public Exception {
public:
    using Exception::Exception;
};

} // namespace orvik

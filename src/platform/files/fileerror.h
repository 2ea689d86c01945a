#pragma once

#include "platform/util/exception.h"

namespace orvik {

// A failing file, stream or system operation; the message names the file
// and the system's own reason.
class EFileError : public Exception {
public:
    using Exception::Exception;
};

} // namespace orvik

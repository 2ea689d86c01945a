#pragma once

#include "platform/util/exception.h"

namespace orvik {

// A grade file that cannot be created, opened, read or written.
class EGradeFileError : public Exception {
public:
    using Exception::Exception;
};

} // namespace orvik

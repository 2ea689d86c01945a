#pragma once

#include "platform/util/exception.h"

#include <string>

namespace orvik {

// A picture that cannot be read or written, with libjpeg's message.
class JpegError : public Exception {
public:
    explicit JpegError(const std::string& message) : Exception(QString::fromStdString(message)) {}
};

} // namespace orvik

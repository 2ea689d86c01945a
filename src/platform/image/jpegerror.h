#pragma once

#include <stdexcept>
#include <string>

namespace orvik {

// A picture that cannot be read or written, with libjpeg's message.
class JpegError : public std::runtime_error {
public:
    explicit JpegError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace orvik

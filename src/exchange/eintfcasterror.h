#pragma once

#include "platform/util/exception.h"

namespace orvik {

// A document bound as exchange file whose root is no "kolvis" element of the
// exchange namespace.
class EIntfCastError : public Exception
{
public:
    using Exception::Exception;
};

} // namespace orvik

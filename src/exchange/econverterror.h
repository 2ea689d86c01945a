#pragma once

#include "platform/util/exception.h"

namespace orvik {

// A text in the exchange file that does not convert to its value type.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

} // namespace orvik

#pragma once

#include "platform/util/exception.h"

namespace orvik {

// An error of the document model (missing node, no single text node, list index).
class XmlError : public Exception
{
public:
    using Exception::Exception;
};

} // namespace orvik

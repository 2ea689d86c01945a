#pragma once

#include "platform/util/exception.h"

namespace orvik {

// A refused workbook row; the message says why.
class ImportException : public Exception {
public:
    using Exception::Exception;
};

} // namespace orvik

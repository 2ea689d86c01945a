#pragma once

#include "platform/files/fileerror.h"

namespace orvik {

// A file that cannot be read as a workbook; the message names the file.
class EWorkbookError : public EFileError {
public:
    using EFileError::EFileError;
};

} // namespace orvik

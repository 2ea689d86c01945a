#pragma once

#include "domain/exception.h"

namespace orvik {

// An error of the exam plan: a German message for the user or the error list.
class EPPlanFehler : public Exception
{
public:
    using Exception::Exception;
};

} // namespace orvik

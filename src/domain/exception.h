#pragma once

// The domain's errors share the program-wide base class.
#include "platform/util/exception.h"

#include "checkdm_fixture.h"

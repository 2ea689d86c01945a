/*
 * Zero-fills and empties the held password, and hands out one shared login model.
 */
#include "data/zeqloginmodel.h"

namespace orvik {

void TZeqLoginModel::ClearPassword()
{
    Password.fill(QLatin1Char('\0'));
    Password.clear();
}

TZeqLoginModel& GetZeqLoginModel()
{
    static TZeqLoginModel model;
    return model;
}

} // namespace orvik

#pragma once

#include <QString>

namespace orvik::dmtext {

// The data modules' German texts, written as UTF-8 literals.
inline QString S(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace orvik::dmtext

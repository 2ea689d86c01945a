#pragma once

#include <QString>

namespace orvik {

// The program's function library of the report engine: the functions and
// constants of TFunctions.
// Registered when the program starts, removed when it ends.
class TSv9DecodeFunctionLibrary {
public:
    static const QString Name;
    static void Register();
    static void Unregister();
    static bool IsRegistered();
};

} // namespace orvik

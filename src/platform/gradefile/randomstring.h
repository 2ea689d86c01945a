#pragma once

#include <QString>

namespace orvik {

// `count` characters, each drawn from `alphabet` by the system's
// cryptographic random source.
QString RandomString(int count, const QString& alphabet);

} // namespace orvik

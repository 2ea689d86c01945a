// Version strings: two texts separated by a line break; the comparison is
// antisymmetric and reflexive.
#include "platform/settings/versionstrings.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString a = text.section(u'\n', 0, 0);
    const QString b = text.section(u'\n', 1);
    const auto sign = [](qint64 v) { return (v > 0) - (v < 0); };
    if (sign(orvik::CompareVersionStrings(a, b)) != -sign(orvik::CompareVersionStrings(b, a))
        || orvik::CompareVersionStrings(a, a) != 0)
        __builtin_trap();
    return 0;
}

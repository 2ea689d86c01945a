// The restore's statement check on any bytes.
#include "data/dumpcheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const orvik::DumpCheck::Result r = orvik::DumpCheck::check(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!r.ok() && r.reason.isEmpty())
        __builtin_trap(); // a refusal always says why
    return 0;
}

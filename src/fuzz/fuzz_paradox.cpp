// A Paradox table with its blob file, read into the working copy.
#include "fuzztables.h"
#include "platform/tables/paradoxtablereader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile scratch;
    const QString path = writeTablePair(scratch, data, size, QStringLiteral("t.db"), QStringLiteral("t.mb"));
    readTable<orvik::ParadoxTableReader>(path, orvik::Codepage::cp437());
    return 0;
}

// A Paradox table with its blob file, read into the working copy.
#include "fuzztables.h"
#include "platform/dataset/memorytable.h"
#include "platform/tables/codepage.h"
#include "platform/tables/paradoxtablereader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile scratch;
    const QString path = writeTablePair(scratch, data, size, QStringLiteral("t.db"), QStringLiteral("t.mb"));
    orvik::MemoryTable table;
    try {
        orvik::ParadoxTableReader(path, orvik::Codepage::cp437()).readInto(table);
    } catch (const orvik::TableReadError& e) {
        if (e.message().isEmpty())
            __builtin_trap(); // a refusal always says why
    }
    (void)orvik::ParadoxTableReader::languagePosition(path);
    return 0;
}

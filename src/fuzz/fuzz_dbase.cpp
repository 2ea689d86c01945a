// A dBase table with its memo file, read into the working copy.
#include "fuzztables.h"
#include "platform/dataset/memorytable.h"
#include "platform/tables/codepage.h"
#include "platform/tables/dbftablereader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile scratch;
    const QString path = writeTablePair(scratch, data, size, QStringLiteral("t.dbf"), QStringLiteral("t.dbt"));
    orvik::MemoryTable table;
    try {
        orvik::DbfTableReader(path, orvik::Codepage::cp850()).readInto(table);
    } catch (const orvik::TableReadError& e) {
        if (e.message().isEmpty())
            __builtin_trap(); // a refusal always says why
    }
    (void)orvik::DbfTableReader::languagePosition(path);
    (void)orvik::DbfTableReader::looksLikeDbase(path);
    return 0;
}

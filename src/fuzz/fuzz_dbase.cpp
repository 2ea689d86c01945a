// A dBase table with its memo file, read into the working copy.
#include "fuzztables.h"
#include "platform/tables/dbftablereader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile scratch;
    const QString path = writeTablePair(scratch, data, size, QStringLiteral("t.dbf"), QStringLiteral("t.dbt"));
    readTable<orvik::DbfTableReader>(path, orvik::Codepage::cp850());
    (void)orvik::DbfTableReader::looksLikeDbase(path);
    return 0;
}

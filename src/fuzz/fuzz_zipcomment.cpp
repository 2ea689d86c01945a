// Backup archives: the zip directory and the archive information in its comment.
#include "fuzzfile.h"
#include "platform/files/zipmasterhandler.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile scratch;
    orvik::TArchiveInfo info;
    orvik::TZipMasterHandler().GetArchiveInfo(scratch.write(data, size), info);
    orvik::TZipMasterHandler::ParseArchiveInfo(QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size)), info);
    return 0;
}

// Packed directories: unpacking writes below the given folder only.
#include "fuzzfile.h"
#include "platform/files/directorypack.h"
#include "platform/files/fileerror.h"

#include <QDirIterator>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile scratch;
    const QString packed = scratch.write(data, size);
    const QString out = scratch.emptyFolder();
    try {
        orvik::VerzeichnisEntpacken(packed, out);
    } catch (const orvik::EFileError&) {
    }
    // nothing may appear beside the input but the output folder
    if (QDir(QFileInfo(packed).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size() > 2)
        __builtin_trap();
    return 0;
}

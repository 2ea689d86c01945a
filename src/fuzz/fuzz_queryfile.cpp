// Query files: read, and what is read written and read again.
#include "data/queryfile.h"
#include "platform/util/exception.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orvik::TQueryFileContent content;
    try {
        content = orvik::TQueryFile::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const orvik::Exception&) {
        return 0;
    }
    try {
        orvik::TQueryFile::parse(orvik::TQueryFile::toXml(content));
    } catch (const orvik::Exception&) {
        std::abort(); // what the writer writes can be read
    }
    return 0;
}

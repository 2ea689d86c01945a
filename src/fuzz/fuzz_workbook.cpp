// Workbooks (.xls and .xlsx): open, then the first cells of every sheet.
// freexl reads .xls in a child process; a child that crashes is a refusal
// here, so this target checks that the caller survives it. A child dies
// quietly: no report and no crash input written for it.
#include "exchange/workbook/workbook.h"
#include "exchange/workbook/workbookerror.h"
#include "fuzzfile.h"

#include <cstdint>
#include <fcntl.h>
#include <pthread.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

namespace {

void quietDeath()
{
    _exit(1);
}

void quietChild()
{
    __sanitizer_set_death_callback(quietDeath);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0)
        dup2(null, STDERR_FILENO);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    pthread_atfork(nullptr, nullptr, quietChild);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile scratch;
    try {
        const auto book = orvik::Workbook::open(scratch.write(data, size));
        for (int sheet = 1; sheet <= book->sheetCount() && sheet <= 4; ++sheet) {
            for (int row = 1; row <= 20; ++row)
                for (int column = 1; column <= 10; ++column)
                    (void)book->cell(sheet, row, column);
        }
    } catch (const orvik::EWorkbookError&) {
        // a refusal is a result
    }
    return 0;
}

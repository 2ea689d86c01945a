// Workbooks (.xlsx): open, then the first cells of every sheet. Inputs of
// the .xls kind are passed over: they go to freexl, which this target does
// not cover.
#include "exchange/workbook/workbook.h"
#include "exchange/workbook/workbookerror.h"
#include "fuzzfile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile scratch;
    if (size >= 4 && data[0] == 0xD0 && data[1] == 0xCF && data[2] == 0x11 && data[3] == 0xE0)
        return 0;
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

/*
 * Prints the string grid with both separator flags set and lets DataSet point at the run's table.
 */
#include "frprintstringgrid.h"

#include "platform/util/exception.h"

namespace orvik {

void TfrPrintStringGrid::Print()
{
    if (!Grid)
        throw Exception(QStringLiteral("Es wurde keine Datenmenge angegeben, die ausgedruckt werden kann"));
    horzTrenn = true;
    vertTrenn = true;
    PrintGrid(*Grid, &DataSet);
}

} // namespace orvik

/*
 * Marks its layout as unchangeable and empties the report on a printer change.
 */
#include "abidina3report.h"

namespace orvik {

TAbiDINA3Report::TAbiDINA3Report(QObject* parent) : TAbiFRReport(parent) { CanChangeLayout = false; }

void TAbiDINA3Report::NotifyPrinterChange() { clear(); }

} // namespace orvik

/*
 * Adds the library name and the TFunctions entries to the report engine and takes them out in
 * reverse order.
 */
#include "sv9decodefunctionlibrary.h"

#include "platform/reports/report.h"
#include "reports/functions.h"

namespace orvik {

const QString TSv9DecodeFunctionLibrary::Name = QStringLiteral("TSv9DecodeFunctionLibrary");

void TSv9DecodeFunctionLibrary::Register()
{
    Report::registerLibrary(Name);
    TFunctions::Register();
}

void TSv9DecodeFunctionLibrary::Unregister()
{
    TFunctions::Unregister();
    Report::unregisterLibrary(Name);
}
// Looks for the name only, not for the entries of TFunctions.
bool TSv9DecodeFunctionLibrary::IsRegistered() { return Report::libraries().contains(Name); }

} // namespace orvik

/*
 * Sets the time formats before the application object exists, then names the application, installs
 * the translations and returns the result of TOrvikProgram::Run.
 */
#include "orvikapplication.h"
#include "orvikprogram.h"

#include "platform/util/deutschezeitformate.h"

using namespace orvik;

// Orvik's program block.
int main(int argc, char* argv[])
{
    DeutscheZeitformate();
    TOrvikApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvik"));
    QApplication::setApplicationVersion(QStringLiteral(ORVIK_VERSION));
    TOrvikApplication::InstallGermanTranslations();
    return TOrvikProgram::Run();
}

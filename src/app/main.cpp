#include "orvikapplication.h"
#include "orvikprogram.h"

using namespace orvik;

// Orvik's program block.
int main(int argc, char* argv[])
{
    TOrvikApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvik"));
    QApplication::setApplicationVersion(QStringLiteral(ORVIK_VERSION));
    TOrvikApplication::InstallGermanTranslations();
    return TOrvikProgram::Run();
}

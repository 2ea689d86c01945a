#include "connectedwindow.h"
#include "startup.h"

#include "data/globaldm.h"
#include "platform/log/logger.h"
#include "platform/settings/options.h"
#include "platform/settings/sevranoinfodata.h"
#include "platform/settings/specialfolders.h"

#include <QApplication>

#include <memory>

using namespace orvik;

// Orvik's program block.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvik"));
    QApplication::setApplicationVersion(QStringLiteral(ORVIK_VERSION));
    QApplication::setApplicationDisplayName(QStringLiteral("Sevrano 9 BETA"));

    TStartup::ApplyRegKeyArgument(TSpecialFolders::Arguments());
    configureLogging(TSpecialFolders::ProgramDir());
    TStartup::InstallWindowHooks();

    TGlobalDM* globalDM = TStartup::CreateGlobalDM(&app);
    if (!globalDM)
        return 1;

    // TInfoDM: created here, right after TGlobalDM (settings store, rights, login).

    int result = 0;
    {
        TConnectedWindow window(*globalDM);
        window.show();
        result = QApplication::exec();
    }
    globalDM->GlobalDMDestroy();
    delete globalDM;
    WriteChangedOptions();
    FreeSevranoInfoData();
    return result;
}

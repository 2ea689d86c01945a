#include "orvikapplication.h"
#include "programstart.h"
#include "startup.h"

#include "datamodel/config.h"
#include "datamodel/registervisitors.h"
#include "datamodel/zeqglobaldatamodelmeta.h"
#include "platform/log/logger.h"
#include "platform/settings/options.h"
#include "platform/settings/sevranoinfodata.h"
#include "platform/settings/specialfolders.h"
#include "platform/ui/fehlerbericht.h"
#include "platform/ui/formbase.h"
#include "ui/main/kopfform.h"
#include "ui/main/simpleloadscreen.h"

#include <QLockFile>
#include <QPointer>

#include <memory>

using namespace orvik;

// Orvik's program block.
int main(int argc, char* argv[])
{
    TOrvikApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvik"));
    QApplication::setApplicationVersion(QStringLiteral(ORVIK_VERSION));

    auto* splash = new TSimpleLoadScreen;
    splash->Run(QApplication::applicationVersion());

    // The administration-system model: its visitors, and the key/value meta model.
    RegisterVisitors();
    CreateZeqGlobalDataModel();

    // A second instance is not stopped: the marker only says that one runs.
    std::unique_ptr<QLockFile> instanceMarker = TProgramStart::CreateInstanceMarker();

    TStartup::ApplyRegKeyArgument(TSpecialFolders::Arguments());
    QApplication::setApplicationDisplayName(QStringLiteral("Sevrano 9 BETA"));
    app.setProperty("helpFile", TSpecialFolders::ProgramDir() + QStringLiteral("/SEVRANO.CHM"));
    TProgramStart::ApplyFormatSettings();
    configureLogging(TSpecialFolders::ProgramDir());
    TStartup::InstallWindowHooks();

    // the main window frees itself when it closes
    QPointer<TKopfForm> kopf = TProgramStart::CreateMainWindow(&app);
    int result = 1;
    if (kopf) {
        TFormBase::Create<TFehlerBericht>();
        kopf->show();
        kopf->raise();
        kopf->activateWindow();
        result = QApplication::exec();
        delete FehlerBericht();
        delete kopf.data();
    }
    TProgramStart::DestroyDataModules();
    instanceMarker.reset();
    FreeConfigs();
    FreeZeqGlobalDataModel();
    WriteChangedOptions();
    FreeSevranoInfoData();
    return result;
}

#include "orvikprogram.h"

#include "orvikapplication.h"
#include "programstart.h"
#include "startup.h"

#include "data/dataqueries.h"
#include "datamodel/applicationdata.h"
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

#include <QApplication>
#include <QLockFile>
#include <QPointer>

#include <memory>

namespace orvik {

namespace {

int runSteps(TZeqLoginPrompt* prompt, std::unique_ptr<QLockFile>& instanceMarker)
{
    auto* splash = new TSimpleLoadScreen;
    splash->Run(QApplication::applicationVersion());

    // The administration-system model: its visitors, and the key/value meta model.
    // Visitors are registered once per process (tests start the program again).
    static const bool visitorsRegistered = [] {
        RegisterVisitors();
        // each script of the report filter goes to the administration database's query store
        ApplicationData().FilterQuerySpeichern = [](int bereich, const QString& sql) {
            const TFilterQueryData daten{bereich, sql};
            GetDataQueries().SaveFilterQuery(&daten);
        };
        return true;
    }();
    (void)visitorsRegistered;
    CreateZeqGlobalDataModel();

    // A second instance is not stopped: the marker only says that one runs.
    TProgramStart::ProbeInstanceMarker();
    instanceMarker = TProgramStart::CreateInstanceMarker();

    TStartup::ApplyRegKeyArgument(TSpecialFolders::Arguments());
    QApplication::setApplicationDisplayName(QStringLiteral("Sevrano 9 BETA"));
    qApp->setProperty("helpFile", TSpecialFolders::ProgramDir() + QStringLiteral("/SEVRANO.CHM"));
    TProgramStart::ApplyFormatSettings();
    configureLogging(TSpecialFolders::ProgramDir());
    TStartup::InstallWindowHooks();

    // the main window frees itself when it closes
    QPointer<TKopfForm> kopf = TProgramStart::CreateMainWindow(prompt);
    if (!kopf)
        return 1;
    TFormBase::Create<TFehlerBericht>();
    kopf->show();
    kopf->raise();
    kopf->activateWindow();
    const int result = QApplication::exec();
    delete FehlerBericht();
    delete kopf.data();
    return result;
}

} // namespace

int TOrvikProgram::Run(TZeqLoginPrompt* prompt)
{
    std::unique_ptr<QLockFile> instanceMarker;
    int result = 1;
    try {
        result = runSteps(prompt, instanceMarker);
    } catch (const std::exception& e) {
        TOrvikApplication::HandleException(e);
    } catch (...) {
        TOrvikApplication::HandleUnknownException();
    }
    try {
        TProgramStart::DestroyDataModules();
    } catch (const std::exception& e) {
        TOrvikApplication::HandleException(e);
    }
    TProgramStart::ReleaseInstanceMarker(std::move(instanceMarker));
    FreeConfigs();
    FreeZeqGlobalDataModel();
    WriteChangedOptions();
    FreeSevranoInfoData();
    return result;
}

} // namespace orvik

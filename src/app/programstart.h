#pragma once

#include "ui/ablage/ablagedlg.h"

#include <QString>

#include <memory>

class QLockFile;

namespace orvik {

class TKopfForm;
class TProgramDMContext;
class TZeqLoginPrompt;

// The steps of the program block after the per-user key: the single-instance
// marker, the date settings, the data modules in their fixed order, the
// services of the dialog base and the main window.
class TProgramStart {
public:
    // The single-instance marker: a lock file in `folder` (default: the
    // user's runtime folder). A second instance gets none and starts
    // normally; null also when the marker cannot be made (reported then).
    static std::unique_ptr<QLockFile> CreateInstanceMarker(const QString& folder = {});
    static QString InstanceMarkerName();
    // Looks whether a marker is there; when that cannot be found out, says
    // so and start-up goes on. The answer is not used.
    static void ProbeInstanceMarker(const QString& folder = {});
    // Removes the marker at the end; a failure is shown.
    static void ReleaseInstanceMarker(std::unique_ptr<QLockFile> marker);

    // Short date format "dd/mm/yyyy", two-digit years in a 30-year window.
    static void ApplyFormatSettings();

    // TBaseDM, TGlobalDM, TdmRecht, TInfoDM, TDM, TCheckDM, TAblageDM,
    // TAbiFrxReportDM, TFHRDM in this order: each only when its global reference is
    // empty, owned by the program's module set until DestroyDataModules. The
    // login runs with `prompt` (null: the login dialog over the main window).
    // False when the program has to end (the message was shown, or the login
    // failed or was cancelled); what was made stays for DestroyDataModules.
    static bool CreateDataModules(TZeqLoginPrompt* prompt = nullptr);
    // Whether CreateDataModules installs the message boxes for the data
    // layer's messages (tests install their own).
    static void SetUseMessageBoxes(bool on);
    // Frees what CreateDataModules made, last first, and empties the global
    // references to it; modules made elsewhere stay. Safe to repeat.
    static void DestroyDataModules();

    // Rights, activity log and dialog positions for the dialog base.
    static void InstallDialogServices();

    // The context of the year-group data module (null before it is made).
    static TProgramDMContext* DMContext();
    // What the archive dialog asks of the program: the year group's current
    // pupil and a top-most question.
    static TAblageDlg::Hooks AblageDlgHooks();

    // Creates the main window, whose creation creates the data modules;
    // null when the program has to end.
    static TKopfForm* CreateMainWindow(TZeqLoginPrompt* prompt = nullptr);
};

} // namespace orvik

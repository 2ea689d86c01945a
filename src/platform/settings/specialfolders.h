#pragma once

#include <QString>
#include <QStringList>

namespace orvik {

// The places of the Windows shell folders on this system, each with a
// trailing "/" (empty when unknown). Tests and installations may set them.
// Defaults: common application data = $ORVIK_COMMON_APPDATA or the user's
// data folder (~/.local/share); user's application data = the user's config
// folder (~/.config); documents, desktop and downloads from the desktop's
// standard places; the system config folders (/etc/xdg) for the search of
// the installation ini.
class TSpecialFolders {
public:
    enum Folder { sfCommonAppData, sfAppData, sfPersonal, sfDesktop, sfDownloads, FolderCount };

    static QString Path(Folder folder);
    static void SetPath(Folder folder, const QString& path);
    static QStringList SystemConfigFolders();
    static void SetSystemConfigFolders(const QStringList& folders);

    // The running program's file and folder (settable for tests).
    static QString ProgramFile();
    static QString ProgramDir();
    static void SetProgramFile(const QString& path);

    // The command-line arguments after the program name.
    static QStringList Arguments();
    static void SetArguments(const QStringList& arguments);

    // Back to the system's values.
    static void Reset();
};

} // namespace orvik

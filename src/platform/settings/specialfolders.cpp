/*
 * Tells where folders, the program file and its arguments are, using Qt's answers unless a value
 * was set beforehand. The setters store overrides in one shared structure, the getters look there
 * first, and Reset() returns to the system's answers. Path() and ProgramDir() give a path ending
 * in "/" or an empty string, so names can be appended directly.
 */
#include "platform/settings/specialfolders.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <array>
#include <optional>

namespace orvik {

namespace {

// std::optional separates not set from set to empty: after SetPath() with an empty string, Path()
// returns empty and not the system folder.
struct Overrides {
    std::array<std::optional<QString>, TSpecialFolders::FolderCount> folders;
    std::optional<QStringList> systemConfig;
    std::optional<QString> programFile;
    std::optional<QStringList> arguments;
};

Overrides& overrides()
{
    static Overrides o;
    return o;
}

QString withDelimiter(const QString& path)
{
    if (path.isEmpty() || path.endsWith(u'/'))
        return path;
    return path + u'/';
}

} // namespace

QString TSpecialFolders::Path(Folder folder)
{
    if (const auto& o = overrides().folders[folder])
        return withDelimiter(*o);
    switch (folder) {
    case sfCommonAppData: {
        const QString env = qEnvironmentVariable("ORVIK_COMMON_APPDATA");
        return withDelimiter(env.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) : env);
    }
    case sfAppData:
        return withDelimiter(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    case sfPersonal:
        return withDelimiter(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    case sfDesktop:
        return withDelimiter(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    case sfDownloads:
        return withDelimiter(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    case FolderCount:
        break;
    }
    return {};
}

void TSpecialFolders::SetPath(Folder folder, const QString& path)
{
    overrides().folders[folder] = path;
}

QStringList TSpecialFolders::SystemConfigFolders()
{
    if (overrides().systemConfig)
        return *overrides().systemConfig;
    QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // Has to come before the delimiter is added, since removeAll compares whole strings.
    all.removeAll(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    QStringList result;
    for (const QString& p : all)
        result.append(withDelimiter(p));
    return result;
}

void TSpecialFolders::SetSystemConfigFolders(const QStringList& folders)
{
    overrides().systemConfig = folders;
}

QString TSpecialFolders::ProgramFile()
{
    if (overrides().programFile)
        return *overrides().programFile;
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

QString TSpecialFolders::ProgramDir()
{
    const QString file = ProgramFile();
    // Built on ProgramFile(), so SetProgramFile() moves this folder too.
    return file.isEmpty() ? QString() : withDelimiter(QFileInfo(file).absolutePath());
}

void TSpecialFolders::SetProgramFile(const QString& path)
{
    overrides().programFile = path;
}

QStringList TSpecialFolders::Arguments()
{
    if (overrides().arguments)
        return *overrides().arguments;
    if (!QCoreApplication::instance())
        return {};
    QStringList args = QCoreApplication::arguments();
    // Qt puts the program itself first. An override is returned whole, so SetArguments() expects a
    // list without the program name.
    if (!args.isEmpty())
        args.removeFirst();
    return args;
}

void TSpecialFolders::SetArguments(const QStringList& arguments)
{
    overrides().arguments = arguments;
}

void TSpecialFolders::Reset()
{
    // Replacing the whole structure drops all overrides at once, including fields added later.
    overrides() = Overrides();
}

} // namespace orvik

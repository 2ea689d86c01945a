/*
 * Loads and saves the installation ini and finds it among several candidate folders. Load fills
 * the fields of an instance from fPfad, the setters mark it dirty, and Speichern writes the fields
 * back to fPfad. The installation kind, the search folders, the file chooser and the warning
 * receiver are held once for the whole program, outside the instances, so a change through one
 * instance is seen by the others. While loading, a file that holds the administrator's password
 * also has its access rights checked.
 */
#include "platform/settings/zeqini.h"

#include "platform/crypto/passwordcrypt.h"
#include "platform/settings/cryptokeysettings.h"
#include "platform/settings/inifile.h"
#include "platform/settings/settingserror.h"
#include "platform/settings/specialfolders.h"
#include "platform/util/privatefile.h"

#include <QDebug>
#include <QSet>

#include <QDir>
#include <QFileInfo>

#include <optional>
#include <utility>

namespace orvik {

namespace {

int& programInstallArt()
{
    static int kind = 0;
    return kind;
}

// Unset means the computed default folders; a list that was set, even an empty one, replaces them
// completely.
std::optional<QStringList>& searchFolders()
{
    static std::optional<QStringList> folders;
    return folders;
}

TZeqIni::FileChooser& fileChooser()
{
    static TZeqIni::FileChooser chooser;
    return chooser;
}

QString section()
{
    return QString::fromLatin1(TZeqIni::Section);
}

} // namespace

int ProgramInstallArt()
{
    return programInstallArt();
}

void SetProgramInstallArt(int kind)
{
    programInstallArt() = kind;
}

void TZeqIni::SetFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

// The file need not exist here: Load then falls back to the defaults it passes for each value.
TZeqIni::TZeqIni() : TZeqIni(DefaultPath()) {}

TZeqIni::TZeqIni(const QString& path) : fPfad(path)
{
    Load();
}

QString TZeqIni::IniFileName()
{
    const QString program = QFileInfo(TSpecialFolders::ProgramFile()).fileName();
    if (program.compare(QStringLiteral("ZeqClientInstaller.exe"), Qt::CaseInsensitive) == 0 ||
        program.compare(QStringLiteral("ZeqClientInstaller"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ZeqClient.ini");
    return QStringLiteral("ZeqServer.ini");
}

QString TZeqIni::DefaultPath()
{
    return TSpecialFolders::Path(TSpecialFolders::sfCommonAppData) + QStringLiteral("Zeq/") + IniFileName();
}

void TZeqIni::SetSearchFolders(const QStringList& folders)
{
    searchFolders() = folders;
}

void TZeqIni::ResetSearchFolders()
{
    searchFolders().reset();
}

QStringList TZeqIni::SearchPaths()
{
    QStringList folders;
    if (searchFolders()) {
        folders = *searchFolders();
    } else {
        // The names are appended without a separator, so the folder is expected to end in "/":
        // "/opt/app/" gives "/opt/app/Zeq", "/opt" and "/".
        const QString programDir = TSpecialFolders::ProgramDir();
        if (!programDir.isEmpty()) {
            folders.append(programDir + QStringLiteral("Zeq"));
            folders.append(QDir::cleanPath(programDir + QStringLiteral("..")));
            folders.append(QDir::cleanPath(programDir + QStringLiteral("../..")));
        }
        folders.append(TSpecialFolders::Path(TSpecialFolders::sfCommonAppData) + QStringLiteral("Zeq"));
        for (const QString& f : TSpecialFolders::SystemConfigFolders())
            folders.append(f + QStringLiteral("Zeq"));
    }
    QStringList paths;
    for (const QString& folder : folders)
        paths.append(QDir(folder).filePath(IniFileName()));
    // The first occurrence stays, so the search order is kept.
    paths.removeDuplicates();
    return paths;
}

void TZeqIni::Load()
{
    const TIniFile ini(fPfad);
    const QString s = section();
    // Only a file with the password entry is tightened; others keep the rights they have.
    if (ini.ValueExists(s, QStringLiteral("MyRootPasswort")))
        schuetzen(fPfad);
    // The keys come before the password, which is decrypted below with their passphrase.
    fKeys = ReadCryptoKeys(ini);
    fLokalMariaDB = ini.ReadInteger(s, QStringLiteral("MariaDB"), 0);
    fLokalZeitpunkt = ini.ReadDateTime(s, QStringLiteral("Zeitpunkt"), TIniFile::ZeroDateTime());
    fLokalSchulnummer = ini.ReadString(s, QStringLiteral("Schulnummer"), QString());
    fLokalSchulnummer2 = ini.ReadString(s, QStringLiteral("Schulnummer2"), QString());
    fLANIP = ini.ReadString(s, QStringLiteral("LANIP"), QString());
    fLANPort = ini.ReadInteger(s, QStringLiteral("LANPort"), 3306);
    fLaufwerksbuchstabe = ini.ReadString(s, QStringLiteral("Laufwerksbuchstabe"), QString());
    // The current kind is the default, so a file without this entry leaves it unchanged. Otherwise
    // loading any instance changes the kind for all of them.
    SetProgramInstallArt(ini.ReadInteger(s, QStringLiteral("InstallArt"), ProgramInstallArt()));
    fInstallOrt = ini.ReadInteger(s, QStringLiteral("InstallOrt"), 0);
    fInstallPfad = ini.ReadString(s, QStringLiteral("InstallPfad"), QString());
    fServerOrt = ini.ReadInteger(s, QStringLiteral("ServerOrt"), 0);
    fServerPfad = ini.ReadString(s, QStringLiteral("ServerPfad"), QString());
    fDBOrt = ini.ReadInteger(s, QStringLiteral("DBOrt"), 0);
    fDBPfad = ini.ReadString(s, QStringLiteral("DBPfad"), QString());
    fMyRootName = ini.ReadString(s, QStringLiteral("MyRootName"), QStringLiteral("root"));
    fMyRootPasswort = DecryptString(ini.ReadString(s, QStringLiteral("MyRootPasswort"), QString()),
                                    fKeys.passwordPassphrase);
    fFullPathOfIni = QFileInfo(fPfad).absoluteFilePath();
    fDirty = false;
}

// Takes the first candidate that is a regular file. A missing instance is created before the
// search, so after false the caller still holds one, loaded from the default path or left as it
// was. Only this overload sets fPfadeGesetzt.
bool TZeqIni::IniExistAndLoad(std::unique_ptr<TZeqIni>& instance)
{
    if (!instance)
        instance = std::make_unique<TZeqIni>();
    for (const QString& candidate : SearchPaths()) {
        if (QFileInfo(candidate).isFile()) {
            instance->fPfad = candidate;
            instance->Load();
            instance->fPfadeGesetzt = true;
            return true;
        }
    }
    return false;
}

// The path is both input and output: a chosen file replaces it only once it is known to exist, so
// after false both path and instance are unchanged.
bool TZeqIni::IniExistAndLoad(QString& path, std::unique_ptr<TZeqIni>& instance, bool showDialogIfNotFound)
{
    if (!QFileInfo(path).isFile()) {
        if (!showDialogIfNotFound || !fileChooser())
            return false;
        const QString chosen = fileChooser()();
        if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
            return false;
        path = chosen;
    }
    // An existing instance is reloaded in place, so pointers to it stay valid, but values set and
    // not yet saved are lost.
    if (!instance)
        instance = std::make_unique<TZeqIni>(path);
    else {
        instance->fPfad = path;
        instance->Load();
    }
    return true;
}

// A file with the administrator's password that others may read loses their
// rights; where that fails the user is warned once per file.
void TZeqIni::schuetzen(const QString& file)
{
    static QSet<QString> gewarnt;
    // The order matters: tightening is tried on every load of an open file, even after a warning,
    // and the set only keeps the message from being repeated.
    if (!PrivateFile::openToOthers(file) || PrivateFile::tighten(file) || gewarnt.contains(file))
        return;
    gewarnt.insert(file);
    const QString text = QStringLiteral("Die Datei \"%1\" enthält das Kennwort des Datenbank-Administrators und ist für "
                                        "andere Benutzer lesbar. Ihre Rechte konnten nicht eingeschränkt werden.")
                             .arg(file);
    qWarning().noquote() << text;
    SchutzWarnungMelden(text);
}

namespace {
std::function<void(const QString&)>& schutzWarnung()
{
    static std::function<void(const QString&)> f;
    return f;
}
QStringList& wartendeSchutzWarnungen()
{
    static QStringList texte;
    return texte;
}
} // namespace

void TZeqIni::SetzeSchutzWarnung(std::function<void(const QString&)> warnung)
{
    // An empty function removes the receiver; later warnings then queue up again until the next
    // one is set.
    schutzWarnung() = std::move(warnung);
    if (!schutzWarnung())
        return;
    // The queue is emptied before delivery, so each waiting text is handed over once, and a
    // warning raised by the receiver itself goes straight to it instead of changing the list being
    // walked.
    const QStringList wartend = std::exchange(wartendeSchutzWarnungen(), {});
    for (const QString& t : wartend)
        schutzWarnung()(t);
}

void TZeqIni::SchutzWarnungMelden(const QString& text)
{
    if (schutzWarnung())
        schutzWarnung()(text);
    else
        wartendeSchutzWarnungen().append(text);
}

void TZeqIni::Speichern()
{
    // With a kind other than 0 and no drive letter nothing is saved and no error is raised; the
    // instance stays dirty, so a later call can still write it.
    if (fLaufwerksbuchstabe.isEmpty() && ProgramInstallArt() != 0)
        return;
    const QString folder = QFileInfo(fPfad).absolutePath();
    if (!QDir().mkpath(folder))
        throw ESettingsError(QStringLiteral("Das Verzeichnis \"%1\" konnte nicht erstellt werden.").arg(folder));
    // Neither SetPfad nor SetProgramInstallArt sets fDirty, so after those alone nothing is
    // written, though the folder has been created.
    if (fDirty) {
        TIniFile ini(fPfad);
        const QString s = section();
        ini.WriteInteger(s, QStringLiteral("MariaDB"), fLokalMariaDB);
        ini.WriteDateTime(s, QStringLiteral("Zeitpunkt"), fLokalZeitpunkt);
        ini.WriteString(s, QStringLiteral("Schulnummer"), fLokalSchulnummer);
        if (!fLokalSchulnummer2.isEmpty())
            ini.WriteString(s, QStringLiteral("Schulnummer2"), fLokalSchulnummer2);
        ini.WriteString(s, QStringLiteral("LANIP"), fLANIP);
        ini.WriteInteger(s, QStringLiteral("LANPort"), fLANPort);
        ini.WriteString(s, QStringLiteral("Laufwerksbuchstabe"), fLaufwerksbuchstabe);
        ini.WriteInteger(s, QStringLiteral("InstallArt"), ProgramInstallArt());
        ini.WriteInteger(s, QStringLiteral("InstallOrt"), fInstallOrt);
        ini.WriteString(s, QStringLiteral("InstallPfad"), fInstallPfad);
        ini.WriteInteger(s, QStringLiteral("ServerOrt"), fServerOrt);
        ini.WriteString(s, QStringLiteral("ServerPfad"), fServerPfad);
        ini.WriteInteger(s, QStringLiteral("DBOrt"), fDBOrt);
        ini.WriteString(s, QStringLiteral("DBPfad"), fDBPfad);
        // The getter is used instead of the field so that an empty name is stored as "root".
        ini.WriteString(s, QStringLiteral("MyRootName"), MyRootName());
        // Uses the passphrase read by the last Load, the same one the next Load decrypts with as
        // long as the file's keys stay the same.
        ini.WriteString(s, QStringLiteral("MyRootPasswort"), EncryptString(fMyRootPasswort, fKeys.passwordPassphrase));
        ini.UpdateFile();
    }
    // Reached only when nothing above has thrown, so after an exception the values still count as
    // unsaved.
    fDirty = false;
}

} // namespace orvik

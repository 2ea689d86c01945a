#pragma once

#include "platform/crypto/cryptokeys.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace orvik {

// The installation kind held program-wide: the last "InstallArt" read from
// the maker-wide ini, the default of the next read (initially 0).
int ProgramInstallArt();
void SetProgramInstallArt(int kind);

// The maker-wide installation ini ("ZeqServer.ini", or "ZeqClient.ini" for
// the client installer): section "Lokal" with the school number, the
// database server and its administrative account. Every setter marks the
// instance dirty; Speichern writes only a dirty instance.
class TZeqIni {
public:
    static constexpr const char* Section = "Lokal";
    // Texts of the file-open dialog that the window layer offers.
    static constexpr const char* DialogTitle = "Zeq.ini-Datei suchen...";
    static constexpr const char* DialogFilterName = "Zeq.ini";
    static constexpr const char* DialogFilterMask = "*Zeq*.ini";
    static constexpr const char* DialogDefaultExt = "*.ini";

    // Asks the user for an ini file; empty when cancelled. Set by the window
    // layer; without one no dialog is offered.
    using FileChooser = std::function<QString()>;
    static void SetFileChooser(FileChooser chooser);

    TZeqIni();                              // default path, then Load
    explicit TZeqIni(const QString& path);  // the given path, then Load

    // Loads the file; one holding MyRootPasswort that others may read is
    // tightened to mode 600 (or SchutzWarnung is called once).
    void Load();
    void Speichern();

    static bool IniExistAndLoad(std::unique_ptr<TZeqIni>& instance);
    static bool IniExistAndLoad(QString& path, std::unique_ptr<TZeqIni>& instance, bool showDialogIfNotFound);

    static QString IniFileName();
    static QString DefaultPath();
    // The candidate files in search order: "Zeq" beside the program, the
    // program's parent folder and its parent, then the "Zeq" folder of the
    // common application data and of the system config folders. Tests may
    // replace the list of folders.
    static QStringList SearchPaths();
    static void SetSearchFolders(const QStringList& folders);
    static void ResetSearchFolders();

    QString Pfad() const { return fPfad; }
    void SetPfad(const QString& path) { fPfad = path; }
    QString FullPathOfIni() const { return fFullPathOfIni; }
    bool Dirty() const { return fDirty; }
    bool PfadeGesetzt() const { return fPfadeGesetzt; }
    // The installation's encryption keys (section "Schluessel").
    const TCryptoKeys& Keys() const { return fKeys; }

    int LokalMariaDB() const { return fLokalMariaDB; }
    void SetLokalMariaDB(int v) { fLokalMariaDB = v; fDirty = true; }
    QDateTime LokalZeitpunkt() const { return fLokalZeitpunkt; }
    void SetLokalZeitpunkt(const QDateTime& v) { fLokalZeitpunkt = v; fDirty = true; }
    QString LokalSchulnummer() const { return fLokalSchulnummer; }
    void SetLokalSchulnummer(const QString& v) { fLokalSchulnummer = v; fDirty = true; }
    QString LokalSchulnummer2() const { return fLokalSchulnummer2; }
    void SetLokalSchulnummer2(const QString& v) { fLokalSchulnummer2 = v; fDirty = true; }
    QString LANIP() const { return fLANIP; }
    void SetLANIP(const QString& v) { fLANIP = v; fDirty = true; }
    int LANPort() const { return fLANPort; }
    void SetLANPort(int v) { fLANPort = v; fDirty = true; }
    QString Laufwerksbuchstabe() const { return fLaufwerksbuchstabe; }
    void SetLaufwerksbuchstabe(const QString& v) { fLaufwerksbuchstabe = v; fDirty = true; }
    int InstallArt() const { return ProgramInstallArt(); }
    void SetInstallArt(int v) { SetProgramInstallArt(v); fDirty = true; }
    int InstallOrt() const { return fInstallOrt; }
    void SetInstallOrt(int v) { fInstallOrt = v; fDirty = true; }
    QString InstallPfad() const { return fInstallPfad; }
    void SetInstallPfad(const QString& v) { fInstallPfad = v; fDirty = true; }
    int ServerOrt() const { return fServerOrt; }
    void SetServerOrt(int v) { fServerOrt = v; fDirty = true; }
    QString ServerPfad() const { return fServerPfad; }
    void SetServerPfad(const QString& v) { fServerPfad = v; fDirty = true; }
    int DBOrt() const { return fDBOrt; }
    void SetDBOrt(int v) { fDBOrt = v; fDirty = true; }
    QString DBPfad() const { return fDBPfad; }
    void SetDBPfad(const QString& v) { fDBPfad = v; fDirty = true; }
    QString MyRootName() const { return fMyRootName.isEmpty() ? QStringLiteral("root") : fMyRootName; }
    void SetMyRootName(const QString& v) { fMyRootName = v; fDirty = true; }
    QString MyRootPasswort() const { return fMyRootPasswort; }
    void SetMyRootPasswort(const QString& v) { fMyRootPasswort = v; fDirty = true; }

    // Where the warning about an unprotected file goes besides the log; a
    // warning given before there is a receiver waits for the first one.
    static void SetzeSchutzWarnung(std::function<void(const QString&)> warnung);
    static void SchutzWarnungMelden(const QString& text);

private:
    static void schuetzen(const QString& file);
    QString fPfad;
    QString fFullPathOfIni;
    bool fDirty = false;
    bool fPfadeGesetzt = false;
    TCryptoKeys fKeys = TCryptoKeys::Defaults();

    int fLokalMariaDB = 0;
    QDateTime fLokalZeitpunkt;
    QString fLokalSchulnummer;
    QString fLokalSchulnummer2;
    QString fLANIP;
    int fLANPort = 3306;
    QString fLaufwerksbuchstabe;
    int fInstallOrt = 0;
    QString fInstallPfad;
    int fServerOrt = 0;
    QString fServerPfad;
    int fDBOrt = 0;
    QString fDBPfad;
    QString fMyRootName;
    QString fMyRootPasswort;
};

} // namespace orvik

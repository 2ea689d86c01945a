/*
 * Holds a program's settings in memory between reading its ini files and writing them back. A Read
 * fills the members, callers work on them through getters and setters, and a Write, or
 * WriteChangedOptions() at program end, puts them back on disk. fChanged links the two halves:
 * most setters written out here raise it. Two shared objects are handed out: GetOptions() reads on
 * first use, while the object from GetSevranoOptions() has to be given a Read with a file name
 * first, as tSevranoInfoData::init() does.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/settings/versionstrings.h"

namespace orvik {

enum TZeqProgram { npKolvis, npQorvel, npSevrano, npKolvisTool, npZeq };
enum TKolViSInstallArt { diaKolViSInstaller, diaZeqInstaller };
enum TKolViSModul { dmHauptprogramm, dmKurswahlenImport, dmCSVImport, dmKolViSTool };

QString KolViSModulName(TKolViSModul modul);

// A forward declaration is enough, because the class takes TIniFile only by reference. Code that
// implements those methods needs the full type.
class TIniFile;

// The options shared by the maker's programs: the connection to the
// administration database, paths, display choices, the remembered user,
// web-update dates and data-protection settings, read from and written to
// a global (machine) and a local (user) ini file.
class TOptions {
public:
    // The program is chosen here for the life of the object, as there is no setter for it.
    // "explicit" keeps a bare enumerator from being converted into an options object.
    explicit TOptions(TZeqProgram program);

    void Read();
    // tSevranoInfoData::init() passes the path of sevrano.ini here, and has to do so before it
    // copies the school number, account, server and port out of the object.
    void Read(const QString& iniFileName);
    // Saves without waiting for the program end: tSevranoInfoData calls it straight after setting
    // a new account or server.
    void Write(const QString& iniFileName);
    void WWrite();

    // Paths (with trailing "/"), file names; raise ESettingsError.
    QString GetLocalConfigPath() const;
    QString GetGlobalConfigPath() const;
    QString GetLocalConfigFilename() const { return fLocalFile; }
    QString GetGlobalConfigFilename() const { return fGlobalFile; }
    QString GetAppName() const;
    static QString SpecialDirectory(int folder);

    // Versions.
    void LeseVersionen();
    bool PruefeBerichteIni();
    void AktualisiereDBVersion(int major, int minor);
    QString GetKolViSDBVersionAsString() const;

    // Other.
    QString ConnectionString() const;
    bool IsServer() const;
    // Static, so it needs no options object and can be asked before any ini file has been read.
    static bool IsOnline();
    // fRollenID starts at 0, which neither this test nor IsBenutzer() lists, so both are false
    // until a role has been set.
    bool IsAdmin() const { return fRollenID == 1 || fRollenID == 2; }
    // Wider than IsAdmin(): whoever passes that test passes this one too. Role 3 gives false there
    // and true here, role 4 gives false in both. The roles are listed one by one and not as a
    // range, so a new role counts only once it is entered here.
    bool IsBenutzer() const { return fRollenID == 1 || fRollenID == 2 || fRollenID == 3 || fRollenID == 5; }
    bool Testschulnummer() const;
    QString GetSchulnummerForPfad() const;
    static bool GetGreen();
    QString GetKolvisToolParamsToSend() const;
    QString VerknuepfungErstellen() const;
    static int GetMyIPs(QStringList& list);
    static QString GetIp(const QString& computerName);
    QString GetZeqInstallerExe() const { return fZeqInstallerExe; }

    TZeqProgram Program() const { return fProgram; }
    // Shows that a setter ran, not that a value differs: the inline setters do not compare, so
    // storing the value already held raises the flag as well.
    bool Changed() const { return fChanged; }
    // Independent of Changed(): the inline setters raise only fChanged, so a new server name shows
    // up there and not here.
    bool GlobalChanged() const { return fGlobalChanged; }
    const TVersionWords& ProgramVersion() const { return fVersion; }

    // Connection (per-user copies of the global values).
    QString ServerName() const { return fServerName; }
    // Changes the per-user copy only. gServerName keeps the value of the global file, so the two
    // may differ from here on.
    void SetServerName(const QString& v) { fServerName = v; fChanged = true; }
    int ServerPort() const { return fServerPort; }
    void SetServerPort(int v) { fServerPort = v; fChanged = true; }
    QString DatabaseName() const { return fDatabaseName; }
    void SetDatabaseName(const QString& v);
    // Together with UserPassword() this is the database account, which tSevranoInfoData::init()
    // copies into its MySQL login. BenutzerName() and BenutzerPassword() are a separate pair with
    // members of their own.
    QString UserName() const { return fUserName; }
    void SetUserName(const QString& v) { fUserName = v; fChanged = true; }
    QString UserPassword() const { return fUserPassword; }
    void SetUserPassword(const QString& v) { fUserPassword = v; fChanged = true; }
    // Neither this value nor the three after it has a setter, so callers can only look at them. It
    // is independent of BenutzerAutoLogon(): this one starts as true, the other as false.
    bool AutoLogon() const { return fAutoLogon; }
    bool ZeqGlobalDBExist() const { return fZeqGlobalDBExist; }
    bool IBANAuto() const { return fIBANAuto; }
    bool IBANBIC() const { return fIBANBIC; }

    bool DatabaseIsService() const { return fDatabaseIsService; }
    void SetDatabaseIsService(bool v) { fDatabaseIsService = v; fChanged = true; }
    QString DatabasePath() const { return fDatabasePath; }
    void SetDatabasePath(const QString& v) { fDatabasePath = v; fChanged = true; }
    QString BackupPath() const { return fBackupPath; }
    void SetBackupPath(const QString& v) { fBackupPath = v; fChanged = true; }
    QString SerienBriefPath() const { return fSerienBriefPath; }
    void SetSerienBriefPath(const QString& v) { fSerienBriefPath = v; fChanged = true; }
    QString FotoExportDir() const { return fFotoExportDir; }
    void SetFotoExportDir(const QString& v) { fFotoExportDir = v; fChanged = true; }
    QString ReportPath() const { return fReportPath; }
    void SetReportPath(const QString& v) { fReportPath = v; fChanged = true; }
    QString CustomReportPath() const { return fCustomReportPath; }
    void SetCustomReportPath(const QString& v) { fCustomReportPath = v; fChanged = true; }
    // tSevranoInfoData::GetSchulNummer() treats an empty number as not yet known and then asks the
    // user registry.
    QString Schulnummer() const { return fSchulnummer; }
    void SetSchulnummer(const QString& v) { fSchulnummer = v; fChanged = true; }
    QString Schuljahr() const { return fSchuljahr; }
    void SetSchuljahr(const QString& v);
    QString Schulgliederung() const { return fSchulgliederung; }
    void SetSchulgliederung(const QString& v);
    bool AbgaengerAusblenden() const { return fAbgaengerAusblenden; }
    void SetAbgaengerAusblenden(bool v) { fAbgaengerAusblenden = v; fChanged = true; }
    bool NurLaufendesSchuljahr() const { return fNurLaufendesSchuljahr; }
    void SetNurLaufendesSchuljahr(bool v);
    bool BaumMitKuerzel() const { return fBaumMitKuerzel; }
    void SetBaumMitKuerzel(bool v) { fBaumMitKuerzel = v; fChanged = true; }
    QString LetzterWohnort() const { return fLetzterWohnort; }
    void SetLetzterWohnort(const QString& v) { fLetzterWohnort = v; fChanged = true; }
    QString LetzterGeburtsort() const { return fLetzterGeburtsort; }
    void SetLetzterGeburtsort(const QString& v) { fLetzterGeburtsort = v; fChanged = true; }
    QString MainFormState() const { return fMainFormState; }
    void SetMainFormState(const QString& v) { fMainFormState = v; fChanged = true; }
    QString FilterName() const { return fFilterName; }
    void SetFilterName(const QString& v) { fFilterName = v; fChanged = true; }
    QString StatistikExportDir() const { return fStatistikExportDir; }
    void SetStatistikExportDir(const QString& v) { fStatistikExportDir = v; fChanged = true; }
    QString LastBackupFile() const { return fLastBackupFile; }
    bool QuickBackup() const { return fQuickBackup; }

    QString BenutzerName() const { return fBenutzerName; }
    void SetBenutzerName(const QString& v) { fBenutzerName = v; }
    bool StoreBenutzerPassword() const { return fStoreBenutzerPassword; }
    void SetStoreBenutzerPassword(bool v) { fStoreBenutzerPassword = v; fChanged = true; }
    QString BenutzerPassword() const { return fBenutzerPassword; }
    void SetBenutzerPassword(const QString& v);
    bool BenutzerAutoLogon() const { return fBenutzerAutoLogon; }
    void SetBenutzerAutoLogon(bool v) { fBenutzerAutoLogon = v; fChanged = true; }

    QString GetWebUpdateLink() const;
    QString GetWebUpdateMitLogLink() const;
    QDate WebNextCheck() const { return fWebNextCheck; }
    void SetWebNextCheck(const QDate& v);
    QDate WebNextSilentCheck() const { return fWebNextSilentCheck; }
    void SetWebNextSilentCheck(const QDate& v);
    int WebVersion() const { return fWebVersion; }
    void SetWebVersion(int v);
    int WebVersionBerichte() const { return fWebVersionBerichte; }
    // An invalid QDateTime until a date has been stored, so test isValid() before comparing.
    QDateTime WebDatumBerichte() const { return fWebDatumBerichte; }
    int LogBereinigenMonate() const { return fLogBereinigenMonate; }
    void SetLogBereinigenMonate(int v);
    bool LogMitsichern() const { return fLogMitsichern; }
    void SetLogMitsichern(bool v);

    int KolViSDBVersionMajor() const { return fKolViSDBVersionMajor; }
    int KolViSDBVersionMinor() const { return fKolViSDBVersionMinor; }
    TKolViSInstallArt KolViSInstallArt() const { return fKolViSInstallArt; }
    TKolViSModul KolViSModul() const { return fKolViSModul; }
    // Leaves fChanged alone, so choosing a module does not by itself make the options count as
    // changed.
    void SetKolViSModul(TKolViSModul v) { fKolViSModul = v; }

    int UserID() const { return fUserID; }
    void SetUserID(int v) { fUserID = v; fChanged = true; }
    int BenutzerID() const { return fBenutzerID; }
    void SetBenutzerID(int v) { fBenutzerID = v; fChanged = true; }
    int RollenID() const { return fRollenID; }
    // Takes effect at once in IsAdmin() and IsBenutzer(), which look at the member on each call.
    // fChanged stays as it was.
    void SetRollenID(int v) { fRollenID = v; }
    bool ConfigParameter() const { return fConfigParameter; }
    int SuchstringMindestlaenge() const { return fSuchstringMindestlaenge; }
    static bool DebugParam();
    int WebcamIndex() const { return fWebcamIndex; }
    void SetWebcamIndex(int v) { fWebcamIndex = v; fChanged = true; }
    bool InEditing() const { return fInEditing; }
    void SetInEditing(bool v) { fInEditing = v; fChanged = true; }

    // The maker's test school (a value of the build).
    static constexpr const char* TestSchulnummerWert = "99999";

private:
    void determineFiles(const QString& iniFileName);
    void createFolders() const;
    void readGlobal(const TIniFile& ini);
    void readLocal(const TIniFile& ini);
    void readReportVersion();
    void writeLocal(const QString& iniFileName);
    // This method and the two after it are const but take a modifiable ini: data runs only from
    // the options into the ini, and all three can fill the same object.
    void writeLocalAnmeldung(TIniFile& ini) const;
    void writeLocalServer(TIniFile& ini) const;
    void writeLocalBenutzer(TIniFile& ini) const;
    void writeGlobal();

    TZeqProgram fProgram;
    QString fGlobalFile;
    QString fLocalFile;
    bool fChanged = false;
    bool fGlobalChanged = false;
    TVersionWords fVersion{};

    // As read from the global file.
    QString gServerName, gDatabaseName, gUserName, gUserPassword;
    // 3306 is MySQL's standard port. fServerPort starts from the same number, so the global and
    // the per-user copy agree before a file is read.
    int gServerPort = 3306;
    QString gReportPath, gCustomReportPath, gDatabasePath;
    bool gDatabaseIsService = true;

    QString fServerName, fDatabaseName, fUserName, fUserPassword;
    int fServerPort = 3306;
    bool fAutoLogon = true;
    bool fZeqGlobalDBExist = false;
    bool fIBANAuto = false;
    bool fIBANBIC = false;
    bool fDatabaseIsService = true;
    QString fDatabasePath;
    QString fBackupPath, fSerienBriefPath, fFotoExportDir;
    QString fReportPath, fCustomReportPath;
    QString fSchulnummer, fSchuljahr, fSchulgliederung;
    bool fAbgaengerAusblenden = true;
    bool fNurLaufendesSchuljahr = false;
    bool fBaumMitKuerzel = false;
    QString fLetzterWohnort, fLetzterGeburtsort, fMainFormState, fFilterName, fStatistikExportDir;
    QString fLastBackupFile;
    bool fQuickBackup = false;
    QString fBenutzerName;
    bool fStoreBenutzerPassword = false;
    QString fBenutzerPassword;
    bool fBenutzerAutoLogon = false;
    QString fWebUpdateLink, fWebUpdateMitLogLink;
    // Taken once, when the object is made. An object created on the 1st and still in use on the
    // 3rd keeps answering with the 1st until another date is set.
    QDate fWebNextCheck = QDate::currentDate();
    QDate fWebNextSilentCheck = QDate::currentDate();
    int fWebVersion = 27;
    int fWebVersionBerichte = 0;
    QDateTime fWebDatumBerichte;
    int fLogBereinigenMonate = 24;
    bool fLogMitsichern = false;
    // Major and minor belong together: they start as 3 and 0, and AktualisiereDBVersion() takes
    // both in one call.
    int fKolViSDBVersionMajor = 3;
    int fKolViSDBVersionMinor = 0;
    TKolViSInstallArt fKolViSInstallArt = diaKolViSInstaller;
    QString fZeqInstallerExe;
    TKolViSModul fKolViSModul = dmHauptprogramm;
    int fUserID = 0;
    // Starts at -1, whereas fUserID starts at 0, so one and the same number cannot be used to test
    // whether either ID has been set.
    int fBenutzerID = -1;
    int fRollenID = 0;
    bool fConfigParameter = false;
    int fSuchstringMindestlaenge = 2;
    int fWebcamIndex = -1;
    bool fInEditing = false;
};

// The administration system's options, created and read on first use.
TOptions& GetOptions();
// This program's options, created on first use without reading.
TOptions& GetSevranoOptions();
// Writes every options object with unsaved changes (at program end).
void WriteChangedOptions();
// Frees both objects (program end; tests).
void FreeOptions();

} // namespace orvik

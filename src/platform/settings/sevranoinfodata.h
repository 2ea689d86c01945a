#pragma once

#include "platform/settings/dbbasicdata.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace orvik {

class TOptions;
class TZeqIni;

enum InstallationsArten { iaBenutzer = 0, iaGlobal = 1 };

// This program's installation data: maker-wide or own installation, school
// number, current year group, folders, and every database, account and
// file name derived from them.
class tSevranoInfoData : public tDBBasicData {
public:
    static constexpr bool cforceSevranoIni = true;

    // Reads the installation: the maker-wide ini when it exists (and the
    // program ini is not forced), else the program ini.
    void init(bool forceSevranoIni = false);

    bool IsZeqGlobalInstallation() const { return fIsZeqGlobalInstallation; }
    QString GetMySQLSevranoRootUsername() const { return fMySQLSevranoRootUsername; }
    QString GetMySQLSevranoRootPassword() const { return fMySQLSevranoRootPassword; }

    QString GetSchulNummer() override;
    void SetSchulNummer(const QString& v) override;
    int GetAktuellerJahrgangNr();
    void SetAktuellerJahrgangNr(int n) { fAktuellerJahrgangNr = n; }

    QString getMySQLDBNameFromJahrgangID(int n);
    QString getAktuellerJahrgangAlsMySQLDBName();
    QString getJahrgangDBPrefix();
    QString getKursWahlenDBPrefix();
    QString GetAblageMySQLTabellenName();
    QString GetBaseMySQLTabellenName();

    static int GetInstallationsArt();
    static void SetInstallationsArt(int kind);
    static QString getApplicationDir();
    static QString getSevranoMainIniFile();

    TOptions& GetSevranoOptionsData();
    bool saveSevranoAccessData(const QString& userName, const QString& password);
    bool saveRootAccessData(const QString& server, int port);

    // Exam-plan files; kind true: additional-exam plan, false: fourth-exam
    // plan; n <= 0: the current year group.
    QString PPlanAllgFilename(bool zusatzplan, int n);
    QString PPlanJahrgFilename(bool zusatzplan, int n);

    QString GetBDEDataDir();
    void SetBDEDataDir(const QString& dir);
    QString GetBDEAblageDir();
    static int getBDEDatabases(const QString& folder, QStringList& list);

    // Shown as a warning (the window layer sets it; default: the log).
    using WarningHandler = std::function<void(const QString&)>;
    static void SetWarningHandler(WarningHandler handler);

    QString DatenVerzeichnis; // data folder, set by the global data module

private:
    QString pplanFolder();

    bool fIsZeqGlobalInstallation = false;
    QString fMySQLSevranoRootUsername;
    QString fMySQLSevranoRootPassword;
    int fAktuellerJahrgangNr = 0;
    QString fBDEDataDir;
    QString fBDEAblageDir;
};

// The one instance, created and initialised on first use.
tSevranoInfoData& GetSevranoInfoData();
// The maker-wide ini loaded by the installation data (null before).
TZeqIni* GetZeqIni();
// Frees the instance and the loaded maker-wide ini (program end; tests).
void FreeSevranoInfoData();

} // namespace orvik

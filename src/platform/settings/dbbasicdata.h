#pragma once

#include <QString>

namespace orvik {

// The maker's programs; index of the database prefixes and account names.
enum TZeqDBRootUsers { dbRootUserZeq, dbRootUserKolvis, dbRootUserSevrano, dbRootUserQorvel, dbRootUserKursvarex };
constexpr int TZeqDBRootUsersCount = 5;

// Connection data of the MySQL server and the names of the maker's
// databases and per-school accounts.
class tDBBasicData {
public:
    virtual ~tDBBasicData() = default;

    static QString DBPrefix(TZeqDBRootUsers program);          // "sevrano_", ...
    static QString SubRootUserPrefix(TZeqDBRootUsers program); // "svrroot", ...

    QString getDBPrefix(TZeqDBRootUsers program);
    static QString getDBPrefixWithoutSchulnummer(TZeqDBRootUsers program);
    QString getMySQLSubRootUsername(TZeqDBRootUsers program);
    // Built at run time from the program's key word, the school number and
    // the root password; never stored.
    QString getMySQLSubRootPassword(TZeqDBRootUsers program);

    QString GetMySQLServer() const { return fMySQLServer; }
    void SetMySQLServer(const QString& v) { fMySQLServer = v; }
    int GetMySQLPort() const { return fMySQLPort; }
    void SetMySQLPort(int v) { fMySQLPort = v; }
    QString GetMySQLRootUsername() const { return fMySQLRootUsername; }
    void SetMySQLRootUsername(const QString& v) { fMySQLRootUsername = v; }
    QString GetMySQLRootPassword() const { return fMySQLRootPassword; }
    void SetMySQLRootPassword(const QString& v) { fMySQLRootPassword = v; }

    virtual QString GetSchulNummer() { return fSchulNummer; }
    virtual void SetSchulNummer(const QString& v) { fSchulNummer = v; }

protected:
    QString fSchulNummer;
    QString fMySQLRootUsername;
    QString fMySQLRootPassword;
    QString fMySQLServer;
    int fMySQLPort = 0;
};

} // namespace orvik

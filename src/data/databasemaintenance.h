#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace orvik {

// One connection to the administration database for backup, restore and
// the version display: its version in table `info`, its tables, an
// account's grants, the own connection id and the ending of the other
// connections to that database. Names go into statements quoted only.
class TDatabaseMaintenance {
public:
    // Defaults: "localhost", 3306, "kolvis", "root", empty password.
    TDatabaseMaintenance();
    TDatabaseMaintenance(const QString& server, int port, const QString& schema, const QString& userName,
                         const QString& password);
    ~TDatabaseMaintenance();
    TDatabaseMaintenance(const TDatabaseMaintenance&) = delete;
    TDatabaseMaintenance& operator=(const TDatabaseMaintenance&) = delete;

    // Server, port, database and account of the administration options.
    static TDatabaseMaintenance* CreateDefault();

    // Connected on first use; a failed connect is forgotten (EDBError).
    QSqlDatabase GetConnection();
    // -1 when the statement yields no row.
    int GetConnectionId();
    // Throws EDBError "Datenbankversion kann nicht bestimmt werden." without a row.
    void GetDBVersion(int& major, int& minor);
    // In one transaction; rolled back on failure.
    void SetDBVersion(int major, int minor);
    void GetTableNames(QStringList& list);
    // account: "user", "user@host" or "'user'@'host'"; each part is quoted.
    void GetGrants(QStringList& list, const QString& account);
    // Ends every connection to this database (compared without regard to
    // case) except the given one and this object's own. The caller asks
    // the user and checks the account first; the server refuses ends the
    // account may not make, and that error reaches the caller.
    void KillAllExceptOfId(int connectionId);

    const QString& schema() const { return FSchema; }

private:
    QString quotedSchema() const;
    QString quotedAccount(const QString& account);
    void firstColumn(const QString& sql, QStringList& list);

    QString FServer;
    int FPort;
    QString FSchema;
    QString FUsername;
    QString FPassword;
    QString FConnection; // connection name, empty until connected
};

} // namespace orvik

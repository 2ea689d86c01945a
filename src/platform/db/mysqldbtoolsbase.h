#pragma once

#include "platform/db/dbconnection.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace orvik {

class RestoreAccount;

// Server-level operations on one MariaDB connection: credentials, switching
// account and database, creating and dropping databases and accounts,
// grants, listing, copying, dumping and restoring.
//
// Database and account names must fit the program's naming pattern
// (DbNames); they are back-quoted as identifiers, values are bound or
// quoted by the driver. Accounts are created for the host the connection
// comes from and get rights on the program's databases only.
class tMySQLDBToolsBase {
public:
    // Works on the named connection (not owned): sets account, server and
    // port on it, database "information_schema"; connects when autoConnect.
    tMySQLDBToolsBase(const QString& connectionName, bool autoConnect, int port, const QString& server,
                      const QString& password, const QString& userName);
    virtual ~tMySQLDBToolsBase() = default;

    // Connect over a socket instead of TCP (server then ignored).
    void setSocket(const QString& socket);

    bool connect();
    bool disconnect();
    bool switchUser(const QString& userName, const QString& password);
    bool useDatabase(const QString& name);
    bool checkConnection(const QString& userName, const QString& password, int port, const QString& server);

    bool existDatabase(const QString& name);
    int getAllDBNames(QStringList& list);
    bool existTable(const QString& database, const QString& table);
    bool existMySQLUser(const QString& rootName, const QString& rootPassword, const QString& user);

    // Creates the database (utf8, utf8_general_ci) and runs the script in it,
    // statement by statement. False for an existing database (untouched).
    // A failing statement throws EDBError; the new database stays.
    bool createDatabase(const QString& name, const QString& script);
    bool dropDatabase(const QString& name);

    bool createMySQLUser(const QString& rootName, const QString& rootPassword, const QString& prefix,
                         const QString& newPassword, const QString& newUser);
    // An account that may only read the databases of the prefix (SELECT,
    // SHOW VIEW, CREATE TEMPORARY TABLES); made anew like createMySQLUser.
    bool createReadOnlyMySQLUser(const QString& rootName, const QString& rootPassword, const QString& prefix,
                                 const QString& newPassword, const QString& newUser);
    // An account that may read and change rows of the databases of the
    // prefix (SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES) and
    // nothing else; made anew like createMySQLUser.
    bool createDataChangeMySQLUser(const QString& rootName, const QString& rootPassword, const QString& prefix,
                                   const QString& newPassword, const QString& newUser);
    bool dropMySQLUser(const QString& rootName, const QString& rootPassword, const QString& user);
    bool changeMySQLUserPassword(const QString& rootName, const QString& rootPassword,
                                 const QString& newPassword, const QString& user);
    bool addGrantToMySQLUser(const QString& rootName, const QString& rootPassword, const QString& prefix,
                             const QString& user);

    // Copies every table of `from` into `to` (created when missing). On
    // failure `to` is dropped and the error passed on.
    bool copyDatabase(const QString& from, const QString& to);
    void BackUpData(const QString& file, const QString& database);
    void RestoreData(const QString& file, const QString& database);
    // Loads the dump as the temporary account, whose rights lie on the
    // database only: a statement reaching any other database fails.
    void RestoreData(const QString& file, const QString& database, const RestoreAccount& account);
    // This connection's server with the admin account (when given).
    DbServer adminServer(const QString& adminUser, const QString& adminPassword) const;
    // Deletes the rows of the table whose key column equals the value.
    bool deleteTableData(const QString& table, const QString& keyColumn, const QVariant& value);

    QSqlDatabase connection() const;
    QString currentDatabase() const;
    const QString& userName() const { return fUsername; }
    DbServer serverData() const;

    // Program paths of the clients used for dumps (default: from PATH).
    void setClientPrograms(const QString& dumpProgram, const QString& clientProgram);
    // Arguments of the last client run by a dump, restore or copy.
    const QStringList& lastClientArguments() const { return m_lastClientArguments; }

protected:
    // Runs one statement; throws EDBError with the server's message.
    void exec(const QString& statement, const QVariantList& values = {});
    // The hosts of the account's rows in mysql.user.
    QStringList accountHosts(const QString& user);
    // The host part under which the server sees this connection.
    QString connectingHost();
    QString quotedAccount(const QString& user, const QString& host) const;
    QString quotedValue(const QString& value) const;
    void dumpTo(const QString& database, const QString& file);
    void restoreFrom(const QString& database, const QString& file, const DbServer* login = nullptr);

    QString fConnectionName;
    QString fUsername;
    QString fPassword;
    QString fServer;
    int fPort = 3306;
    QString fSocket;

private:
    bool createGrantedUser(const QString& rootName, const QString& rootPassword, const QString& prefix,
                           const QString& newPassword, const QString& newUser, const QString& privileges);
    QString m_dumpProgram;
    QString m_clientProgram;
    QStringList m_lastClientArguments;
};

} // namespace orvik

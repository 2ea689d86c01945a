/*
 * Manages databases and accounts on a MariaDB server through one named Qt connection. Login and
 * server data live in the object's fields; connect() copies them to the connection, and exec() and
 * the lookups of databases and account hosts call it first, so a closed connection is opened on
 * demand. Changing the user or the database means closing and reopening, and the change lasts for
 * later calls unless a method switches back. Dumps, restores and copies hand the server data to
 * MariaDbClient instead. Account methods log in with the administrator's credentials before they
 * change anything.
 */
#include "platform/db/mysqldbtoolsbase.h"

#include "platform/db/dberror.h"
#include "platform/db/dbnames.h"
#include "platform/db/mariadbclient.h"
#include "platform/db/restoreaccount.h"
#include "platform/db/sqlscript.h"
#include "platform/util/privatefolder.h"

#include <QAtomicInt>
#include <QDir>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QTemporaryFile>

namespace orvik {

namespace {
// Present on every server, so the connection can select it before any of the program's own
// databases exists.
const QString kInformationSchema = QStringLiteral("information_schema");
QAtomicInt g_checkCounter;

// Errors raised on the Qt side may carry no server text; they fall back to the combined one.
QString serverMessage(const QSqlError& e)
{
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}
} // namespace

tMySQLDBToolsBase::tMySQLDBToolsBase(const QString& connectionName, bool autoConnect, int port,
                                     const QString& server, const QString& password, const QString& userName)
    : fConnectionName(connectionName)
    , fUsername(userName)
    , fPassword(password)
    , fServer(server)
    , fPort(port)
{
    // An existing connection of this name is taken over rather than replaced, but configure()
    // closes it and sets the new server data.
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
        ? QSqlDatabase::database(connectionName, false)
        : DbConnection::add(connectionName, serverData());
    DbConnection::configure(db, serverData());
    db.setDatabaseName(kInformationSchema);
    if (autoConnect)
        connect();
}

// The socket is used only when the server name is empty, and only from the next opening on,
// because connect() leaves an open connection alone.
void tMySQLDBToolsBase::setSocket(const QString& socket)
{
    fSocket = socket;
}

DbServer tMySQLDBToolsBase::serverData() const
{
    DbServer s;
    s.host = fServer;
    s.port = fPort;
    s.socket = fSocket;
    s.user = fUsername;
    s.password = fPassword;
    return s;
}

// Passing false stops Qt from opening the connection by itself, which would bypass the session
// settings of DbConnection::open().
QSqlDatabase tMySQLDBToolsBase::connection() const
{
    return QSqlDatabase::database(fConnectionName, false);
}

QString tMySQLDBToolsBase::currentDatabase() const
{
    return connection().databaseName();
}

// Does nothing on an open connection, so changed login data need a disconnect() first. The
// selected database is kept.
bool tMySQLDBToolsBase::connect()
{
    QSqlDatabase db = connection();
    if (db.isOpen())
        return true;
    const QString database = db.databaseName();
    DbConnection::configure(db, serverData());
    db.setDatabaseName(database);
    return DbConnection::open(db);
}

bool tMySQLDBToolsBase::disconnect()
{
    QSqlDatabase db = connection();
    if (db.isOpen())
        db.close();
    return true;
}

// The new login stays in the fields even when the server refuses it, so a caller that wants the
// old one back has to switch again, as existMySQLUser() does.
bool tMySQLDBToolsBase::switchUser(const QString& userName, const QString& password)
{
    disconnect();
    fUsername = userName;
    fPassword = password;
    return connect();
}

// An unknown name returns false and leaves the current database selected. Otherwise the connection
// is reopened, which also ends session state such as temporary tables.
bool tMySQLDBToolsBase::useDatabase(const QString& name)
{
    if (!existDatabase(name))
        return false;
    disconnect();
    QSqlDatabase db = connection();
    db.setDatabaseName(name);
    return connect();
}

// Tries the login on a separate connection with a name of its own from the counter, so the
// object's connection and fields stay untouched.
bool tMySQLDBToolsBase::checkConnection(const QString& userName, const QString& password, int port,
                                        const QString& server)
{
    const QString name = QStringLiteral("orvik_check_%1").arg(g_checkCounter.fetchAndAddRelaxed(1));
    bool ok = false;
    {
        // The inner block ends the life of db before removeDatabase(), which requires that no
        // handle to the connection remains.
        DbServer s;
        s.host = server;
        s.port = port;
        s.socket = server.isEmpty() ? fSocket : QString();
        s.user = userName;
        s.password = password;
        QSqlDatabase db = DbConnection::add(name, s, kInformationSchema);
        ok = DbConnection::open(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Values are bound to the ? marks in list order. Without values the text is sent unprepared, so an
// empty list suits only statements without placeholders.
void tMySQLDBToolsBase::exec(const QString& statement, const QVariantList& values)
{
    if (!connect())
        throw EDBError(QStringLiteral("Keine Verbindung zum Datenbankserver: %1")
                           .arg(serverMessage(connection().lastError())));
    QSqlQuery q(connection());
    bool ok;
    if (values.isEmpty()) {
        ok = q.exec(statement);
    } else {
        ok = q.prepare(statement);
        if (ok) {
            for (const QVariant& v : values)
                q.addBindValue(v);
            ok = q.exec();
        }
    }
    if (!ok)
        throw EDBError(serverMessage(q.lastError()), q.lastError().nativeErrorCode());
}

// Ignores case, so Daten matches daten. A database that the logged-in account may not see counts
// as missing, since SHOW DATABASES leaves it out.
bool tMySQLDBToolsBase::existDatabase(const QString& name)
{
    QStringList names;
    getAllDBNames(names);
    const QString wanted = name.toLower();
    for (const QString& n : names) {
        if (n.toLower() == wanted)
            return true;
    }
    return false;
}

// Appends without clearing the list and returns only the number added: with two entries before and
// five databases on the server, the list ends with seven and the result is 5.
int tMySQLDBToolsBase::getAllDBNames(QStringList& list)
{
    if (!connect())
        throw EDBError(QStringLiteral("Keine Verbindung zum Datenbankserver: %1")
                           .arg(serverMessage(connection().lastError())));
    QSqlQuery q(connection());
    if (!q.exec(QStringLiteral("SHOW DATABASES;")))
        throw EDBError(serverMessage(q.lastError()), q.lastError().nativeErrorCode());
    int n = 0;
    while (q.next()) {
        list.append(q.value(0).toString());
        ++n;
    }
    return n;
}

// The database is selected as a side effect and stays selected afterwards.
bool tMySQLDBToolsBase::existTable(const QString& database, const QString& table)
{
    if (!useDatabase(database))
        return false;
    QString wanted = table.toLower();
    // Cuts the name at its last dot: a.b.c is looked up as a.b, and a name without a dot stays
    // whole.
    const qsizetype dot = wanted.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        wanted = wanted.left(dot);
    QSqlQuery q(connection());
    if (!q.exec(QStringLiteral("SHOW TABLES;")))
        throw EDBError(serverMessage(q.lastError()), q.lastError().nativeErrorCode());
    while (q.next()) {
        if (q.value(0).toString().toLower() == wanted)
            return true;
    }
    return false;
}

// The field is typed as text, so the driver writes the value as a quoted literal for statements
// that carry it in their text.
QString tMySQLDBToolsBase::quotedValue(const QString& value) const
{
    QSqlField f(QStringLiteral("v"), QMetaType(QMetaType::QString));
    f.setValue(value);
    return connection().driver()->formatValue(f);
}

// The two parts are quoted separately, as in 'root'@'localhost'.
QString tMySQLDBToolsBase::quotedAccount(const QString& user, const QString& host) const
{
    return quotedValue(user) + QLatin1Char('@') + quotedValue(host);
}

// The server keeps one account per pair of user and host, so a name can have several rows; an
// empty list means no such account. The login needs read access to mysql.user, so callers switch
// to the administrator first.
QStringList tMySQLDBToolsBase::accountHosts(const QString& user)
{
    if (!connect())
        throw EDBError(QStringLiteral("Keine Verbindung zum Datenbankserver: %1")
                           .arg(serverMessage(connection().lastError())));
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("SELECT Host FROM mysql.user WHERE User = ?"));
    q.addBindValue(user);
    if (!q.exec())
        throw EDBError(serverMessage(q.lastError()), q.lastError().nativeErrorCode());
    QStringList hosts;
    while (q.next())
        hosts.append(q.value(0).toString());
    return hosts;
}

// The host as the server sees this client: root@localhost gives localhost. New accounts are bound
// to it. The connection must already be open.
QString tMySQLDBToolsBase::connectingHost()
{
    QSqlQuery q(connection());
    if (!q.exec(QStringLiteral("SELECT SUBSTRING_INDEX(USER(), '@', -1)")) || !q.next())
        throw EDBError(serverMessage(q.lastError()), q.lastError().nativeErrorCode());
    return q.value(0).toString();
}

// Borrows the administrator's login and switches back on both ways out. False also comes back when
// that login is refused.
bool tMySQLDBToolsBase::existMySQLUser(const QString& rootName, const QString& rootPassword, const QString& user)
{
    const QString oldUser = fUsername;
    const QString oldPassword = fPassword;
    bool found = false;
    try {
        if (switchUser(rootName, rootPassword))
            found = !accountHosts(user).isEmpty();
    } catch (...) {
        switchUser(oldUser, oldPassword);
        throw;
    }
    switchUser(oldUser, oldPassword);
    return found;
}

// Returns false without running the script when the database already exists. The previously
// selected database is selected again at the end, also when the script throws; the new database
// then stays on the server.
bool tMySQLDBToolsBase::createDatabase(const QString& name, const QString& script)
{
    DbNames::checkDatabaseName(name);
    const QString remembered = currentDatabase();
    if (existDatabase(name))
        return false;
    exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS %1 CHARACTER SET utf8 COLLATE utf8_general_ci")
             .arg(DbNames::quoteIdentifier(name)));
    bool ok = false;
    if (existDatabase(name) && useDatabase(name)) {
        try {
            SqlScript::run(connection(), script);
        } catch (...) {
            useDatabase(remembered.isEmpty() ? kInformationSchema : remembered);
            throw;
        }
        ok = true;
    }
    useDatabase(remembered.isEmpty() ? kInformationSchema : remembered);
    return ok;
}

bool tMySQLDBToolsBase::dropDatabase(const QString& name)
{
    DbNames::checkDatabaseName(name);
    // The connection must not stay on a database that is about to vanish, because a later
    // connect() would select it and fail.
    if (currentDatabase().toLower() == name.toLower())
        useDatabase(kInformationSchema);
    if (!existDatabase(name))
        return false;
    exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(DbNames::quoteIdentifier(name)));
    return true;
}

// Replaces the account: entries of this name are dropped for every host, then one is created for
// the connecting host. The grant covers all databases that begin with the prefix, so ab gives
// rights on ab_1 as well as abc. False means a refused login or entries left after the drop. The
// administrator's login stays in use afterwards.
bool tMySQLDBToolsBase::createMySQLUser(const QString& rootName, const QString& rootPassword,
                                        const QString& prefix, const QString& newPassword, const QString& newUser)
{
    DbNames::checkAccountName(newUser);
    DbNames::checkPrefix(prefix);
    if (!switchUser(rootName, rootPassword))
        return false;
    for (const QString& host : accountHosts(newUser))
        exec(QStringLiteral("DROP USER %1").arg(quotedAccount(newUser, host)));
    if (!accountHosts(newUser).isEmpty())
        return false;
    const QString account = quotedAccount(newUser, connectingHost());
    exec(QStringLiteral("CREATE USER %1 IDENTIFIED BY %2").arg(account, quotedValue(newPassword)));
    exec(QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO %2").arg(DbNames::prefixPattern(prefix), account));
    return true;
}

bool tMySQLDBToolsBase::createReadOnlyMySQLUser(const QString& rootName, const QString& rootPassword,
                                                const QString& prefix, const QString& newPassword,
                                                const QString& newUser)
{
    return createGrantedUser(rootName, rootPassword, prefix, newPassword, newUser,
                             QStringLiteral("SELECT, SHOW VIEW, CREATE TEMPORARY TABLES"));
}

// The account may change rows but not table definitions, since CREATE, ALTER and DROP are not
// granted.
bool tMySQLDBToolsBase::createDataChangeMySQLUser(const QString& rootName, const QString& rootPassword,
                                                  const QString& prefix, const QString& newPassword,
                                                  const QString& newUser)
{
    return createGrantedUser(rootName, rootPassword, prefix, newPassword, newUser,
                             QStringLiteral("SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES"));
}

// privileges goes into the GRANT text unchanged, so it must be a valid list of rights, like the
// fixed ones of the two callers. Names are checked before the login, so a bad one throws while the
// object still has its old user.
bool tMySQLDBToolsBase::createGrantedUser(const QString& rootName, const QString& rootPassword,
                                          const QString& prefix, const QString& newPassword,
                                          const QString& newUser, const QString& privileges)
{
    DbNames::checkAccountName(newUser);
    DbNames::checkPrefix(prefix);
    if (!switchUser(rootName, rootPassword))
        return false;
    for (const QString& host : accountHosts(newUser))
        exec(QStringLiteral("DROP USER %1").arg(quotedAccount(newUser, host)));
    const QString account = quotedAccount(newUser, connectingHost());
    exec(QStringLiteral("CREATE USER %1 IDENTIFIED BY %2").arg(account, quotedValue(newPassword)));
    exec(QStringLiteral("GRANT %1 ON %2.* TO %3").arg(privileges, DbNames::prefixPattern(prefix), account));
    return true;
}

// False means a refused login or no such account; a name that does not fit throws instead.
bool tMySQLDBToolsBase::dropMySQLUser(const QString& rootName, const QString& rootPassword, const QString& user)
{
    DbNames::checkAccountName(user);
    if (!switchUser(rootName, rootPassword))
        return false;
    const QStringList hosts = accountHosts(user);
    if (hosts.isEmpty())
        return false;
    for (const QString& host : hosts)
        exec(QStringLiteral("DROP USER %1").arg(quotedAccount(user, host)));
    return true;
}

bool tMySQLDBToolsBase::changeMySQLUserPassword(const QString& rootName, const QString& rootPassword,
                                                const QString& newPassword, const QString& user)
{
    DbNames::checkAccountName(user);
    if (!switchUser(rootName, rootPassword))
        return false;
    const QStringList hosts = accountHosts(user);
    if (hosts.isEmpty())
        return false;
    // Each host entry is an account with its own password, so all of them are changed.
    for (const QString& host : hosts)
        exec(QStringLiteral("ALTER USER %1 IDENTIFIED BY %2").arg(quotedAccount(user, host), quotedValue(newPassword)));
    return true;
}

// Adds read rights on further databases; GRANT leaves the rights the account already has in place.
bool tMySQLDBToolsBase::addGrantToMySQLUser(const QString& rootName, const QString& rootPassword,
                                            const QString& prefix, const QString& user)
{
    DbNames::checkAccountName(user);
    DbNames::checkPrefix(prefix);
    if (!switchUser(rootName, rootPassword))
        return false;
    const QStringList hosts = accountHosts(user);
    if (hosts.isEmpty())
        return false;
    for (const QString& host : hosts)
        exec(QStringLiteral("GRANT SELECT, SHOW VIEW ON %1.* TO %2")
                 .arg(DbNames::prefixPattern(prefix), quotedAccount(user, host)));
    return true;
}

// An empty path leaves the choice to the search in MariaDbClient's constructor.
void tMySQLDBToolsBase::setClientPrograms(const QString& dumpProgram, const QString& clientProgram)
{
    m_dumpProgram = dumpProgram;
    m_clientProgram = clientProgram;
}

// The arguments are recorded on both ways out; they are empty when the name was refused before a
// start.
void tMySQLDBToolsBase::dumpTo(const QString& database, const QString& file)
{
    MariaDbClient client(serverData());
    if (!m_dumpProgram.isEmpty())
        client.setDumpProgram(m_dumpProgram);
    try {
        client.dump(database, file);
    } catch (...) {
        m_lastClientArguments = client.lastArguments();
        throw;
    }
    m_lastClientArguments = client.lastArguments();
}

// Without a login the client uses the object's own account. The pointer is read only while the
// client is built.
void tMySQLDBToolsBase::restoreFrom(const QString& database, const QString& file, const DbServer* login)
{
    MariaDbClient client(login ? *login : serverData());
    if (!m_clientProgram.isEmpty())
        client.setClientProgram(m_clientProgram);
    try {
        client.restore(database, file);
    } catch (...) {
        m_lastClientArguments = client.lastArguments();
        throw;
    }
    m_lastClientArguments = client.lastArguments();
}

bool tMySQLDBToolsBase::copyDatabase(const QString& from, const QString& to)
{
    DbNames::checkDatabaseName(from);
    DbNames::checkDatabaseName(to);
    // The tests stand before the try block because its handler drops the target; a failed copy of
    // a database onto itself would otherwise drop the source.
    if (from.toLower() == to.toLower())
        throw EDBError(QStringLiteral("Eine Datenbank kann nicht in sich selbst kopiert werden: %1").arg(from));
    if (!existDatabase(from))
        return false;
    try {
        if (!existDatabase(to))
            exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8 COLLATE utf8_general_ci")
                     .arg(DbNames::quoteIdentifier(to)));
        QTemporaryFile dump(PrivateFolder::pattern(QStringLiteral("orvik-copy"), QStringLiteral(".sql")));
        if (!dump.open())
            throw EDBError(QStringLiteral("Temporäre Datei konnte nicht angelegt werden: %1").arg(dump.errorString()));
        // The file stays on disk after closing and is deleted with its object, so it lasts through
        // both the dump and the restore.
        dump.close();
        dumpTo(from, dump.fileName());
        restoreFrom(to, dump.fileName());
    } catch (...) {
        try {
            dropDatabase(to);
        } catch (...) {
            // the copy's own failure is rethrown below and matters more than a failed clean-up
        }
        throw;
    }
    return true;
}

void tMySQLDBToolsBase::BackUpData(const QString& file, const QString& database)
{
    DbNames::checkDatabaseName(database);
    dumpTo(database, file);
}

void tMySQLDBToolsBase::RestoreData(const QString& file, const QString& database)
{
    DbNames::checkDatabaseName(database);
    // The client selects the database when it connects, so it has to exist before the restore
    // starts.
    if (!existDatabase(database))
        exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8 COLLATE utf8_general_ci")
                 .arg(DbNames::quoteIdentifier(database)));
    restoreFrom(database, file);
}

void tMySQLDBToolsBase::RestoreData(const QString& file, const QString& database, const RestoreAccount& account)
{
    DbNames::checkDatabaseName(database);
    if (!existDatabase(database))
        exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8 COLLATE utf8_general_ci")
                 .arg(DbNames::quoteIdentifier(database)));
    // Only the script runs under the given account; a missing database is created with the
    // object's own login.
    restoreFrom(database, file, &account.login());
}

// An empty administrator name keeps the object's own login, and the given password is then
// ignored. Host, port and socket are the same either way.
DbServer tMySQLDBToolsBase::adminServer(const QString& adminUser, const QString& adminPassword) const
{
    DbServer admin = serverData();
    if (!adminUser.isEmpty()) {
        admin.user = adminUser;
        admin.password = adminPassword;
    }
    return admin;
}

// Names cannot be bound, so they are checked and quoted, while the value is bound. True says only
// that the statement ran, even if no row matched; a NULL value matches none, because = never holds
// for NULL.
bool tMySQLDBToolsBase::deleteTableData(const QString& table, const QString& keyColumn, const QVariant& value)
{
    DbNames::checkTableName(table);
    DbNames::checkTableName(keyColumn);
    exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
             .arg(DbNames::quoteIdentifier(table), DbNames::quoteIdentifier(keyColumn)),
         {value});
    return true;
}

} // namespace orvik

/*
 * Provides two restricted database connections for SQL written by users, one for reading and one
 * for changing data. Each has a fixed connection name and a login kept for the whole process; the
 * setters store the login, and openFor opens or reuses the connection on the database of the given
 * year group. A login must be set before a connection is asked for, otherwise openFor throws.
 * Account names and passwords are derived from the school prefix and the program password, so
 * createAccount and a later login arrive at the same values.
 */
#include "data/usersqlconnection.h"

#include "platform/dataset/sqltext.h"
#include "platform/db/mysqldbtoolsbase.h"
#include "platform/util/exception.h"

#include <QCryptographicHash>

namespace orvik {

namespace {

const QString kConnectionName = QStringLiteral("orvik_benutzersql");
const QString kChangeConnectionName = QStringLiteral("orvik_benutzersql_aendern");

// Created on first use and shared by the whole process without a lock. Qt also ties a connection
// to the thread that created it, so callers should stay on one thread.
DbServer& storedLogin()
{
    static DbServer login;
    return login;
}

DbServer& storedChangeLogin()
{
    static DbServer login;
    return login;
}

// The label in front gives the two accounts different passwords from one program password. SHA-256
// yields 64 hex digits, of which the first 32 are kept. Changing the label or the length makes the
// passwords of existing accounts stop matching until createAccount has run again.
QString derivedPassword(const QString& salt, const QString& programPassword)
{
    const QByteArray hash = QCryptographicHash::hash((salt + programPassword).toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(hash.toHex().left(32));
}

void forget(const QString& connectionName)
{
    // Passing false keeps the lookup from opening the connection just to close it. The name stays
    // registered, so openFor finds it closed and configures it with the new login.
    if (QSqlDatabase::contains(connectionName))
        QSqlDatabase::database(connectionName, false).close();
}

// what: "Benutzerdefinierte Abfragen" or "Datenverändernde Abfragen"
QSqlDatabase openFor(const QSqlDatabase& jahrgang, const QString& name, const DbServer& l, const QString& what,
                     const QString& account)
{
    // The missing account is reported before the missing year group, and both before any
    // connection is added.
    if (l.user.isEmpty())
        throw Exception(QStringLiteral("%1 sind nicht möglich: das Datenbankkonto für %2 ist nicht eingerichtet.")
                            .arg(what, account));
    const QString database = jahrgang.databaseName();
    if (database.isEmpty())
        throw Exception(QStringLiteral("%1 brauchen einen geöffneten Jahrgang.").arg(what));
    // The name is registered only once; adding it again would replace a connection that others may
    // still hold.
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : DbConnection::add(name, l, database);
    // Reuse needs the same database as well: after a switch from one year group to another the
    // names differ, and the connection is set up and opened again below.
    if (db.isOpen() && db.databaseName() == database) {
        // a statement before may have changed the session
        DbConnection::applySessionSettings(db);
        return db;
    }
    DbConnection::configure(db, l);
    db.setDatabaseName(database);
    QString error;
    if (!DbConnection::open(db, &error))
        throw Exception(QStringLiteral("%1 sind nicht möglich: das Datenbankkonto für %2 kann sich nicht "
                                       "anmelden (%3).")
                            .arg(what, account, error));
    return db;
}

} // namespace

QString UserSqlConnection::accountName(const QString& schoolPrefix)
{
    return schoolPrefix + QStringLiteral("_abfrage");
}

QString UserSqlConnection::passwordFor(const QString& programPassword)
{
    return derivedPassword(QStringLiteral("abfrage:"), programPassword);
}

QString UserSqlConnection::changeAccountName(const QString& schoolPrefix)
{
    return schoolPrefix + QStringLiteral("_aendern");
}

QString UserSqlConnection::changePasswordFor(const QString& programPassword)
{
    return derivedPassword(QStringLiteral("aendern:"), programPassword);
}

bool UserSqlConnection::createAccount(tMySQLDBToolsBase& tools, const QString& rootName,
                                      const QString& rootPassword, const QString& schoolPrefix,
                                      const QString& yearGroupPrefix, const QString& programPassword)
{
    // Both accounts must succeed. If the first call returns false the second is not tried; if only
    // the second does, the first account has already been made.
    return tools.createReadOnlyMySQLUser(rootName, rootPassword, yearGroupPrefix, passwordFor(programPassword),
                                         accountName(schoolPrefix))
           && tools.createDataChangeMySQLUser(rootName, rootPassword, yearGroupPrefix,
                                              changePasswordFor(programPassword), changeAccountName(schoolPrefix));
}

void UserSqlConnection::setLogin(const DbServer& login)
{
    storedLogin() = login;
    // The open connection still runs under the former login, so it is closed here and the next
    // request logs in afresh.
    forget(kConnectionName);
}

DbServer UserSqlConnection::login() { return storedLogin(); }

void UserSqlConnection::setChangeLogin(const DbServer& login)
{
    storedChangeLogin() = login;
    forget(kChangeConnectionName);
}

DbServer UserSqlConnection::changeLogin() { return storedChangeLogin(); }

QSqlDatabase UserSqlConnection::connectionFor(const QSqlDatabase& jahrgang)
{
    return openFor(jahrgang, kConnectionName, storedLogin(), QStringLiteral("Benutzerdefinierte Abfragen"),
                   QStringLiteral("Abfragen"));
}

QSqlDatabase UserSqlConnection::changeConnectionFor(const QSqlDatabase& jahrgang)
{
    return openFor(jahrgang, kChangeConnectionName, storedChangeLogin(),
                   QStringLiteral("Datenverändernde Abfragen"), QStringLiteral("Datenveränderungen"));
}

QString UserSqlConnection::singleStatement(const QString& sql)
{
    QString statement;
    if (!SqlText::isSingleStatement(sql, &statement))
        throw Exception(QStringLiteral("Eine Abfrage darf nur eine SQL-Anweisung enthalten."));
    return statement;
}

} // namespace orvik

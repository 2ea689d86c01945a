/*
 * Prepares named Qt connections to a MariaDB server and opens them. configure() writes the server
 * data to a closed connection, then open() connects and at once runs the session statements, so it
 * reports success only when both steps worked. A failing statement travels as EDBError inside and
 * leaves open() as false.
 */
#include "platform/db/dbconnection.h"

#include "platform/db/dberror.h"

#include <QSqlError>
#include <QSqlQuery>

namespace orvik {

const char* const DbConnection::SqlMode =
    "STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION";

QSqlDatabase DbConnection::add(const QString& connectionName, const DbServer& server,
                               const QString& database)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMARIADB"), connectionName);
    configure(db, server);
    if (!database.isEmpty())
        db.setDatabaseName(database);
    return db;
}

void DbConnection::configure(QSqlDatabase& db, const DbServer& server)
{
    // Changed connection values take effect only at the next opening, so an open connection is
    // closed first.
    if (db.isOpen())
        db.close();
    if (server.host.isEmpty() && !server.socket.isEmpty()) {
        db.setHostName(QString());
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + server.socket);
    } else {
        db.setHostName(server.host);
        db.setPort(server.port);
        // Clears a UNIX_SOCKET option left from an earlier configuration of the same connection.
        db.setConnectOptions(QString());
    }
    db.setUserName(server.user);
    db.setPassword(server.password);
}

bool DbConnection::open(QSqlDatabase& db, QString* error)
{
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    // The settings belong to the server session and are lost with each close, so they have to be
    // applied after every opening.
    try {
        applySessionSettings(db);
    } catch (const EDBError& e) {
        if (error)
            *error = e.message();
        db.close();
        return false;
    }
    return true;
}

void DbConnection::applySessionSettings(QSqlDatabase& db)
{
    QSqlQuery q(db);
    const QString statements[] = {
        QStringLiteral("SET NAMES utf8mb4"),
        QStringLiteral("SET SESSION sql_mode = '%1'").arg(QLatin1String(SqlMode)),
    };
    for (const QString& s : statements) {
        if (!q.exec(s))
            throw EDBError(q.lastError().databaseText(), q.lastError().nativeErrorCode());
    }
}

} // namespace orvik

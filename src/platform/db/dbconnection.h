#pragma once

#include <QSqlDatabase>
#include <QString>

namespace orvik {

// Where and as whom to connect to the MariaDB server. An empty host with a
// socket connects over the socket.
struct DbServer {
    QString host = QStringLiteral("127.0.0.1");
    int port = 3306;
    QString socket;
    QString user;
    QString password;
};

// Opens QMARIADB connections with the session settings the program relies
// on: a fixed sql_mode (no ANSI_QUOTES, backslash escapes on, strict) and
// utf8mb4 on the wire.
class DbConnection {
public:
    static const char* const SqlMode;

    // Adds (or replaces) the named connection with the server data; not opened.
    static QSqlDatabase add(const QString& connectionName, const DbServer& server,
                            const QString& database = {});
    // Sets the server data on an existing connection (closed first).
    static void configure(QSqlDatabase& db, const DbServer& server);
    // Opens the connection and applies the session settings; on failure the
    // connection is closed again and the server's message returned in *error.
    static bool open(QSqlDatabase& db, QString* error = nullptr);
    // The session settings of an open connection; throws EDBError.
    static void applySessionSettings(QSqlDatabase& db);
};

} // namespace orvik

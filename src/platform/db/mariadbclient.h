#pragma once

#include "platform/db/dbconnection.h"

#include <QString>
#include <QStringList>

namespace orvik {

// Runs the MariaDB command-line clients (mariadb-dump, mariadb) for dumps and
// restores. The account goes to the client in a temporary option file of
// mode 600 in the user's private folder; it never appears in the
// arguments. The client is killed when the program dies. Failures throw
// EDBError with the client's own message.
class MariaDbClient {
public:
    explicit MariaDbClient(const DbServer& server);

    // Dumps the database into the file (SQL text, utf8mb4).
    void dump(const QString& database, const QString& file);
    // Dumps only the named tables; options go after the default ones (so
    // they can override them).
    void dump(const QString& database, const QString& file, const QStringList& tables,
              const QStringList& options);
    // Runs the SQL file against the database.
    void restore(const QString& database, const QString& file);

    // Program paths; by default found in PATH ("mariadb-dump" or "mysqldump",
    // "mariadb" or "mysql").
    void setDumpProgram(const QString& path) { m_dumpProgram = path; }
    void setClientProgram(const QString& path) { m_clientProgram = path; }

    // The arguments of the last started client (for checks; holds no secret).
    const QStringList& lastArguments() const { return m_lastArguments; }
    // The option file of the last run while it existed (removed afterwards).
    const QString& lastOptionFile() const { return m_lastOptionFile; }

    // The template of the option files: in the user's private folder, with
    // the process id, so a later start removes those of a killed process.
    static QString optionFilePattern();
    // The option-file text for the account (exposed for tests).
    static QByteArray optionFileText(const DbServer& server);

private:
    void run(const QString& program, const QStringList& args, const QString& inFile,
             const QString& outFile);

    DbServer m_server;
    QString m_dumpProgram;
    QString m_clientProgram;
    QStringList m_lastArguments;
    QString m_lastOptionFile;
};

} // namespace orvik

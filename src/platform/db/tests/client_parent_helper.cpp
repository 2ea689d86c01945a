// Started by the tests and killed by them.
//   client_parent_helper PIDFILE
//     runs a stand-in client that writes its pid and sleeps;
//   client_parent_helper PIDFILE PREFIX DATABASE DUMP
//     loads the dump through a restore account (server from ORVIK_DB_*),
//     writing PIDFILE once the account exists.
#include "platform/db/mariadbclient.h"
#include "platform/db/mysqldbtoolsbase.h"
#include "platform/db/restoreaccount.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// Writes to FILE.tmp and renames it, so that a test polling for the file finds it complete.
// QFile::rename doesn't replace an existing file, hence the target must not exist yet.
void writeText(const QString& file, const QByteArray& text)
{
    QFile f(file + QStringLiteral(".tmp"));
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
    f.close();
    QFile::rename(f.fileName(), file);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString pidFile = args.value(1);
    try {
        // The program name counts too, so four arguments give the restore form.
        if (args.size() == 5) {
            orvik::DbServer admin;
            admin.host = qEnvironmentVariable("ORVIK_DB_HOST", QStringLiteral("127.0.0.1"));
            admin.port = qEnvironmentVariableIntValue("ORVIK_DB_PORT");
            admin.user = qEnvironmentVariable("ORVIK_DB_ROOT_USER", QStringLiteral("root"));
            admin.password = qEnvironmentVariable("ORVIK_DB_ROOT_PASSWORD");
            orvik::tMySQLDBToolsBase tools(QStringLiteral("helper"), true, admin.port, admin.host, admin.password,
                                           admin.user);
            // Built before the pid is written, so the pid file shows that the account exists. A
            // killed process doesn't get to the destructor.
            const orvik::RestoreAccount account(admin, args[2], args[3]);
            writeText(pidFile, QByteArray::number(QCoreApplication::applicationPid()));
            tools.RestoreData(args[4], args[3], account);
            return 0;
        }
        const QString script = pidFile + QStringLiteral(".sh");
        QFile s(script);
        if (!s.open(QIODevice::WriteOnly))
            return 2;
        // exec keeps the process id, so the pid the shell wrote is also that of the sleeping
        // client.
        s.write(QStringLiteral("#!/bin/sh\necho $$ > '%1.tmp'; mv '%1.tmp' '%1'; exec sleep 60\n").arg(pidFile).toUtf8());
        s.close();
        s.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        orvik::MariaDbClient client{orvik::DbServer{}};
        client.setClientProgram(script);
        // An empty dump serves as the input file for restore; the script doesn't read it.
        writeText(pidFile + QStringLiteral(".sql"), QByteArray());
        client.restore(QStringLiteral("orvik_helper"), pidFile + QStringLiteral(".sql"));
    } catch (...) {
        // 1 stands for an exception, 2 for a script file that couldn't be opened.
        return 1;
    }
    return 0;
}

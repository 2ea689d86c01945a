// Runs a stand-in client that writes its pid and sleeps; the test kills this
// process and expects the client to end with it.
#include "platform/db/mariadbclient.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString pidFile = app.arguments().value(1);
    const QString script = pidFile + QStringLiteral(".sh");
    QFile s(script);
    if (!s.open(QIODevice::WriteOnly))
        return 2;
    s.write(QStringLiteral("#!/bin/sh\necho $$ > '%1.tmp'; mv '%1.tmp' '%1'; exec sleep 60\n").arg(pidFile).toUtf8());
    s.close();
    s.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    orvik::DbServer server;
    orvik::MariaDbClient client(server);
    client.setClientProgram(script);
    QFile dump(pidFile + QStringLiteral(".sql"));
    dump.open(QIODevice::WriteOnly);
    dump.close();
    try {
        client.restore(QStringLiteral("orvik_helper"), dump.fileName());
    } catch (...) {
        return 1;
    }
    return 0;
}

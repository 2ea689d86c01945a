/*
 * Tries a MySQL account over a short-lived connection of its own and turns the outcome into label
 * text.
 */
#include "ui/server/serverconnectiontest.h"

#include "data/mysqldbtoolssevrano.h"
#include "data/sevranodatabasenames.h"
#include "platform/settings/sevranoinfodata.h"

namespace orvik {

bool TestServerConnection(const QString& userName, const QString& password, int port, const QString& server)
{
    // Each call gets a fresh name, ServerDialogTest1, then ServerDialogTest2, so no test meets
    // another's connection.
    static int n = 0;
    const QString connection = QStringLiteral("ServerDialogTest%1").arg(++n);
    bool ok = false;
    {
        TSevranoInfoDatabaseNames names(GetSevranoInfoData());
        tMySQLDBToolsSevrano tools(names, connection, false, port, server, QString(), QString());
        ok = tools.checkConnection(userName, password, port, server);
    }
    // Qt wants no user of a connection left when it is removed, so the block above destroys tools
    // first.
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

QString ConnectionLabelText(bool ok)
{
    return ok ? QStringLiteral("Verbindung OK") : QStringLiteral("Verbindung nicht OK");
}

} // namespace orvik

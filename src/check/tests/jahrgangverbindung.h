#pragma once

#include "platform/db/dbconnection.h"
#include "testnames.h"

#include <QSqlDatabase>

namespace orvik::testing {

// A connection `name` as the test server's root user to the example year
// group 1612 of the tools' installation; not yet open.
inline QSqlDatabase Jahrgang1612Verbindung(const ToolsFixture& tools, const QString& name)
{
    DbServer s;
    s.host = tools.server.host;
    s.port = tools.server.port;
    s.user = tools.server.rootUser;
    s.password = tools.server.rootPassword;
    return DbConnection::add(name, s, tools.names.jahrgangDBName(1612));
}

} // namespace orvik::testing

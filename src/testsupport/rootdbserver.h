#pragma once

#include "platform/db/dbconnection.h"
#include "testserver.h"

namespace orvik::testing {

// The test server's root account as connection data (for test programs that
// link the database platform library).
inline DbServer rootDbServer(const TestServer& server = TestServer::fromEnvironment())
{
    DbServer s;
    s.host = server.host;
    s.port = server.port;
    s.user = server.rootUser;
    s.password = server.rootPassword;
    return s;
}

} // namespace orvik::testing

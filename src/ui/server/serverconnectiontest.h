#pragma once

#include <QString>

namespace orvik {

// Whether an account can connect to the server (on "information_schema").
bool TestServerConnection(const QString& userName, const QString& password, int port, const QString& server);

// "Verbindung OK" / "Verbindung nicht OK".
QString ConnectionLabelText(bool ok);

} // namespace orvik

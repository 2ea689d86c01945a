#pragma once

#include <QSqlDatabase>
#include <QString>

namespace orvik::testing {

// scripts/test.sh always starts the private server, so a database test that
// finds none is misconfigured and fails with this text (it never skips)
inline constexpr const char* kNoTestServer =
    "no test database server: run the tests through scripts/test.sh or start one with "
    "scripts/mariadb.sh and export the ORVIK_DB_* variables it prints";

// Connection data of the private test server, from the environment that
// scripts/mariadb.sh prints (ORVIK_DB_HOST, _PORT, _SOCKET, _ROOT_USER,
// _ROOT_PASSWORD).
struct TestServer {
    QString host;
    int port = 0;
    QString socket;
    QString rootUser;
    QString rootPassword;

    bool isConfigured() const { return port > 0 || !socket.isEmpty(); }
    static TestServer fromEnvironment();

    // A new root connection over TCP (database may be empty).
    QSqlDatabase connectRoot(const QString& connectionName, const QString& database = {}) const;
};

// A database of its own for one test: created on construction, dropped on
// destruction, with a unique name.
class ScratchDatabase {
public:
    explicit ScratchDatabase(const QString& prefix = QStringLiteral("orviktest"));
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const QString& name() const { return m_name; }
    const QString& connectionName() const { return m_connection; }
    QSqlDatabase db() const;
    const TestServer& server() const { return m_server; }

private:
    TestServer m_server;
    QString m_name;
    QString m_connection;
};

} // namespace orvik::testing

// First statement of a database test or fixture: a fatal failure without the
// private test server.
#define ORVIK_REQUIRE_TEST_SERVER(server)                                                                          \
    if (!(server).isConfigured())                                                                                  \
    GTEST_FAIL() << ::orvik::testing::kNoTestServer

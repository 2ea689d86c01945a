/*
 * Connects to the test server described by environment variables and gives a test a database of
 * its own. A scratch database is created through a short-lived admin connection, then used through
 * a second connection registered under a name made from its own. That registered connection is the
 * shared state: db() looks it up and the destructor drops the database through it.
 */
#include "testsupport/testserver.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <stdexcept>

namespace orvik::testing {

TestServer TestServer::fromEnvironment()
{
    TestServer s;
    s.host = qEnvironmentVariable("ORVIK_DB_HOST", QStringLiteral("127.0.0.1"));
    s.port = qEnvironmentVariableIntValue("ORVIK_DB_PORT");
    s.socket = qEnvironmentVariable("ORVIK_DB_SOCKET");
    s.rootUser = qEnvironmentVariable("ORVIK_DB_ROOT_USER", QStringLiteral("root"));
    s.rootPassword = qEnvironmentVariable("ORVIK_DB_ROOT_PASSWORD");
    return s;
}

QSqlDatabase TestServer::connectRoot(const QString& connectionName, const QString& database) const
{
    // Checked first, so an unconfigured server gives the known message instead of a driver error.
    if (!isConfigured())
        throw std::runtime_error(kNoTestServer);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMARIADB"), connectionName);
    db.setHostName(host);
    db.setPort(port);
    db.setUserName(rootUser);
    db.setPassword(rootPassword);
    if (!database.isEmpty())
        db.setDatabaseName(database);
    if (!db.open())
        throw std::runtime_error(("cannot connect to the test server: " + db.lastError().text()).toStdString());
    return db;
}

namespace {
QAtomicInt g_counter;
}

ScratchDatabase::ScratchDatabase(const QString& prefix)
    : m_server(TestServer::fromEnvironment())
{
    // Relaxed order is enough: the number only has to differ between calls, and no other data
    // depends on it.
    const int n = g_counter.fetchAndAddRelaxed(1);
    m_name = QStringLiteral("%1_%2_%3")
                 .arg(prefix)
                 .arg(QCoreApplication::applicationPid())
                 .arg(n);
    m_connection = QStringLiteral("scratch_") + m_name;
    {
        // No database is selected, since the new one does not exist yet. The inner block ends the
        // handle and the query before removeDatabase, which Qt requires to be called with neither
        // in use.
        QSqlDatabase admin = m_server.connectRoot(m_connection + QStringLiteral("_admin"));
        QSqlQuery q(admin);
        if (!q.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(m_name)))
            throw std::runtime_error(q.lastError().text().toStdString());
        admin.close();
    }
    QSqlDatabase::removeDatabase(m_connection + QStringLiteral("_admin"));
    // The returned handle can be dropped, because Qt keeps the open connection under its name.
    m_server.connectRoot(m_connection, m_name);
}

ScratchDatabase::~ScratchDatabase()
{
    {
        // Passing false keeps Qt from opening a closed connection just to look at it.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_name));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase ScratchDatabase::db() const
{
    return QSqlDatabase::database(m_connection);
}

} // namespace orvik::testing

/*
 * Gives each test its own database and a model that starts from a known state. SetUp registers the
 * visitors, runs the schema and seed scripts, creates two accounts and points the model at the
 * writable one, with fresh options and flushed data. The model's singletons outlive a single test,
 * so TearDown detaches them before it closes the connections and drops accounts and database. The
 * helpers for SQL use the scratch connection and not the model's, so they also work while the
 * model is limited to reading.
 */
#include "kolvisfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/config.h"
#include "datamodel/oidgenerator.h"
#include "datamodel/persistencemanager.h"
#include "datamodel/registervisitors.h"
#include "platform/dataset/sqltext.h"
#include "platform/db/dbconnection.h"
#include "platform/log/logger.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace orvik::test {

void EnsureVisitorsRegistered()
{
    // A local static is initialised once per process, so later fixtures do not register the
    // visitors again.
    static const bool once = [] {
        RegisterVisitors();
        return true;
    }();
    (void)once;
}

namespace {

// Stops at the first statement that fails. The function returns void because the ASSERT macros
// leave it with a plain return.
void runScript(QSqlDatabase db, const QString& resource)
{
    QFile f(resource);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << resource.toStdString();
    for (const SqlText::Statement& st : SqlText::splitStatements(QString::fromUtf8(f.readAll()))) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(st.text)) << q.lastError().text().toStdString() << " in " << st.text.toStdString();
    }
}

} // namespace

void KolvisFixture::SetUp()
{
    EnsureVisitorsRegistered();
    scratch = std::make_unique<testing::ScratchDatabase>(QStringLiteral("kolvis"));
    runScript(scratch->db(), QStringLiteral(":/datamodel_tests/kolvis_schema.sql"));
    runScript(scratch->db(), QStringLiteral(":/datamodel_tests/kolvis_seed.sql"));

    const testing::TestServer& s = scratch->server();
    // The last 20 characters of the database name, with w or r in front, name both the server
    // account and the Qt connection. Tests on different scratch databases thus stay apart, and the
    // names stay short enough for a server account.
    const QString stem = scratch->name().right(20);
    const auto account = [&](const QString& user, const QString& privileges) {
        // The server tells accounts apart by host as well, and a local client may appear under
        // either name, so each user is created for both.
        for (const char* host : {"localhost", "127.0.0.1"}) {
            exec(QStringLiteral("CREATE USER '%1'@'%2' IDENTIFIED BY 'pw-%1'").arg(user, QLatin1String(host)));
            exec(QStringLiteral("GRANT %1 ON `%2`.* TO '%3'@'%4'").arg(privileges, scratch->name(), user, QLatin1String(host)));
            m_accounts << QStringLiteral("'%1'@'%2'").arg(user, QLatin1String(host));
        }
        DbServer server;
        server.host = s.host;
        server.port = s.port;
        server.user = user;
        server.password = QStringLiteral("pw-") + user;
        QSqlDatabase db = DbConnection::add(user, server, scratch->name());
        QString error;
        EXPECT_TRUE(DbConnection::open(db, &error)) << error.toStdString();
    };
    writeConnection = QStringLiteral("w") + stem;
    readConnection = QStringLiteral("r") + stem;
    account(writeConnection, QStringLiteral("ALL PRIVILEGES"));
    account(readConnection, QStringLiteral("SELECT, SHOW VIEW"));

    // The connection and the options must be in place before the model is used. Resetting the id
    // generator and flushing drop what an earlier test has left in the shared objects.
    TPersistenceManager::Instance().SetConnectionName(writeConnection);
    TOIDGenerator::Instance().Reset();
    options = std::make_unique<TOptions>(npSevrano);
    ApplicationData().SetOptions(options.get());
    ApplicationData().Flush(true);
    FreeConfigs();
}

void KolvisFixture::TearDown()
{
    FreeConfigs();
    ApplicationData().Flush(true);
    // The application data holds a plain pointer to the options, which are destroyed with the
    // fixture, so it is cleared here.
    ApplicationData().SetOptions(nullptr);
    TPersistenceManager::Instance().SetConnectionName(QString());
    TOIDGenerator::Instance().Reset();
    for (const QString& c : {writeConnection, readConnection}) {
        // The handle is a temporary that is gone at the end of the statement, since Qt warns when
        // a connection is removed while still in use. The argument false keeps Qt from opening the
        // connection again.
        QSqlDatabase::database(c, false).close();
        QSqlDatabase::removeDatabase(c);
    }
    // Accounts live on the server and not in the database, so they are dropped one by one. This
    // needs the scratch connection and must come before the reset.
    for (const QString& a : std::as_const(m_accounts))
        exec(QStringLiteral("DROP USER IF EXISTS %1").arg(a));
    scratch.reset();
}

void KolvisFixture::useReadOnlyAccount()
{
    TPersistenceManager::Instance().SetConnectionName(readConnection);
    // The generator is reset so that it carries no state over from the writable connection.
    TOIDGenerator::Instance().Reset();
}

void KolvisFixture::exec(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(scratch->db());
    // Without values the statement is run directly and not prepared. The account statements in
    // SetUp and TearDown take this way.
    if (binds.isEmpty()) {
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
        return;
    }
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    for (const QVariant& b : binds)
        q.addBindValue(b);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
}

QVariant KolvisFixture::scalar(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(scratch->db());
    q.prepare(sql);
    for (const QVariant& b : binds)
        q.addBindValue(b);
    // A query without a row is a test failure, as is an error, while a row holding NULL returns a
    // null variant. ADD_FAILURE is used because ASSERT does not work in a function that returns a
    // value.
    if (!q.exec() || !q.next()) {
        ADD_FAILURE() << q.lastError().text().toStdString() << " in " << sql.toStdString();
        return {};
    }
    return q.value(0);
}

// Just stores the login in the options. The sign-in itself happens when a test calls
// ConnectBenutzer.
void KolvisFixture::anmelden(const QString& name, const QString& passwort)
{
    options->SetUserName(name);
    options->SetUserPassword(passwort);
}

QString ModellLogInDatei(const QString& ordner)
{
    const QString logFile = ordner + QStringLiteral("/orvik.log");
    QFile props(ordner + QStringLiteral("/log4d.props"));
    if (!props.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Die Log-Einstellungen lassen sich nicht schreiben."));
    // The root logger is off, so the file receives the entries of ObjectModel alone. The pattern
    // writes the message and a line end, without time or level, so tests can compare whole lines.
    props.write(("log4d.rootLogger=OFF\nlog4cplus.logger.ObjectModel=DEBUG, A\nlog4d.appender.A=log4cplus::FileAppender\n"
                 "log4d.appender.A.File=" + logFile + "\nlog4d.appender.A.layout=log4cplus::PatternLayout\n"
                 "log4d.appender.A.layout.ConversionPattern=%m%n\n").toUtf8());
    // Closing writes the buffered settings to disk before the logger reads the file.
    props.close();
    configureLoggingFromFile(props.fileName());
    return logFile;
}

} // namespace orvik::test

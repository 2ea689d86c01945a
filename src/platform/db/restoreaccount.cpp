/*
 * Creates a short-lived database account for one restore and removes what interrupted restores
 * left behind. The constructor and removeStale() both open an administrator connection, take the
 * named lock of the prefix and only then drop old accounts, since without the lock they could drop
 * the account of a running restore. The lock belongs to the server session, so the constructor
 * keeps its connection open for the life of the object, and the destructor uses that same
 * connection to drop the account.
 */
#include "platform/db/restoreaccount.h"

#include "platform/db/dberror.h"
#include "platform/db/dbnames.h"

#include <QAtomicInt>
#include <utility>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

namespace orvik {

namespace {

// Numbers the connections (orvik_restore_0, orvik_restore_1 and so on), because Qt replaces an
// existing connection when another is added under the same name.
QAtomicInt g_counter;

QString restoreServerMessage(const QSqlError& e)
{
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

QString randomText(int length)
{
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString s;
    // The 1 subtracted from sizeof keeps the terminating null character out of the draw; bounded()
    // excludes its upper limit.
    for (int i = 0; i < length; ++i)
        s += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]);
    return s;
}

// A database name as a grant pattern that matches only itself.
QString exactPattern(const QString& database)
{
    QString p = database;
    // An unescaped underscore in a GRANT database name stands for any one character: rights on
    // ab_1 would also cover abx1.
    p.replace(u'_', QLatin1String("\\_"));
    return DbNames::quoteIdentifier(p);
}

// Runs one statement on the connection; throws EDBError.
QSqlQuery run(QSqlDatabase db, const QString& statement, const QVariantList& values = {})
{
    QSqlQuery q(db);
    // Statements without values are executed directly; otherwise the values are bound in list
    // order, one for each question mark.
    bool ok = values.isEmpty() ? q.exec(statement) : q.prepare(statement);
    if (ok && !values.isEmpty()) {
        for (const QVariant& v : values)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok)
        throw EDBError(restoreServerMessage(q.lastError()), q.lastError().nativeErrorCode());
    return q;
}

QString quoted(QSqlDatabase db, const QString& value)
{
    // Lets the driver quote and escape the text as a string literal, for places such as account
    // names where no placeholder can be bound.
    QSqlField f(QStringLiteral("v"), QMetaType(QMetaType::QString));
    f.setValue(value);
    return db.driver()->formatValue(f);
}

// Takes the named lock; false when another session holds it.
bool takeLock(QSqlDatabase db, const QString& name, int seconds)
{
    QSqlQuery q = run(db, QStringLiteral("SELECT GET_LOCK(?, ?)"), {name, seconds});
    // GET_LOCK gives 1 on success, 0 after the waiting time and NULL on an error; NULL converts to
    // 0 and so also counts as not taken.
    return q.next() && q.value(0).toInt() == 1;
}

// Drops the accounts of the name prefix with rights on databases of the prefix.
QStringList dropStaleAccounts(QSqlDatabase db, const QString& prefix)
{
    // The underscores of the name prefix are escaped because LIKE would otherwise accept any
    // character in their place.
    QSqlQuery q = run(db, QStringLiteral("SELECT DISTINCT User, Host, Db FROM mysql.db WHERE User LIKE ?"),
                      {QString(RestoreAccount::namePrefix()).replace(u'_', QLatin1String("\\_")) + u'%'});
    QStringList dropped;
    while (q.next()) {
        const QString user = q.value(0).toString();
        const QString host = q.value(1).toString();
        // the prefix's own databases only, not those of a longer prefix
        const QString granted = QString(q.value(2).toString()).replace(QLatin1String("\\_"), QLatin1String("_"));
        // Grants are stored with escaped underscores, hence the unescaping before this test. With
        // prefix abc, a grant on abc_2024 passes and one on abcd_2024 is left alone.
        if (granted != prefix && !granted.startsWith(prefix + u'_'))
            continue;
        // An account with rights on two matching databases appears in two rows; IF EXISTS lets the
        // second DROP pass.
        run(db, QStringLiteral("DROP USER IF EXISTS %1@%2").arg(quoted(db, user), quoted(db, host)));
        dropped.append(QStringLiteral("Konto %1@%2").arg(user, host));
    }
    return dropped;
}

// Owns an open administrator connection until release() hands its name on. If an exception comes
// first, the destructor closes the session, and the server frees the named lock with it.
class AdminConnection {
public:
    explicit AdminConnection(const DbServer& admin)
        : m_name(QStringLiteral("orvik_restore_%1").arg(g_counter.fetchAndAddRelaxed(1)))
    {
        QSqlDatabase db = DbConnection::add(m_name, admin, QStringLiteral("information_schema"));
        QString error;
        if (!DbConnection::open(db, &error))
            throw EDBError(QStringLiteral("Keine Verbindung zum Datenbankserver: %1").arg(error));
    }
    ~AdminConnection()
    {
        if (m_name.isEmpty())
            return; // handed on
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    QString release() { return std::exchange(m_name, QString()); }

private:
    QString m_name;
};

} // namespace

QString RestoreAccount::namePrefix()
{
    return QStringLiteral("orvik_rst_");
}

QString RestoreAccount::lockName(const QString& prefix)
{
    // The hash gives every prefix a lock name of the same length, 14 characters plus 32 hex
    // digits.
    return QStringLiteral("orvik_restore_")
        + QString::fromLatin1(QCryptographicHash::hash(prefix.toUtf8(), QCryptographicHash::Md5).toHex());
}

RestoreAccount::RestoreAccount(const DbServer& admin, const QString& prefix, const QString& database)
{
    DbNames::checkDatabaseName(database);
    AdminConnection connection(admin);
    QSqlDatabase db = connection.db();
    // Waits up to 30 seconds for another restore of the same prefix to finish, whereas
    // removeStale() does not wait at all.
    if (!takeLock(db, lockName(prefix), 30))
        throw EDBError(QStringLiteral("Eine andere Wiederherstellung dieser Installation läuft gerade. "
                                      "Bitte versuchen Sie es später noch einmal."));
    try {
        dropStaleAccounts(db, prefix);
    } catch (const EDBError&) {
        // an account without the right to read the grant tables leaves them
    }
    try {
        // USER() yields the account as the client connected, so admin@localhost gives localhost.
        // The new account is bound to that host, as its login is expected to come from the same
        // place.
        QSqlQuery host = run(db, QStringLiteral("SELECT SUBSTRING_INDEX(USER(), '@', -1)"));
        m_host = host.next() ? host.value(0).toString() : QStringLiteral("localhost");
        m_login = admin;
        m_login.user = namePrefix() + randomText(16).toLower();
        m_login.password = randomText(32);
        // GRANT with IDENTIFIED BY creates the missing account and gives it its rights in one
        // statement. The four texts go into one arg() call, so a percent sign inside one of them
        // is not taken for a placeholder.
        run(db, QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO %2@%3 IDENTIFIED BY %4")
                    .arg(exactPattern(database), quoted(db, m_login.user), quoted(db, m_host),
                         quoted(db, m_login.password)));
    } catch (const Exception& e) {
        throw EDBError(QStringLiteral("Das Datenbankkonto für die Wiederherstellung kann nicht angelegt werden: %1")
                           .arg(e.message()));
    }
    // Has to stay the last step: from here on the destructor of this object closes the connection,
    // and that destructor runs only if the constructor completes.
    m_connectionName = connection.release();
}

RestoreAccount::~RestoreAccount()
{
    {
        // The inner block ends the life of this handle before removeDatabase(), which requires
        // that no QSqlDatabase object still uses the connection.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        try {
            run(db, QStringLiteral("DROP USER IF EXISTS %1@%2").arg(quoted(db, m_login.user), quoted(db, m_host)));
        } catch (...) {
            // left for the clean-up at the next start
        }
        db.close(); // ends the lock too
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QStringList RestoreAccount::removeStale(const DbServer& admin, const QString& prefix)
{
    // The prefix decides which databases are dropped below, so it is checked before anything else
    // happens.
    DbNames::checkPrefix(prefix);
    AdminConnection connection(admin);
    QSqlDatabase db = connection.db();
    if (!takeLock(db, lockName(prefix), 0))
        return {};
    QStringList removed;
    try {
        removed = dropStaleAccounts(db, prefix);
    } catch (const EDBError&) {
        // an account without the right to read the grant tables leaves them
    }
    QSqlQuery names = run(db, QStringLiteral("SHOW DATABASES"));
    QStringList stale;
    while (names.next()) {
        const QString name = names.value(0).toString();
        // With prefix abc, abc_2024_rst and abc_2024_alt are collected, while abc_2024 lacks the
        // ending and stays. The names are gathered first and dropped after the listing has been
        // read.
        if (name.startsWith(prefix + u'_') && (name.endsWith(QLatin1String("_rst")) || name.endsWith(QLatin1String("_alt")))
            && DbNames::isValidDatabaseName(name))
            stale.append(name);
    }
    for (const QString& name : stale) {
        run(db, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(DbNames::quoteIdentifier(name)));
        removed.append(QStringLiteral("Datenbank %1").arg(name));
    }
    run(db, QStringLiteral("DO RELEASE_LOCK(?)"), {lockName(prefix)});
    return removed;
}

} // namespace orvik

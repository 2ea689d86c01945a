/*
 * Reads and sets the version stored in a schema, lists its tables and the grants of an account,
 * and ends other connections to the schema. All statements go through GetConnection, which opens
 * the object's own connection at the first need and returns the same one from then on, until the
 * destructor removes it. No schema is selected on opening, so statements name it through
 * quotedSchema. Errors of the dataset layer are turned into EDBError with the server's code, and a
 * failed opening raises EDBError as well.
 */
#include "data/databasemaintenance.h"

#include "platform/dataset/datasetexception.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/db/dbconnection.h"
#include "platform/db/dberror.h"
#include "platform/db/dbnames.h"
#include "platform/settings/options.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>

#include <atomic>

namespace orvik {

namespace {

// Qt keeps connections by name for the whole process, so two objects must not share one. The
// atomic counter gives each attempt a new number, even from several threads.
std::atomic<int> g_maintenanceConnections{0};

EDBError dbError(const DatasetError& e)
{
    return EDBError(e.message(), e.nativeCode());
}

} // namespace

TDatabaseMaintenance::TDatabaseMaintenance()
    : TDatabaseMaintenance(QStringLiteral("localhost"), 3306, QStringLiteral("kolvis"), QStringLiteral("root"), {})
{
}

// Nothing is opened here; wrong details show up only at the first call that needs the server.
TDatabaseMaintenance::TDatabaseMaintenance(const QString& server, int port, const QString& schema,
                                           const QString& userName, const QString& password)
    : FServer(server), FPort(port), FSchema(schema), FUsername(userName), FPassword(password)
{
}

TDatabaseMaintenance::~TDatabaseMaintenance()
{
    if (FConnection.isEmpty())
        return;
    {
        // The handle lives in its own block so that it is gone before removeDatabase. The argument
        // false prevents a lookup from opening the connection again just to close it.
        QSqlDatabase db = QSqlDatabase::database(FConnection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(FConnection);
}

// The caller owns the returned object and has to delete it.
TDatabaseMaintenance* TDatabaseMaintenance::CreateDefault()
{
    const TOptions& o = GetOptions();
    return new TDatabaseMaintenance(o.ServerName(), o.ServerPort(), o.DatabaseName(), o.UserName(), o.UserPassword());
}

QSqlDatabase TDatabaseMaintenance::GetConnection()
{
    if (!FConnection.isEmpty())
        return QSqlDatabase::database(FConnection, false);
    const QString name = QStringLiteral("orvik_maintenance_%1").arg(++g_maintenanceConnections);
    DbServer server;
    server.host = FServer;
    server.port = FPort;
    server.user = FUsername;
    server.password = FPassword;
    QString error;
    {
        QSqlDatabase db = DbConnection::add(name, server);
        if (DbConnection::open(db, &error)) {
            // Remembered only after a successful opening. After a failure the name stays empty,
            // the entry is removed below, and the next call tries again under a new number.
            FConnection = name;
            return db;
        }
    }
    QSqlDatabase::removeDatabase(name);
    throw EDBError(error);
}

QString TDatabaseMaintenance::quotedSchema() const
{
    // A schema name cannot be bound as a parameter, so it has to go into the statement text as a
    // quoted identifier.
    return DbNames::quoteIdentifier(FSchema);
}

int TDatabaseMaintenance::GetConnectionId()
{
    try {
        SqlDataset q(GetConnection(), QStringLiteral("SELECT CONNECTION_ID()"));
        q.open();
        // Returns -1 when the server sends no row.
        return q.isEmpty() ? -1 : q.field(0).value().toInt();
    } catch (const DatasetError& e) {
        throw dbError(e);
    }
}

void TDatabaseMaintenance::GetDBVersion(int& major, int& minor)
{
    SqlDataset q(GetConnection(), QStringLiteral("SELECT * FROM ") + quotedSchema() + QStringLiteral(".`info`"));
    try {
        q.open();
    } catch (const DatasetError& e) {
        throw dbError(e);
    }
    // An empty table is an error, not version 0.0; the two arguments then keep the values they
    // had.
    if (q.isEmpty())
        throw EDBError(QStringLiteral("Datenbankversion kann nicht bestimmt werden."));
    q.first();
    major = q.fieldByName(QStringLiteral("DBVersionMajor")).value().toInt();
    minor = q.fieldByName(QStringLiteral("DBVersionMinor")).value().toInt();
}

void TDatabaseMaintenance::SetDBVersion(int major, int minor)
{
    QSqlDatabase db = GetConnection();
    try {
        Transaction t(db);
        // The statement has no WHERE, so it sets each row of the table. With an empty table it
        // changes nothing and raises nothing. Only the versions are bound as parameters.
        SqlDataset q(db, QStringLiteral("UPDATE ") + quotedSchema()
                             + QStringLiteral(".`info` SET DBVersionMajor=:DBVersionMajor, DBVersionMinor=:DBVersionMinor"));
        q.setParam(QStringLiteral("DBVersionMajor"), major);
        q.setParam(QStringLiteral("DBVersionMinor"), minor);
        q.execSql();
        t.commit();
    } catch (const DatasetError& e) {
        throw dbError(e);
    }
}

void TDatabaseMaintenance::firstColumn(const QString& sql, QStringList& list)
{
    // Emptied before the query, so that a failed opening does not leave the caller with old
    // entries.
    list.clear();
    try {
        SqlDataset q(GetConnection(), sql);
        q.open();
        for (q.first(); !q.eof(); q.next())
            list << q.field(0).value().toString();
    } catch (const DatasetError& e) {
        throw dbError(e);
    }
}

void TDatabaseMaintenance::GetTableNames(QStringList& list)
{
    firstColumn(QStringLiteral("SHOW TABLES FROM ") + quotedSchema(), list);
}

QString TDatabaseMaintenance::quotedAccount(const QString& account)
{
    // Matches the form 'user'@'host', in which a quote inside a part is doubled. 'o''hara'@'%' is
    // taken apart into o'hara and %, and the quotes are added again below. Text with a backslash
    // does not match and is split at the @ instead.
    static const QRegularExpression quoted(QStringLiteral("^'((?:[^'\\\\]|'')*)'@'((?:[^'\\\\]|'')*)'$"));
    QString user = account.trimmed(), host;
    if (const QRegularExpressionMatch m = quoted.match(user); m.hasMatch()) {
        user = m.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
        host = m.captured(2).replace(QStringLiteral("''"), QStringLiteral("'"));
    } else if (const qsizetype at = user.lastIndexOf(u'@'); at >= 0) {
        // Splits at the last @, because a user name may contain one itself: a@b@host gives user
        // a@b and host host. Without an @ the whole text is the user.
        host = user.mid(at + 1);
        user = user.left(at);
    }
    const QSqlDatabase db = GetConnection();
    const auto literal = [&db](const QString& v) {
        QSqlField f(QString{}, QMetaType(QMetaType::QString));
        f.setValue(v);
        // The driver of the open connection does the quoting and escaping, as the account becomes
        // part of the statement text.
        return db.driver()->formatValue(f);
    };
    QString out = literal(user);
    // Without a host only the user is written, which the server reads as host '%'.
    if (!host.isEmpty())
        out += u'@' + literal(host);
    return out;
}

void TDatabaseMaintenance::GetGrants(QStringList& list, const QString& account)
{
    // Cleared here already because quotedAccount may raise while connecting, before firstColumn
    // gets to empty the list.
    list.clear();
    firstColumn(QStringLiteral("SHOW GRANTS FOR ") + quotedAccount(account), list);
}

void TDatabaseMaintenance::KillAllExceptOfId(int connectionId)
{
    // The own connection is spared as well, since ending it would break off the loop that sends
    // the remaining statements.
    const int own = GetConnectionId();
    try {
        SqlDataset list(GetConnection(), QStringLiteral("SHOW FULL PROCESSLIST"));
        list.open();
        QList<qint64> ids;
        for (list.first(); !list.eof(); list.next()) {
            const QString db = list.fieldByName(QStringLiteral("db")).value().toString();
            const qint64 id = list.fieldByName(QStringLiteral("Id")).value().toLongLong();
            // Compares the schema without regard to case. Connections that have no schema selected
            // report NULL, which becomes an empty text and does not match a named schema.
            if (db.compare(FSchema, Qt::CaseInsensitive) == 0 && id != connectionId && id != own)
                ids << id;
        }
        // The ids are collected first, so reading the process list is finished before the first
        // connection is ended.
        for (const qint64 id : ids) {
            // the number comes from the server and goes in as a number
            SqlDataset kill(GetConnection(), QStringLiteral("KILL CONNECTION %1").arg(id));
            try {
                kill.execSql();
            } catch (const DatasetError& e) {
                // A connection that has closed by itself in the meantime counts as done. Any other
                // error stops the loop, leaves the remaining connections alive and reaches the
                // caller as EDBError.
                if (e.nativeCode() != QStringLiteral("1094")) // ended meanwhile (unknown thread id)
                    throw;
            }
        }
    } catch (const DatasetError& e) {
        throw dbError(e);
    }
}

} // namespace orvik

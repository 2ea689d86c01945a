/*
 * Keeps a finished test database on the server as a template and makes copies of it with plain
 * SQL. DatabaseTemplate::copyTo first calls ensure, which builds the template under a server-wide
 * lock unless its completion comment is found, then runs copyDatabaseBySql and moves the time
 * stamps forward to the present. That comment is written last, so a build that broke off is never
 * taken for a finished one. databaseFingerprint turns structure and contents into a list of
 * strings that can be compared between databases. Failing statements mostly surface as
 * std::runtime_error; cleanup code ignores them.
 */
#include "testsupport/datenbankvorlage.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <stdexcept>
#include <utility>

namespace orvik::testing {

namespace {

// a finished template carries this database comment, then the time its
// build began
const QLatin1String kFertig("orvik test template complete, built ");

// Doubles backticks inside the name, so a`b becomes `a``b` and stays one identifier.
QString quoted(const QString& name)
{
    QString n = name;
    return QLatin1Char('`') + n.replace(QLatin1Char('`'), QLatin1String("``")) + QLatin1Char('`');
}

// Backslashes are escaped first; the other way round, the backslash put before a quote would
// itself be doubled and the quote would end the string.
QString literal(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// Throws with the server's message and the first 300 characters of the statement. The returned
// query stands before its first row, so callers must call next() before reading.
QSqlQuery run(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw std::runtime_error(("database copy: " + q.lastError().text() + " in: " + sql.left(300)).toStdString());
    return q;
}

// Reads the first column only. NULL arrives as an empty string, and callers that take value(0)
// also get an empty string when there is no row.
QStringList column(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q = run(db, sql);
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// one row of a SHOW statement, by column name
QSqlRecord showRow(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q = run(db, sql);
    if (!q.next())
        throw std::runtime_error(("database copy: no result of " + sql).toStdString());
    return q.record();
}

QStringList baseTables(const QSqlDatabase& db, const QString& schema)
{
    // information_schema.TABLES lists views as well, so the type filter is needed to keep them
    // out. Sorting by name gives fingerprints a fixed order.
    return column(db, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = %1 "
                                     "AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME")
                          .arg(literal(schema)));
}

QStringList views(const QSqlDatabase& db, const QString& schema)
{
    return column(db, QStringLiteral("SELECT TABLE_NAME FROM information_schema.VIEWS WHERE TABLE_SCHEMA = %1 "
                                     "ORDER BY TABLE_NAME")
                          .arg(literal(schema)));
}

// "PROCEDURE name" / "FUNCTION name"
QList<std::pair<QString, QString>> routines(const QSqlDatabase& db, const QString& schema)
{
    QSqlQuery q = run(db, QStringLiteral("SELECT ROUTINE_TYPE, ROUTINE_NAME FROM information_schema.ROUTINES "
                                         "WHERE ROUTINE_SCHEMA = %1 ORDER BY ROUTINE_TYPE, ROUTINE_NAME")
                              .arg(literal(schema)));
    QList<std::pair<QString, QString>> result;
    while (q.next())
        result.append({q.value(0).toString(), q.value(1).toString()});
    return result;
}

// in firing order per table, as they must be created again
QStringList triggers(const QSqlDatabase& db, const QString& schema)
{
    return column(db, QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = %1 "
                                     "ORDER BY EVENT_OBJECT_TABLE, EVENT_MANIPULATION, ACTION_TIMING, ACTION_ORDER")
                          .arg(literal(schema)));
}

// the columns a row can be written to (generated ones are computed again)
QStringList writableColumns(const QSqlDatabase& db, const QString& schema, const QString& table)
{
    return column(db, QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = %1 "
                                     "AND TABLE_NAME = %2 AND IS_GENERATED = 'NEVER' ORDER BY ORDINAL_POSITION")
                          .arg(literal(schema), literal(table)));
}

// a view's text names its tables with their database
QString relocated(QString text, const QString& from, const QString& to)
{
    // Matching the closing backtick and the dot limits the change to qualified names: from `a` to
    // `b`, `a`.`t` becomes `b`.`t`, while a column `a` with no dot after it is left alone.
    return text.replace(quoted(from) + QLatin1Char('.'), quoted(to) + QLatin1Char('.'));
}

// The server stores the sql_mode in force at creation with each routine and trigger, so the
// original's mode has to be set before the statement runs. It stays set afterwards, until the next
// call or until SessionSettings restores the old one.
void withSqlMode(const QSqlDatabase& db, const QString& mode, const QString& statement)
{
    run(db, QStringLiteral("SET SESSION sql_mode = %1").arg(literal(mode)));
    run(db, statement);
}

std::pair<QString, QString> charsetOf(const QSqlDatabase& db, const QString& schema)
{
    QSqlQuery q = run(db, QStringLiteral("SELECT DEFAULT_CHARACTER_SET_NAME, DEFAULT_COLLATION_NAME FROM "
                                         "information_schema.SCHEMATA WHERE SCHEMA_NAME = %1")
                              .arg(literal(schema)));
    if (!q.next())
        throw std::runtime_error(("database copy: no database " + schema).toStdString());
    return {q.value(0).toString(), q.value(1).toString()};
}

// the session settings the copy changes, restored when it ends
class SessionSettings {
public:
    // Must be constructed before the first SET or USE, since it records whatever is in force at
    // that moment. DATABASE() is NULL when none is selected, which leaves m_database empty.
    explicit SessionSettings(const QSqlDatabase& db)
        : m_db(db)
    {
        QSqlQuery q = run(db, QStringLiteral("SELECT @@SESSION.sql_mode, @@SESSION.foreign_key_checks, "
                                             "@@SESSION.unique_checks, DATABASE()"));
        q.next();
        m_mode = q.value(0).toString();
        m_foreignKeys = q.value(1).toString();
        m_unique = q.value(2).toString();
        m_database = q.value(3).toString();
    }
    // Uses exec directly instead of run, because run throws and this may execute while another
    // exception is unwinding the stack.
    ~SessionSettings()
    {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("SET SESSION sql_mode = %1, foreign_key_checks = %2, unique_checks = %3")
                   .arg(literal(m_mode), m_foreignKeys, m_unique));
        if (!m_database.isEmpty())
            q.exec(QStringLiteral("USE %1").arg(quoted(m_database)));
    }

private:
    QSqlDatabase m_db;
    QString m_mode, m_foreignKeys, m_unique, m_database;
};

} // namespace

// The target must not exist yet, as CREATE DATABASE fails on an existing one. The order is tables
// with rows, views, routines, triggers. An error midway throws and leaves in place what was
// created so far.
void copyDatabaseBySql(const QSqlDatabase& root, const QString& from, const QString& to)
{
    // Checked before anything is created, so a source with events is refused without leaving a
    // target behind.
    const QString events = column(root, QStringLiteral("SELECT COUNT(*) FROM information_schema.EVENTS WHERE "
                                                       "EVENT_SCHEMA = %1")
                                            .arg(literal(from)))
                               .value(0);
    if (events != QLatin1String("0"))
        throw std::runtime_error(("database copy: events are not copied, " + from + " has some").toStdString());
    const auto [charset, collation] = charsetOf(root, from);
    SessionSettings keep(root);
    run(root, QStringLiteral("CREATE DATABASE %1 CHARACTER SET %2 COLLATE %3").arg(quoted(to), charset, collation));
    // SHOW CREATE TABLE gives the table name without its database, so the current database decides
    // where the new table lands.
    run(root, QStringLiteral("USE %1").arg(quoted(to)));
    // rows go in as they are: keys unchecked, zeros kept in AUTO_INCREMENT columns
    run(root, QStringLiteral("SET SESSION foreign_key_checks = 0, unique_checks = 0, "
                             "sql_mode = 'NO_AUTO_VALUE_ON_ZERO,NO_ENGINE_SUBSTITUTION'"));
    // Name order may put a table before the one its foreign key refers to; that works only because
    // foreign_key_checks is off.
    for (const QString& table : baseTables(root, from)) {
        const QSqlRecord def = showRow(root, QStringLiteral("SHOW CREATE TABLE %1.%2").arg(quoted(from), quoted(table)));
        run(root, def.value(1).toString());
        QStringList cols;
        for (const QString& c : writableColumns(root, from, table))
            cols << quoted(c);
        const QString list = cols.join(QLatin1String(", "));
        // The unqualified name is the new table in the current database, the qualified one its
        // source. Naming the columns on both sides keeps generated ones out, which the server
        // would refuse to have written.
        run(root, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3.%1").arg(quoted(table), list, quoted(from)));
    }
    // a view may read another view: create in rounds until none is left
    QStringList pending = views(root, from);
    while (!pending.isEmpty()) {
        QStringList failed;
        QString lastError;
        for (const QString& view : pending) {
            const QSqlRecord def = showRow(root, QStringLiteral("SHOW CREATE VIEW %1.%2").arg(quoted(from), quoted(view)));
            // Does not use run, because a failure is expected here while a view that this one
            // reads is still to come. If view a reads view b, a fails in the first round, b
            // succeeds, and a follows in the second.
            QSqlQuery q(root);
            if (!q.exec(relocated(def.value(QStringLiteral("Create View")).toString(), from, to))) {
                failed << view;
                lastError = q.lastError().text();
            }
        }
        // A round that created nothing would repeat forever, so it ends the copy with the last
        // server error.
        if (failed.size() == pending.size())
            throw std::runtime_error(("database copy: views not created: " + failed.join(", ") + ": " + lastError)
                                         .toStdString());
        pending = failed;
    }
    for (const auto& [type, name] : routines(root, from)) {
        const QSqlRecord def =
            showRow(root, QStringLiteral("SHOW CREATE %1 %2.%3").arg(type, quoted(from), quoted(name)));
        // Builds the column name from the type: PROCEDURE gives "Create Procedure", FUNCTION gives
        // "Create Function".
        const QString text = def.value(QStringLiteral("Create ") + type.left(1) + type.mid(1).toLower()).toString();
        // The server returns NULL instead of the text when the user may not see the routine's
        // body, and that reads as an empty string.
        if (text.isEmpty())
            throw std::runtime_error(("database copy: no text of the routine " + name).toStdString());
        withSqlMode(root, def.value(QStringLiteral("sql_mode")).toString(), text);
    }
    // triggers last, so that copying the rows fired none
    for (const QString& trigger : triggers(root, from)) {
        const QSqlRecord def =
            showRow(root, QStringLiteral("SHOW CREATE TRIGGER %1.%2").arg(quoted(from), quoted(trigger)));
        withSqlMode(root, def.value(QStringLiteral("sql_mode")).toString(),
                    def.value(QStringLiteral("SQL Original Statement")).toString());
    }
}

namespace {

// columns whose values the server stamps with the time of writing
QStringList stampedColumns(const QSqlDatabase& db, const QString& schema, const QString& table)
{
    // The trailing % also accepts forms with parentheses or a precision, such as
    // current_timestamp(3).
    return column(db, QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = %1 "
                                     "AND TABLE_NAME = %2 AND DATA_TYPE IN ('timestamp', 'datetime') AND "
                                     "(COLUMN_DEFAULT LIKE 'current_timestamp%' OR EXTRA LIKE "
                                     "'%on update current_timestamp%') ORDER BY ORDINAL_POSITION")
                          .arg(literal(schema), literal(table)));
}

// order-independent; a stamped column counts only as set or not set
QString rowChecksum(const QSqlDatabase& db, const QString& schema, const QString& table)
{
    // The stamped columns are looked up first because their values differ between a template and
    // its copy, where copyTo has shifted them.
    const QStringList stamped = stampedColumns(db, schema, table);
    QStringList parts;
    for (const QString& c : column(db, QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE "
                                                      "TABLE_SCHEMA = %1 AND TABLE_NAME = %2 ORDER BY ORDINAL_POSITION")
                                           .arg(literal(schema), literal(table))))
        parts << (stamped.contains(c) ? QStringLiteral("%1 IS NULL").arg(quoted(c))
                                      : QStringLiteral("QUOTE(%1)").arg(quoted(c)));
    // Adding up one CRC32 per row makes the row order irrelevant, and equal rows do not cancel out
    // as they would with XOR. SUM over no rows is NULL, so COALESCE makes an empty table "0 rows,
    // sum 0".
    return column(db, QStringLiteral("SELECT CONCAT(COUNT(*), ' rows, sum ', COALESCE(SUM(CRC32(CONCAT_WS(',', %1))), 0)) "
                                     "FROM %2.%3")
                          .arg(parts.join(QLatin1String(", ")), quoted(schema), quoted(table)))
        .value(0);
}

} // namespace

// The entries come in a fixed order: database, tables, views, routines, triggers. Two lists can
// therefore be compared element by element, and a differing entry names the object concerned.
QStringList databaseFingerprint(const QSqlDatabase& root, const QString& database)
{
    QStringList print;
    // Stands in for the database name in view texts, so the same view in two databases yields the
    // same entry.
    const QString placeholder = QStringLiteral("$db");
    // SHOW CREATE VIEW leaves out the name of the current database only
    SessionSettings keep(root);
    run(root, QStringLiteral("USE information_schema"));
    const auto [charset, collation] = charsetOf(root, database);
    print << QStringLiteral("database %1 %2").arg(charset, collation);
    for (const QString& table : baseTables(root, database)) {
        const QSqlRecord def =
            showRow(root, QStringLiteral("SHOW CREATE TABLE %1.%2").arg(quoted(database), quoted(table)));
        print << QStringLiteral("table %1 %2\n%3").arg(table, rowChecksum(root, database, table), def.value(1).toString());
    }
    for (const QString& view : views(root, database)) {
        const QSqlRecord def =
            showRow(root, QStringLiteral("SHOW CREATE VIEW %1.%2").arg(quoted(database), quoted(view)));
        print << QStringLiteral("view %1\n%2").arg(view, relocated(def.value(1).toString(), database, placeholder));
    }
    for (const auto& [type, name] : routines(root, database)) {
        const QSqlRecord def =
            showRow(root, QStringLiteral("SHOW CREATE %1 %2.%3").arg(type, quoted(database), quoted(name)));
        // Read by position, since the name of the text column depends on the type: column 1 is the
        // sql_mode and column 2 the statement for both kinds.
        print << QStringLiteral("%1 %2 %3\n%4").arg(type, name, def.value(1).toString(), def.value(2).toString());
    }
    for (const QString& trigger : triggers(root, database)) {
        const QSqlRecord def =
            showRow(root, QStringLiteral("SHOW CREATE TRIGGER %1.%2").arg(quoted(database), quoted(trigger)));
        print << QStringLiteral("trigger %1 %2\n%3")
                     .arg(trigger, def.value(QStringLiteral("sql_mode")).toString(),
                          def.value(QStringLiteral("SQL Original Statement")).toString());
    }
    return print;
}

namespace {

// Keeps the names of connections open at the same time in this process apart, across threads too.
// Relaxed ordering is enough, as only the uniqueness of the number matters.
QAtomicInt g_connections;

// a root connection of its own, removed again when it goes
class OwnConnection {
public:
    explicit OwnConnection(const TestServer& server)
        : m_name(QStringLiteral("vorlage_%1_%2")
                     .arg(QCoreApplication::applicationPid())
                     .arg(g_connections.fetchAndAddRelaxed(1)))
    {
        m_db = server.connectRoot(m_name);
    }
    ~OwnConnection()
    {
        // Qt wants no QSqlDatabase object left for a connection when it is removed, so the member
        // is reset before removeDatabase.
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    const QSqlDatabase& db() const { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
};

// the time the complete template's build began; empty while there is none
QString builtAt(const QSqlDatabase& db, const QString& name)
{
    const QString comment =
        column(db, QStringLiteral("SELECT SCHEMA_COMMENT FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = %1")
                       .arg(literal(name)))
            .value(0);
    // A missing database and one without the completion mark both give an empty string, so callers
    // need not tell them apart.
    return comment.startsWith(kFertig) ? comment.mid(kFertig.size()) : QString();
}

bool isComplete(const QSqlDatabase& db, const QString& name)
{
    return !builtAt(db, name).isEmpty();
}

// GET_LOCK is held by the connection until released or closed
class ServerLock {
public:
    // Waits up to 900 seconds. GET_LOCK returns 1 on success, 0 on timeout and NULL on error, and
    // anything but 1 throws. The name is cut to 64 characters, MySQL's limit for lock names, so
    // longer names with the same beginning share a lock.
    ServerLock(const QSqlDatabase& db, const QString& name)
        : m_db(db)
        , m_name(literal(name.left(64)))
    {
        if (column(db, QStringLiteral("SELECT GET_LOCK(%1, 900)").arg(m_name)).value(0) != QLatin1String("1"))
            throw std::runtime_error(("database template: lock not obtained: " + name).toStdString());
    }
    ~ServerLock()
    {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(m_name));
    }

private:
    QSqlDatabase m_db;
    QString m_name;
};

} // namespace

// Only stores its arguments; the builder does not run before ensure finds the template missing.
DatabaseTemplate::DatabaseTemplate(const TestServer& server, QString name, Builder build)
    : m_server(server)
    , m_name(std::move(name))
    , m_build(std::move(build))
{
}

// Returns with a complete template or throws. The connection is declared before the lock, so the
// lock is released while its connection is still open.
void DatabaseTemplate::ensure() const
{
    OwnConnection conn(m_server);
    if (isComplete(conn.db(), m_name))
        return;
    ServerLock lock(conn.db(), m_name);
    // Asked again because another process may have finished the template while this one waited for
    // the lock. The check before the lock spares the usual case the waiting.
    if (isComplete(conn.db(), m_name))
        return;
    // earlier templates of the same family (the name up to its last '_') are stale
    const QString family = m_name.left(m_name.lastIndexOf(QLatin1Char('_')) + 1);
    // A name without '_' gives an empty family, whose pattern would be a bare % and match every
    // database on the server. With tpl_main_7 the family is tpl_main_.
    if (!family.isEmpty()) {
        QString pattern = family;
        // An unescaped _ matches any character in LIKE, so tpl_main_ would also catch tplXmain_
        // and drop a foreign database. literal doubles this backslash and the server's string
        // parsing halves it again.
        pattern.replace(QLatin1Char('_'), QLatin1String("\\_"));
        for (const QString& stale :
             column(conn.db(), QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME "
                                              "LIKE %1")
                                   .arg(literal(pattern + QLatin1Char('%')))))
            run(conn.db(), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quoted(stale)));
    }
    // Clears an unfinished database of this very name, which the loop above does not reach when
    // the family is empty.
    run(conn.db(), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quoted(m_name)));
    // Taken before the build starts, so that no row written by the builder carries a stamp older
    // than the recorded time.
    const QString start = column(conn.db(), QStringLiteral("SELECT NOW()")).value(0);
    bool built = false;
    try {
        built = m_build(m_name);
    } catch (...) {
        // A failing DROP is ignored here, so it cannot replace the builder's own exception, which
        // is passed on.
        QSqlQuery q(conn.db());
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quoted(m_name)));
        throw;
    }
    if (!built) {
        run(conn.db(), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quoted(m_name)));
        throw std::runtime_error(("database template not built: " + m_name).toStdString());
    }
    // From this statement on, isComplete accepts the template, so it must remain the last step of
    // the build.
    run(conn.db(), QStringLiteral("ALTER DATABASE %1 COMMENT %2").arg(quoted(m_name), literal(kFertig + start)));
}

void DatabaseTemplate::copyTo(const QString& target) const
{
    // Must come first: it guarantees the source of the copy and the recorded build time that the
    // shift below is computed from.
    ensure();
    OwnConnection conn(m_server);
    copyDatabaseBySql(conn.db(), m_name, target);
    // the server's time stamps as if the copy had been made now
    const QString seconds =
        column(conn.db(), QStringLiteral("SELECT TIMESTAMPDIFF(SECOND, %1, NOW())").arg(literal(builtAt(conn.db(), m_name))))
            .value(0);
    for (const QString& table : baseTables(conn.db(), target)) {
        // all in one statement: setting one would stamp the others with ON UPDATE
        QStringList shifts;
        // Each stamp moves by the template's age, which keeps the distances between them. Built at
        // 10:00:00 and copied at 12:00:00, the shift is 7200 seconds and a stamp of 10:00:00
        // becomes 12:00:00; NULL stays NULL.
        for (const QString& c : stampedColumns(conn.db(), target, table))
            shifts << QStringLiteral("%1 = %1 + INTERVAL %2 SECOND").arg(quoted(c), seconds);
        if (!shifts.isEmpty())
            run(conn.db(), QStringLiteral("UPDATE %1.%2 SET %3").arg(quoted(target), quoted(table),
                                                                      shifts.join(QLatin1String(", "))));
    }
}

} // namespace orvik::testing

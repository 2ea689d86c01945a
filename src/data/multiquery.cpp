/*
 * Opens a statement whose inputs are first computed into temporary tables on the same connection.
 * An opening names the tables, fills one for each non-empty sub-query, puts the names into the
 * macros and then lets the base class open the main statement. Closing runs the other way round:
 * the result is closed first, then the tables are dropped. The number in each table name is drawn
 * at construction, while the connection id is asked for again at every opening.
 */
#include "data/multiquery.h"

#include "platform/dataset/datasetexception.h"
#include "platform/dataset/sqltext.h"
#include "platform/log/logger.h"

#include <QRegularExpression>

#include <atomic>

namespace orvik {

namespace {

// Program-wide, so two objects never draw the same number (no wrap-around).
std::atomic<quint64> g_tableCounter{0};

// The text of a sub-query when it is exactly one query statement; throws
// otherwise, so that nothing but the query runs inside the CREATE.
QString singleQuery(const QString& text, int n)
{
    const QList<SqlText::Statement> parts = SqlText::splitStatements(text);
    const auto refuse = [n](const QString& why) {
        return DatasetError(QStringLiteral("Unterabfrage %1: %2").arg(n).arg(why));
    };
    // The single part is split once more, so text that only falls apart into several statements on
    // a second pass is refused too.
    if (parts.size() != 1 || SqlText::splitStatements(parts.first().text).size() != 1)
        throw refuse(QStringLiteral("nur eine einzelne SELECT-Anweisung ist erlaubt"));
    const QString stmt = parts.first().text;
    // The word boundary rejects words that merely begin like a keyword, such as "SELECTED". An
    // opening parenthesis is let through for bracketed queries.
    static const QRegularExpression head(QStringLiteral("^(\\(|(SELECT|WITH)\\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (!head.match(stmt).hasMatch())
        throw refuse(QStringLiteral("nur eine SELECT-Anweisung ist erlaubt"));
    return stmt;
}

} // namespace

TMultiQuery::TMultiQuery(QObject* parent) : TAbiQuery(parent)
{
    // The first object of a program normally draws 1 to 5 and the next 6 to 10. The other
    // constructor delegates here, so it draws its numbers the same way.
    for (quint64& s : m_suffix)
        s = g_tableCounter.fetch_add(1) + 1;
}

TMultiQuery::TMultiQuery(const QSqlDatabase& db, const QString& sql, QObject* parent)
    : TMultiQuery(parent)
{
    setDatabase(db);
    setSql(sql);
}

TMultiQuery::~TMultiQuery()
{
    // Closing has to happen here, because once the base destructor runs, virtual calls no longer
    // reach this class's doClose and the tables would stay. An exception leaving a destructor ends
    // the program, so it is only logged.
    try {
        close();
    } catch (const std::exception& e) {
        TLogger(QStringLiteral("MultiQuery")).warn(QString::fromUtf8(e.what()));
    }
}

void TMultiQuery::checkIndex(int n)
{
    // Callers turn n into an array index with size_t(n - 1), where n = 0 would become a huge
    // number. The check must therefore come first.
    if (n < 1 || n > SubQueryCount)
        throw DatasetError(QStringLiteral("Unterabfrage %1 gibt es nicht").arg(n));
}

QStringList TMultiQuery::SubSQL(int n) const
{
    checkIndex(n);
    return m_subSql[size_t(n - 1)];
}

void TMultiQuery::setSubSQL(int n, const QStringList& lines)
{
    checkIndex(n);
    m_subSql[size_t(n - 1)] = lines;
}

void TMultiQuery::clearFields()
{
    removeFields([](const Field&) { return true; });
}

QString TMultiQuery::tableSuffix(int n) const
{
    checkIndex(n);
    return QString::number(m_suffix[size_t(n - 1)]);
}

QString TMultiQuery::tmpTableName(int n) const
{
    checkIndex(n);
    return m_names[size_t(n - 1)];
}

QString TMultiQuery::nameOnConnection(int n, qint64 connectionId) const
{
    // Connection 42 and number 7 give "tmpTable42_7". There is no range check here; doOpen calls
    // it with 1 to 5 only.
    return QStringLiteral("tmpTable%1_%2").arg(connectionId).arg(m_suffix[size_t(n - 1)]);
}

void TMultiQuery::doOpen()
{
    const QString main = sql();
    if (SqlText::splitStatements(main).size() > 1)
        throw DatasetError(QStringLiteral("Die Abfrage darf nur eine Anweisung enthalten"));

    SqlDataset id(database(), QStringLiteral("SELECT CONNECTION_ID()"));
    id.open();
    // The id is read at each opening since a reconnect gives the session a new one. All five names
    // are set, even for sub-queries that stay empty.
    const qint64 connectionId = id.isEmpty() ? 0 : id.field(0).value().toLongLong();
    id.close();
    for (int n = 1; n <= SubQueryCount; ++n)
        m_names[size_t(n - 1)] = nameOnConnection(n, connectionId);

    try {
        createTables();
    } catch (...) {
        // a failed opening leaves no table behind (close() would not run)
        try {
            // A failure while cleaning up is only logged, so that the caller receives the error
            // that made the opening fail.
            dropTables();
        } catch (const std::exception& e) {
            TLogger(QStringLiteral("MultiQuery")).warn(QString::fromUtf8(e.what()));
        }
        throw;
    }
    // This has to follow the opening, because the automatically created fields come into being
    // there.
    if (m_declaredOnly)
        for (int i = 0; i < fieldCount(); ++i)
            if (field(i).isAutoCreated())
                field(i).setVisible(false);
}

void TMultiQuery::createTables()
{
    for (int n = 1; n <= SubQueryCount; ++n) {
        const QString text = m_subSql[size_t(n - 1)].join(u'\n');
        if (text.trimmed().isEmpty())
            continue;
        const QString query = singleQuery(text, n);
        const QString table = SqlText::quoteIdentifier(m_names[size_t(n - 1)]);
        // Without the drop, a table left under this name would make CREATE ... IF NOT EXISTS keep
        // the old table and its old rows.
        SqlDataset drop(database(), QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + table);
        drop.execSql();
        SqlDataset create(database(),
                          QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS ") + table + QStringLiteral(" AS (\n")
                              + query + QStringLiteral("\n)"));
        bindConstants(create);
        create.execSql();
    }

    const QStringList macros = macroNames();
    for (int n = 1; n <= SubQueryCount; ++n) {
        const QString macro = QStringLiteral("_Tab%1").arg(n);
        if (macros.contains(macro))
            setMacro(macro, m_names[size_t(n - 1)]);
    }
    TAbiQuery::doOpen();
}

void TMultiQuery::dropTables()
{
    // On a closed connection the server has already discarded the session's temporary tables. An
    // empty first name means that no opening has got as far as naming them, as doOpen sets all
    // five together.
    if (!database().isOpen() || m_names[0].isEmpty())
        return;
    for (const QString& name : m_names) {
        // IF EXISTS covers the sub-queries that were skipped and a creation that stopped halfway.
        SqlDataset drop(database(), QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + SqlText::quoteIdentifier(name));
        drop.execSql();
    }
}

void TMultiQuery::doClose()
{
    TAbiQuery::doClose();
    dropTables();
}

} // namespace orvik

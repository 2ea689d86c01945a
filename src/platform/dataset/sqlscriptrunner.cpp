/*
 * Splits a script into statements and runs them in order on a named connection, expanding macros
 * and binding parameters for each one. A failure goes to onError, whose answer decides whether
 * execute throws or records the error and carries on.
 */
#include "platform/dataset/sqlscriptrunner.h"

#include "platform/dataset/datasetexception.h"

#include <QSqlError>
#include <QSqlQuery>

namespace orvik {

SqlScriptRunner::SqlScriptRunner(const QSqlDatabase& db) : m_connection(db.connectionName()) {}

void SqlScriptRunner::setMacro(const QString& name, const QString& identifier)
{
    if (!identifier.isEmpty())
        SqlText::quoteIdentifier(identifier);
    m_macros.insert(name.toLower(), identifier);
}

void SqlScriptRunner::execute()
{
    m_errors.clear();
    // The lookup does not open the connection; a closed one is refused before any statement runs.
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.isOpen())
        throw DatasetError(QStringLiteral("Keine Verbindung zur Datenbank für das Skript"));
    const QList<SqlText::Statement> list = SqlText::splitStatements(m_text);
    for (int i = 0; i < list.size(); ++i) {
        const SqlText::Expanded e = SqlText::expand(list[i].text, m_macros);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        bool ok;
        if (e.params.isEmpty()) {
            ok = q.exec(e.sql);
        } else {
            ok = q.prepare(e.sql);
            if (ok) {
                for (const QString& p : e.params)
                    q.addBindValue(m_params.value(p.toLower()));
                ok = q.exec();
            }
        }
        if (ok)
            continue;
        const QSqlError err = q.lastError();
        Error error{i, list[i].line, list[i].text, err.databaseText().isEmpty() ? err.text() : err.databaseText(),
                    err.nativeErrorCode()};
        // Without a handler the first error aborts. Statements that ran before it are not rolled
        // back here.
        const ErrorAction action = onError ? onError(error) : Abort;
        if (action == Abort)
            throw DatasetError(QStringLiteral("%1\nAnweisung %2 (Zeile %3): %4")
                                   .arg(error.message)
                                   .arg(i + 1)
                                   .arg(error.line)
                                   .arg(error.statement.left(500)),
                               error.nativeCode, error.statement);
        // Holds only errors the handler let pass; the aborting one is thrown instead. Its index
        // counts from 0, the message above from 1.
        m_errors.append(error);
    }
}

} // namespace orvik

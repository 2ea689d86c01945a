#pragma once

#include "platform/dataset/sqltext.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>

namespace orvik {

// A multi-statement SQL script, run statement by statement so that every
// statement's error is seen (one exec() of the whole text would report
// only the first). Macros and parameters as in SqlDataset.
class SqlScriptRunner {
public:
    enum ErrorAction { Continue, Abort };
    struct Error {
        int index = 0;        // 0-based statement number
        int line = 0;         // line of the statement in the script
        QString statement;
        QString message;      // the server's text
        QString nativeCode;
    };

    explicit SqlScriptRunner(const QSqlDatabase& db = QSqlDatabase());

    void setDatabase(const QSqlDatabase& db) { m_connection = db.connectionName(); }
    void setText(const QString& text) { m_text = text; }
    const QString& text() const { return m_text; }
    void setMacro(const QString& name, const QString& identifier); // throws for an invalid identifier
    void setParam(const QString& name, const QVariant& value) { m_params.insert(name.toLower(), value); }

    // Asked for every failing statement; without a handler the script aborts.
    std::function<ErrorAction(const Error&)> onError;

    // Runs the script. An aborting error throws DatasetError with the
    // server's text and the statement; errors continued past are in errors().
    void execute();
    const QList<Error>& errors() const { return m_errors; }
    QList<SqlText::Statement> statements() const { return SqlText::splitStatements(m_text); }

private:
    QString m_connection;
    QString m_text;
    QHash<QString, QString> m_macros;
    QHash<QString, QVariant> m_params;
    QList<Error> m_errors;
};

} // namespace orvik

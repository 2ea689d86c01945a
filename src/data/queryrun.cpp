#include "data/queryrun.h"

#include "data/multiquery.h"
#include "data/usersqlconnection.h"
#include "platform/dataset/sqltext.h"
#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"

#include <QFileInfo>

namespace orvik {

TQueryMacros::TQueryMacros(std::optional<QString> filterCondition, Prompt prompt)
    : m_filter(filterCondition), m_prompt(std::move(prompt))
{
}

std::optional<QString> TQueryMacros::fill(const QString& text)
{
    QHash<QString, QString> values;
    for (const QString& name : SqlText::macroNames(text)) {
        const QString key = name.toLower();
        if (name.startsWith(u'_') || values.contains(key))
            continue;
        if (m_filter && key == QLatin1String("schuelerfilter")) {
            values.insert(key, *m_filter);
            continue;
        }
        if (!m_values.contains(key)) {
            QString value;
            if (!m_prompt || !m_prompt(name, value))
                return std::nullopt;
            m_values.insert(key, value);
        }
        values.insert(key, m_values.value(key));
    }
    return SqlText::substituteMacros(text, values);
}

std::optional<QStringList> TQueryMacros::fill(const QStringList& texts)
{
    QStringList out;
    for (const QString& t : texts) {
        const std::optional<QString> filled = fill(t);
        if (!filled)
            return std::nullopt;
        out << *filled;
    }
    return out;
}

QStringList TQueryRun::statements(const TQueryFileContent& c)
{
    if (c.kind != qkMehrschritt)
        return {c.sql.join(u'\n')};
    QStringList out{c.total.join(u'\n')};
    for (const QStringList& sub : c.subSql)
        out << sub.join(u'\n');
    return out;
}

bool TQueryRun::open(TMultiQuery& q, const TQueryFileContent& content, const QSqlDatabase& jahrgang,
                     TQueryMacros& macros)
{
    q.close();
    const std::optional<QStringList> filled = macros.fill(statements(content));
    if (!filled)
        return false;
    q.setDatabase(UserSqlConnection::connectionFor(jahrgang));
    // the filled text is checked, so a pasted value cannot add a statement
    q.setSql(UserSqlConnection::singleStatement(filled->first()));
    for (int n = 1; n <= TMultiQuery::SubQueryCount; ++n) {
        const QString sub = n < filled->size() ? filled->at(n) : QString();
        q.setSubSQL(n, sub.trimmed().isEmpty() ? QStringList() : QStringList{UserSqlConnection::singleStatement(sub)});
    }
    q.open();
    for (const TQueryField& f : content.fields) {
        if (!f.lookup && !q.findField(f.name)) {
            q.close();
            throw Exception(QStringLiteral("Feld '%1' nicht gefunden").arg(f.name));
        }
    }
    return true;
}

std::optional<int> TQueryRun::execute(const QStringList& sql, const QSqlDatabase& jahrgang, TQueryMacros& macros)
{
    const std::optional<QString> filled = macros.fill(sql.join(u'\n'));
    if (!filled)
        return std::nullopt;
    const QString statement = UserSqlConnection::singleStatement(*filled);
    const QSqlDatabase db = UserSqlConnection::changeConnectionFor(jahrgang);
    Transaction t(db);
    TAbiQuery q(db, statement);
    TAbiQuery::bindConstants(q);
    const int rows = q.execSql();
    t.commit();
    return rows;
}

QString TQueryRun::confirmText(const QString& fileName)
{
    return QStringLiteral("Die Abfrage \"%1\" verändert Daten des Jahrgangs.\nSoll sie ausgeführt werden?")
        .arg(QFileInfo(fileName).completeBaseName());
}

} // namespace orvik

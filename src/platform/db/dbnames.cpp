/*
 * Checks names against fixed patterns and quotes them for statement text, where placeholders
 * cannot stand for identifiers. The check functions turn a mismatch found by the isValid functions
 * into an EDBError, so callers run them before building a statement. prefixPattern() escapes the
 * wildcards and then quotes the result.
 */
#include "platform/db/dbnames.h"

#include "platform/db/dberror.h"

#include <QRegularExpression>

namespace orvik {

namespace {
bool matches(const QString& s, const QRegularExpression& re)
{
    return re.match(s).hasMatch();
}
} // namespace

bool DbNames::isValidDatabaseName(const QString& name)
{
    // Upper case is refused here, though isValidTableName() admits it: "Schule" fails, "schule_1"
    // passes.
    static const QRegularExpression re(QStringLiteral("^[a-z][a-z0-9_]{0,63}$"));
    return matches(name, re);
}

bool DbNames::isValidAccountName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[a-z][a-z0-9_]{0,31}$"));
    return matches(name, re);
}

bool DbNames::isValidPrefix(const QString& prefix)
{
    // At most 60 characters leave room for four more within the 64 of a database name.
    static const QRegularExpression re(QStringLiteral("^[a-z][a-z0-9_]{0,59}$"));
    return matches(prefix, re);
}

bool DbNames::isValidTableName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return matches(name, re);
}

void DbNames::checkDatabaseName(const QString& name)
{
    if (!isValidDatabaseName(name))
        throw EDBError(QStringLiteral("Ungültiger Datenbankname: \"%1\"").arg(name));
}

void DbNames::checkAccountName(const QString& name)
{
    if (!isValidAccountName(name))
        throw EDBError(QStringLiteral("Ungültiger Benutzername: \"%1\"").arg(name));
}

void DbNames::checkPrefix(const QString& prefix)
{
    if (!isValidPrefix(prefix))
        throw EDBError(QStringLiteral("Ungültiges Datenbankpräfix: \"%1\"").arg(prefix));
}

void DbNames::checkTableName(const QString& name)
{
    if (!isValidTableName(name))
        throw EDBError(QStringLiteral("Ungültiger Tabellen- oder Spaltenname: \"%1\"").arg(name));
}

QString DbNames::quoteIdentifier(const QString& name)
{
    QString s = name;
    s.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + s + QLatin1Char('`');
}

QString DbNames::prefixPattern(const QString& prefix)
{
    QString p = prefix;
    // The backslash comes first; later it would double the escapes added for '_' and '%'. The
    // prefix ab_c becomes `ab\_c%`, whereas an unescaped '_' would also match abxc.
    p.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    p.replace(QLatin1Char('_'), QLatin1String("\\_"));
    p.replace(QLatin1Char('%'), QLatin1String("\\%"));
    return quoteIdentifier(p + QLatin1Char('%'));
}

} // namespace orvik

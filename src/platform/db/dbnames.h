#pragma once

#include <QString>

namespace orvik {

// The program's naming pattern for database and account names, and the
// quoting of names that have to go into statement text.
class DbNames {
public:
    // 1..64 characters of a-z, 0-9 and '_', beginning with a letter.
    static bool isValidDatabaseName(const QString& name);
    // 1..32 characters of a-z, 0-9 and '_', beginning with a letter.
    static bool isValidAccountName(const QString& name);
    // A database-name prefix: like a database name, up to 60 characters.
    static bool isValidPrefix(const QString& prefix);
    // A table or column name: letters, digits, '_' (any letter case).
    static bool isValidTableName(const QString& name);

    // Throw EDBError with a German message when the name does not fit.
    static void checkDatabaseName(const QString& name);
    static void checkAccountName(const QString& name);
    static void checkPrefix(const QString& prefix);
    static void checkTableName(const QString& name);

    // `name` with back-quotes doubled.
    static QString quoteIdentifier(const QString& name);
    // The grant pattern for every database beginning with the prefix:
    // `prefix%` with '_' and '%' of the prefix escaped.
    static QString prefixPattern(const QString& prefix);
};

} // namespace orvik

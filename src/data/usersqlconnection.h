#pragma once

#include "platform/db/dbconnection.h"

#include <QSqlDatabase>
#include <QString>

namespace orvik {

class tMySQLDBToolsBase;

// The connection for SQL that users write (filter queries, query editors):
// a MariaDB account of its own that may only read the year-group databases
// (SELECT, SHOW VIEW, CREATE TEMPORARY TABLES), with the pinned session
// settings of DbConnection. Without that account user SQL is refused.
// Queries that change data run on a second account that may only read and
// change rows of those databases (SELECT, INSERT, UPDATE, DELETE, CREATE
// TEMPORARY TABLES).
class UserSqlConnection {
public:
    // "<prefix>_abfrage" for the database prefix of the school.
    static QString accountName(const QString& schoolPrefix);
    // The account's password, derived from the program account's password.
    static QString passwordFor(const QString& programPassword);
    // "<prefix>_aendern" and its password, for queries that change data.
    static QString changeAccountName(const QString& schoolPrefix);
    static QString changePasswordFor(const QString& programPassword);
    // Makes (or remakes) both accounts with an account that may grant; false
    // when that login fails. Throws EDBError for a refused statement.
    static bool createAccount(tMySQLDBToolsBase& tools, const QString& rootName, const QString& rootPassword,
                              const QString& schoolPrefix, const QString& yearGroupPrefix,
                              const QString& programPassword);

    // The login used by connectionFor; an empty user name means none.
    static void setLogin(const DbServer& login);
    static DbServer login();
    static void setChangeLogin(const DbServer& login);
    static DbServer changeLogin();

    // The restricted connection on the database of jahrgang (opened on
    // demand, reopened after a change of database). Throws Exception with a
    // German message when there is no account or the login fails.
    static QSqlDatabase connectionFor(const QSqlDatabase& jahrgang);
    // The same on the account that may change data.
    static QSqlDatabase changeConnectionFor(const QSqlDatabase& jahrgang);
    // The text of the one statement of sql without a closing ';'; throws
    // Exception when a second statement follows.
    static QString singleStatement(const QString& sql);
};

} // namespace orvik

#pragma once

#include "platform/db/dbconnection.h"

#include <QString>
#include <QStringList>

namespace orvik {

// A temporary MariaDB account for loading one dump: all rights on the one
// database and none elsewhere, a random password, made with an account that
// may create accounts and dropped again when the object goes. While it
// lives it holds the installation's restore lock (a server-side named lock),
// so leftovers are cleaned only when no restore of the installation runs.
class RestoreAccount {
public:
    // Throws EDBError (German, with the server's message) when the account
    // cannot be made or another restore of the prefix runs.
    RestoreAccount(const DbServer& admin, const QString& prefix, const QString& database);
    ~RestoreAccount();
    RestoreAccount(const RestoreAccount&) = delete;
    RestoreAccount& operator=(const RestoreAccount&) = delete;

    // Server data with the temporary account's login.
    const DbServer& login() const { return m_login; }

    // Name prefix of every such account.
    static QString namePrefix();
    // The named lock of the installation's restores.
    static QString lockName(const QString& prefix);
    // Drops the accounts of the name prefix whose rights lie on databases of
    // the prefix, and the databases "<prefix>…_rst" / "<prefix>…_alt" (never a
    // year group), when no restore of the prefix runs. Returns what was
    // removed ("Konto …", "Datenbank …"); empty when a restore runs.
    static QStringList removeStale(const DbServer& admin, const QString& prefix);

private:
    QString m_connectionName;
    DbServer m_login;
    QString m_host;
};

} // namespace orvik

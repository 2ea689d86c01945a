#pragma once

#include "testsupport/testserver.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvik::testing {

// Copies a database within one server through SQL: every base table with its
// definition (keys, foreign keys, AUTO_INCREMENT counter) and rows, then the
// views, routines and triggers. `to` must not exist yet; it gets the default
// character set and collation of `from`. Throws std::runtime_error.
void copyDatabaseBySql(const QSqlDatabase& root, const QString& from, const QString& to);

// What makes two databases the same: default character set and collation,
// each table's definition, row count and checksum, each view, routine and
// trigger with its SQL mode; the database's own name is replaced by "$db".
QStringList databaseFingerprint(const QSqlDatabase& root, const QString& database);

// A database made once per test server and copied for every test that wants
// it. The name must change with whatever builds it (a hash of the scripts).
// The first caller builds it under a server-wide lock; a template that a
// crashed build left unfinished is dropped and built again.
class DatabaseTemplate {
public:
    // Creates the database of the given name the real way; false on failure.
    using Builder = std::function<bool(const QString& name)>;

    DatabaseTemplate(const TestServer& server, QString name, Builder build);

    const QString& name() const { return m_name; }

    // Builds the template if needed and copies it to `target`.
    void copyTo(const QString& target) const;

    // Builds the template now if needed (a no-op when it is complete).
    void ensure() const;

private:
    TestServer m_server;
    QString m_name;
    Builder m_build;
};

} // namespace orvik::testing

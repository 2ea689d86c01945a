#pragma once

#include <QSqlDatabase>
#include <QString>

namespace orvik {

// One unit of work on a connection: begins at construction and rolls back
// at destruction unless commit() was called. Throws DatasetError when the
// server refuses to begin or commit. Inside another unit of work on the
// same connection it becomes a savepoint of that one: commit() releases
// it, a rollback undoes only what was done since, and the outer unit
// decides what is kept.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_active; }
    bool isSavepoint() const { return !m_savepoint.isEmpty(); }

    // Whether a unit of work is open on the connection.
    static bool isOpen(const QSqlDatabase& db);

private:
    bool finish();
    QSqlDatabase m_db;
    quint64 m_generation = 0;
    QString m_savepoint;
    bool m_active = false;
};

} // namespace orvik

#pragma once

#include <QSqlDatabase>

namespace orvik {

// One unit of work on a connection: begins at construction and rolls back
// at destruction unless commit() was called. Throws DatasetError when the
// server refuses to begin or commit. Inside another unit of work on the same
// connection it is a savepoint of that unit: commit releases the savepoint,
// rollback returns to it, and only the outermost unit commits.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_active; }
    // Whether a unit of work is open on the connection.
    static bool offen(const QSqlDatabase& db);

private:
    void sp(const char* befehl);
    QSqlDatabase m_db;
    bool m_active = false;
    int m_tiefe = 0; // 0: the outermost unit; n: savepoint n
};

} // namespace orvik

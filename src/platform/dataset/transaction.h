#pragma once

#include <QSqlDatabase>

namespace orvik {

// One unit of work on a connection: begins at construction and rolls back
// at destruction unless commit() was called. Throws DatasetError when the
// server refuses to begin or commit. A unit begun while another is open on
// the same connection joins it as a savepoint: its commit keeps its work
// for the outer unit to commit, its rollback undoes only its own work.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_active; }
    // Joined an outer unit of the connection.
    bool isNested() const { return m_level > 0; }
    // Units open on the connection (0: none).
    static int openLevels(const QSqlDatabase& db);

private:
    void release(bool keep);

    QSqlDatabase m_db;
    bool m_active = false;
    int m_level = 0;
};

} // namespace orvik

#pragma once

#include <QSqlDatabase>

namespace orvik {

// One unit of work on a connection: begins at construction and rolls back
// at destruction unless commit() was called. Throws DatasetError when the
// server refuses to begin or commit.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_active; }

private:
    QSqlDatabase m_db;
    bool m_active = false;
};

} // namespace orvik

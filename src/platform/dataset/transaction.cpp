#include "platform/dataset/transaction.h"

#include "platform/dataset/datasetexception.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace orvik {

namespace {

// Open units of work per connection name (the user-interface thread only).
QHash<QString, int>& depths()
{
    static QHash<QString, int> d;
    return d;
}

QSqlError exec(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    return q.exec(sql) ? QSqlError() : q.lastError();
}

} // namespace

bool Transaction::isOpen(const QSqlDatabase& db)
{
    return depths().value(db.connectionName()) > 0;
}

Transaction::Transaction(const QSqlDatabase& db) : m_db(db)
{
    int& depth = depths()[m_db.connectionName()];
    if (depth > 0) {
        m_savepoint = QStringLiteral("orvik_sp%1").arg(depth);
        const QSqlError e = exec(m_db, QStringLiteral("SAVEPOINT ") + m_savepoint);
        if (e.isValid())
            throw DatasetError(QStringLiteral("Transaktion konnte nicht begonnen werden: %1").arg(e.text()), e.nativeErrorCode());
    } else if (!m_db.transaction()) {
        throw DatasetError(QStringLiteral("Transaktion konnte nicht begonnen werden: %1").arg(m_db.lastError().text()),
                           m_db.lastError().nativeErrorCode());
    }
    ++depth;
    m_active = true;
}

Transaction::~Transaction()
{
    if (m_active)
        rollback();
}

void Transaction::finish()
{
    m_active = false;
    int& depth = depths()[m_db.connectionName()];
    if (depth > 0)
        --depth;
}

void Transaction::commit()
{
    if (!m_active)
        return;
    if (isSavepoint()) {
        const QSqlError e = exec(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
        if (e.isValid())
            throw DatasetError(QStringLiteral("Transaktion konnte nicht abgeschlossen werden: %1").arg(e.text()), e.nativeErrorCode());
        finish();
        return;
    }
    if (!m_db.commit())
        throw DatasetError(QStringLiteral("Transaktion konnte nicht abgeschlossen werden: %1").arg(m_db.lastError().text()),
                           m_db.lastError().nativeErrorCode());
    finish();
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    finish();
    if (isSavepoint())
        exec(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
    else
        m_db.rollback();
}

} // namespace orvik

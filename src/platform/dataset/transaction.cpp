#include "platform/dataset/transaction.h"

#include "platform/dataset/datasetexception.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace orvik {

namespace {

// Open units of work per connection name (the user-interface thread only).
// The generation changes when the outermost one ends, so an inner unit
// left over from it (never finished by its owner) no longer counts.
struct Stand {
    int depth = 0;
    quint64 generation = 0;
};
QHash<QString, Stand>& stande()
{
    static QHash<QString, Stand> d;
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
    return stande().value(db.connectionName()).depth > 0;
}

Transaction::Transaction(const QSqlDatabase& db) : m_db(db)
{
    Stand& stand = stande()[m_db.connectionName()];
    if (stand.depth > 0) {
        m_savepoint = QStringLiteral("orvik_sp%1").arg(stand.depth);
        const QSqlError e = exec(m_db, QStringLiteral("SAVEPOINT ") + m_savepoint);
        if (e.isValid())
            throw DatasetError(QStringLiteral("Transaktion konnte nicht begonnen werden: %1").arg(e.text()), e.nativeErrorCode());
    } else if (!m_db.transaction()) {
        throw DatasetError(QStringLiteral("Transaktion konnte nicht begonnen werden: %1").arg(m_db.lastError().text()),
                           m_db.lastError().nativeErrorCode());
    }
    ++stand.depth;
    m_generation = stand.generation;
    m_active = true;
}

Transaction::~Transaction()
{
    if (m_active)
        rollback();
}

bool Transaction::finish()
{
    m_active = false;
    Stand& stand = stande()[m_db.connectionName()];
    if (stand.generation != m_generation)
        return false; // the outer unit ended before this one
    if (isSavepoint()) {
        --stand.depth;
    } else {
        stand.depth = 0;
        ++stand.generation;
    }
    return true;
}

void Transaction::commit()
{
    if (!m_active)
        return;
    if (isSavepoint()) {
        if (stande().value(m_db.connectionName()).generation != m_generation) {
            m_active = false;
            return;
        }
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
    if (!finish())
        return;
    if (isSavepoint())
        exec(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
    else
        m_db.rollback();
}

} // namespace orvik

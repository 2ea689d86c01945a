#include "platform/dataset/transaction.h"

#include "platform/dataset/datasetexception.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace orvik {

namespace {

// open units per connection name (connections are used in one thread)
thread_local QHash<QString, int> t_levels;

void savepoint(QSqlDatabase& db, const QString& verb, int level)
{
    QSqlQuery q(db);
    if (!q.exec(verb + QStringLiteral(" sp_unit_%1").arg(level)))
        throw DatasetError(QStringLiteral("Transaktion konnte nicht fortgesetzt werden: %1").arg(q.lastError().text()),
                           q.lastError().nativeErrorCode());
}

} // namespace

Transaction::Transaction(const QSqlDatabase& db) : m_db(db)
{
    int& levels = t_levels[m_db.connectionName()];
    if (levels > 0) {
        savepoint(m_db, QStringLiteral("SAVEPOINT"), levels);
        m_level = levels++;
        m_active = true;
        return;
    }
    if (!m_db.transaction()) {
        t_levels.remove(m_db.connectionName());
        throw DatasetError(QStringLiteral("Transaktion konnte nicht begonnen werden: %1").arg(m_db.lastError().text()),
                           m_db.lastError().nativeErrorCode());
    }
    levels = 1;
    m_active = true;
}

Transaction::~Transaction()
{
    if (!m_active)
        return;
    try {
        release(false);
    } catch (const DatasetError&) {
        // a failed rollback leaves nothing to keep: the server drops the work with the connection
    }
}

int Transaction::openLevels(const QSqlDatabase& db) { return t_levels.value(db.connectionName()); }

void Transaction::release(bool keep)
{
    m_active = false;
    t_levels[m_db.connectionName()] = m_level;
    if (m_level == 0)
        t_levels.remove(m_db.connectionName());
    if (m_level > 0) {
        savepoint(m_db, keep ? QStringLiteral("RELEASE SAVEPOINT") : QStringLiteral("ROLLBACK TO SAVEPOINT"), m_level);
        return;
    }
    if (keep) {
        if (!m_db.commit())
            throw DatasetError(QStringLiteral("Transaktion konnte nicht abgeschlossen werden: %1").arg(m_db.lastError().text()),
                               m_db.lastError().nativeErrorCode());
    } else {
        m_db.rollback();
    }
}

void Transaction::commit()
{
    if (m_active)
        release(true);
}

void Transaction::rollback()
{
    if (m_active)
        release(false);
}

} // namespace orvik

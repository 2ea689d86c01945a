#include "platform/dataset/transaction.h"

#include "platform/dataset/datasetexception.h"

#include <QHash>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>

namespace orvik {

namespace {

// Open units per connection name.
QHash<QString, int>& tiefen()
{
    static QHash<QString, int> t;
    return t;
}

QMutex& sperre()
{
    static QMutex m;
    return m;
}

} // namespace

bool Transaction::offen(const QSqlDatabase& db)
{
    QMutexLocker l(&sperre());
    return tiefen().value(db.connectionName()) > 0;
}

Transaction::Transaction(const QSqlDatabase& db) : m_db(db)
{
    {
        QMutexLocker l(&sperre());
        m_tiefe = tiefen().value(m_db.connectionName());
    }
    if (m_tiefe > 0) {
        sp("SAVEPOINT");
    } else if (!m_db.transaction()) {
        throw DatasetError(QStringLiteral("Transaktion konnte nicht begonnen werden: %1").arg(m_db.lastError().text()),
                           m_db.lastError().nativeErrorCode());
    }
    QMutexLocker l(&sperre());
    tiefen()[m_db.connectionName()] = m_tiefe + 1;
    m_active = true;
}

Transaction::~Transaction()
{
    if (m_active)
        try {
            rollback();
        } catch (...) {
        }
}

void Transaction::sp(const char* befehl)
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("%1 orvik_sp%2").arg(QLatin1String(befehl)).arg(m_tiefe)))
        throw DatasetError(QStringLiteral("Transaktion konnte nicht fortgesetzt werden: %1").arg(q.lastError().text()),
                           q.lastError().nativeErrorCode());
}

void Transaction::commit()
{
    if (!m_active)
        return;
    if (m_tiefe > 0) {
        sp("RELEASE SAVEPOINT");
    } else if (!m_db.commit()) {
        throw DatasetError(QStringLiteral("Transaktion konnte nicht abgeschlossen werden: %1").arg(m_db.lastError().text()),
                           m_db.lastError().nativeErrorCode());
    }
    m_active = false;
    QMutexLocker l(&sperre());
    tiefen()[m_db.connectionName()] = m_tiefe;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    {
        QMutexLocker l(&sperre());
        tiefen()[m_db.connectionName()] = m_tiefe;
    }
    if (m_tiefe > 0)
        sp("ROLLBACK TO SAVEPOINT");
    else
        m_db.rollback();
}

} // namespace orvik

/*
 * Ties begin, commit and rollback on a connection to one object's lifetime, with m_active telling
 * whether anything is left to undo.
 */
#include "platform/dataset/transaction.h"

#include "platform/dataset/datasetexception.h"

#include <QSqlError>

namespace orvik {

Transaction::Transaction(const QSqlDatabase& db) : m_db(db)
{
    if (!m_db.transaction())
        throw DatasetError(QStringLiteral("Transaktion konnte nicht begonnen werden: %1").arg(m_db.lastError().text()),
                           m_db.lastError().nativeErrorCode());
    m_active = true;
}

Transaction::~Transaction()
{
    if (m_active)
        m_db.rollback();
}

void Transaction::commit()
{
    if (!m_active)
        return;
    if (!m_db.commit())
        throw DatasetError(QStringLiteral("Transaktion konnte nicht abgeschlossen werden: %1").arg(m_db.lastError().text()),
                           m_db.lastError().nativeErrorCode());
    // Reached only after a successful commit; a failed one throws with m_active still set, so the
    // destructor rolls back.
    m_active = false;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_db.rollback();
}

} // namespace orvik

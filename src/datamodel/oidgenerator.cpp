/*
 * Hands out identifiers from a block held in memory and goes to the database only when that block
 * is used up. Database errors reach the caller as EModelDatabaseError.
 */
#include "datamodel/oidgenerator.h"

#include "datamodel/modelerrors.h"
#include "datamodel/persistencemanager.h"
#include "datamodel/visquery.h"

namespace orvik {

TOIDGenerator& TOIDGenerator::Instance()
{
    static TOIDGenerator generator;
    return generator;
}

TtiOID TOIDGenerator::NextOID()
{
    // With 100 stored and a block size of 10, the UPDATE stores 110, m_end becomes 110 and m_next
    // 100, so 100 to 109 are handed out before the next reservation.
    if (m_next >= m_end) {
        const QSqlDatabase db = TPersistenceManager::Instance().Database();
        try {
            // One statement reserves the block, also when other programs reserve at the same time.
            TVisQuery up(db, QStringLiteral("UPDATE oidgenerator SET NextOID = LAST_INSERT_ID(NextOID + :Block)"));
            up.SetParamInteger(QStringLiteral("Block"), m_blockSize);
            if (up.ExecSQL() != 1)
                throw EModelDatabaseError(QStringLiteral("Die Tabelle oidgenerator enthält keine Zeile."));
            // LAST_INSERT_ID() is kept per connection, so this must run on the same db as the
            // UPDATE.
            TVisQuery q(db, QStringLiteral("SELECT LAST_INSERT_ID() AS Ende"));
            q.Open();
            m_end = q.FieldAsInteger(QStringLiteral("Ende"));
            m_next = m_end - m_blockSize;
        } catch (const Exception& e) {
            throw EModelDatabaseError(QStringLiteral("Für neue Objekte können keine Kennungen vergeben werden: ") + e.message());
        }
    }
    return TtiOID(m_next++);
}

} // namespace orvik

/*
 * Gives a helper thread its own named clone of the caller's connection and remembers by a key
 * which database it is open to. verbinden replaces a connection that is closed, broken or of
 * another key.
 */
#include "check/checkhelferverbindung.h"

#include "platform/db/dbconnection.h"

#include <QAtomicInteger>
#include <QStringList>

namespace orvik {

namespace {
QAtomicInteger<quint64> g_verbindungen;
} // namespace

// The running number keeps names apart, as Qt replaces a connection when its name is used again.
THelferVerbindung::THelferVerbindung(const char* stamm)
    : m_name(QLatin1String(stamm) + QStringLiteral("_%1").arg(g_verbindungen.fetchAndAddRelaxed(1)))
{
}

QString THelferVerbindung::schluesselVon(const QSqlDatabase& db)
{
    return QStringList{db.driverName(), db.hostName(), QString::number(db.port()), db.userName(),
                       db.connectOptions(), db.databaseName()}
        .join(QChar(0));
}

std::mutex& THelferVerbindung::treiberSperre()
{
    static std::mutex m;
    return m;
}

bool THelferVerbindung::verbinden(const QString& quelle, const QString& schluessel)
{
    if (offenFuer(schluessel))
        return true;
    // Has to come before the lock, because schliessen takes the same non-recursive mutex.
    schliessen();
    std::lock_guard sperre(treiberSperre());
    m_db = QSqlDatabase::cloneDatabase(quelle, m_name);
    if (!DbConnection::open(m_db))
        return false;
    m_schluessel = schluessel;
    return true;
}

void THelferVerbindung::schliessen()
{
    std::lock_guard sperre(treiberSperre());
    if (m_db.isValid()) {
        m_db.close();
        // removeDatabase wants no QSqlDatabase object left that still uses the connection.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    m_schluessel.clear();
    m_kaputt = false;
}

} // namespace orvik

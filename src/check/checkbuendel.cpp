#include "check/checkbuendel.h"

#include "check/checkladehelfer.h"
#include "platform/db/dbconnection.h"

#include <QAtomicInteger>
#include <QElapsedTimer>
#include <QSqlError>

namespace orvik {

namespace {
QAtomicInteger<quint64> g_verbindungen;

QString text(const QSqlError& e) { return e.databaseText().isEmpty() ? e.text() : e.databaseText(); }
} // namespace

void TCheckBuendel::ausfuehren(QSqlDatabase db, QHash<QString, QSqlQuery>& vorbereitet)
{
    ersteSchluessel.assign(std::size_t(einfuegungen), std::nullopt);
    abgelehntBei = -1;
    gelaufen = 0;
    for (std::size_t k = 0; k < saetze.size(); ++k, gelaufen = int(k)) {
        const Satz& s = saetze[k];
        auto it = vorbereitet.find(s.sql);
        if (it == vorbereitet.end()) {
            QSqlQuery q(db);
            ++vorbereitungen;
            if (!q.prepare(s.sql)) {
                stand = Stand::Abgelehnt;
                meldung = text(q.lastError());
                abgelehntBei = int(k);
                return;
            }
            it = vorbereitet.insert(s.sql, q);
        }
        QSqlQuery& q = *it;
        for (int i = 0; i < s.binds.size(); ++i)
            q.bindValue(i, s.binds[i]);
        ++statements;
        QElapsedTimer t;
        t.start();
        const bool ok = q.exec();
        nanosekunden += t.nsecsElapsed();
        if (!ok) {
            stand = Stand::Abgelehnt;
            meldung = text(q.lastError());
            abgelehntBei = int(k);
            return;
        }
        if (s.einfuegung >= 0) {
            const QVariant erster = q.lastInsertId();
            if (s.ohneSchluessel && erster.isValid())
                ersteSchluessel[std::size_t(s.einfuegung)] = erster.toLongLong();
        }
    }
    gelaufen = int(saetze.size());
    stand = Stand::Geschrieben;
}

TCheckSchreibHelfer::~TCheckSchreibHelfer()
{
    {
        std::lock_guard lock(m_mutex);
        m_ende = true;
    }
    m_wecken.notify_all();
    if (m_faden.joinable())
        m_faden.join();
}

void TCheckSchreibHelfer::starten(const QSqlDatabase& db, TCheckBuendel* b)
{
    warten();
    if (!m_faden.joinable())
        m_faden = std::thread([this] { arbeiten(); });
    {
        std::lock_guard lock(m_mutex);
        m_quelle = db.connectionName();
        m_schluessel = TCheckLadeHelfer::verbindungsSchluessel(db);
        m_auftrag = b;
        m_laeuft = true;
    }
    m_wecken.notify_all();
}

void TCheckSchreibHelfer::warten()
{
    std::unique_lock lock(m_mutex);
    m_fertig.wait(lock, [&] { return !m_laeuft; });
}

void TCheckSchreibHelfer::trennen()
{
    if (!m_faden.joinable())
        return;
    warten();
    {
        std::lock_guard lock(m_mutex);
        m_trennen = true;
        m_laeuft = true;
    }
    m_wecken.notify_all();
    warten();
}

void TCheckSchreibHelfer::arbeiten()
{
    auto schliessen = [&] {
        if (m_db.isValid()) {
            m_db.close();
            m_db = QSqlDatabase();
            m_vorbereitet.clear();
            QSqlDatabase::removeDatabase(m_verbindung);
        }
        m_verbunden.clear();
    };
    m_verbindung = QStringLiteral("orvik_checkschreiben_%1").arg(g_verbindungen.fetchAndAddRelaxed(1));
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wecken.wait(lock, [&] { return m_ende || m_trennen || m_auftrag; });
        if (m_ende) {
            lock.unlock();
            schliessen();
            return;
        }
        if (m_trennen) {
            m_trennen = false;
            lock.unlock();
            schliessen();
            lock.lock();
            m_laeuft = false;
            m_fertig.notify_all();
            continue;
        }
        TCheckBuendel* b = std::exchange(m_auftrag, nullptr);
        const QString quelle = m_quelle, schluessel = m_schluessel;
        lock.unlock();
        if (m_verbunden != schluessel || !m_db.isOpen()) {
            schliessen();
            m_db = QSqlDatabase::cloneDatabase(quelle, m_verbindung);
            if (DbConnection::open(m_db))
                m_verbunden = schluessel;
            else
                schliessen();
        }
        if (m_verbunden.isEmpty()) {
            b->stand = TCheckBuendel::Stand::OhneVerbindung;
        } else if (++b->statements; !m_db.transaction()) {
            b->stand = TCheckBuendel::Stand::Abgelehnt;
            b->meldung = text(m_db.lastError());
            schliessen();
        } else {
            b->ausfuehren(m_db, m_vorbereitet);
            if (b->stand == TCheckBuendel::Stand::Geschrieben) {
                ++b->statements;
                if (!m_db.commit()) {
                    b->stand = TCheckBuendel::Stand::Abgelehnt;
                    b->meldung = text(m_db.lastError());
                    b->abgelehntBei = -1;
                }
            }
            if (b->stand != TCheckBuendel::Stand::Geschrieben) {
                m_db.rollback();
                // a lost connection is made again for the next bundle
                schliessen();
            }
        }
        lock.lock();
        m_laeuft = false;
        m_fertig.notify_all();
    }
}

} // namespace orvik

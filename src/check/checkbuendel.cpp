/*
 * Runs a bundle of prepared SQL statements in order and records how far it came, either on the
 * caller's thread or on a helper thread with its own connection. The caller hands over one job at
 * a time: starten() waits for the previous job, reconnects if needed and returns while the bundle
 * is written. The job fields and m_laeuft are guarded by one mutex, with one condition to wake the
 * helper and one to report the end. The outcome travels back inside the bundle and may be read
 * after warten().
 */
#include "check/checkbuendel.h"

#include <QElapsedTimer>
#include <QSqlError>

namespace orvik {

namespace {
QString text(const QSqlError& e) { return e.databaseText().isEmpty() ? e.text() : e.databaseText(); }
} // namespace

void TCheckBuendel::ausfuehren(QSqlDatabase db, QHash<QString, QSqlQuery>& vorbereitet)
{
    ersteSchluessel.assign(std::size_t(einfuegungen), std::nullopt);
    abgelehntBei = -1;
    gelaufen = 0;
    // On a refusal gelaufen equals the index of the refused statement: if the third one fails,
    // both gelaufen and abgelehntBei are 2.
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
        // A key is kept only if no row brought its own; otherwise the entry stays empty and the
        // caller has to read the rows back.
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

void TCheckSchreibHelfer::auftrag(Art art, TCheckBuendel* b)
{
    // The thread starts with the first job, so a helper that is never used costs none.
    if (!m_faden.joinable())
        m_faden = std::thread([this] { arbeiten(); });
    {
        std::lock_guard lock(m_mutex);
        m_art = art;
        m_auftrag = b;
        m_laeuft = true;
    }
    m_wecken.notify_all();
}

void TCheckSchreibHelfer::starten(const QSqlDatabase& db, TCheckBuendel* b)
{
    warten();
    const QString schluessel = THelferVerbindung::schluesselVon(db);
    // m_offen is also false after a failed bundle, so the next one connects again even to the same
    // database.
    if (!m_offen || m_schluessel != schluessel) {
        // Qt's MySQL driver counts its instances without a lock: the
        // connection is made while this thread waits
        m_quelle = db.connectionName();
        m_schluessel = schluessel;
        auftrag(Art::Verbinden, nullptr);
        warten();
    }
    auftrag(Art::Schreiben, b);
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
    auftrag(Art::Trennen, nullptr);
    warten();
}

void TCheckSchreibHelfer::schreiben(TCheckBuendel& b)
{
    // A failed connect shows up here: the bundle is untouched and the caller can still run it
    // itself.
    if (!m_verbindung.offenFuer(m_schluessel)) {
        b.stand = TCheckBuendel::Stand::OhneVerbindung;
        return;
    }
    QSqlDatabase& db = m_verbindung.db();
    ++b.statements;
    if (!db.transaction()) {
        b.stand = TCheckBuendel::Stand::Abgelehnt;
        b.meldung = text(db.lastError());
        m_verbindung.kaputt();
        return;
    }
    b.ausfuehren(db, m_vorbereitet);
    if (b.stand == TCheckBuendel::Stand::Geschrieben) {
        ++b.statements;
        if (!db.commit()) {
            b.stand = TCheckBuendel::Stand::Abgelehnt;
            b.meldung = text(db.lastError());
            b.abgelehntBei = -1;
        }
    }
    // A failed commit comes through here too, with abgelehntBei at -1 because no single statement
    // is to blame.
    if (b.stand != TCheckBuendel::Stand::Geschrieben) {
        db.rollback();
        // a lost connection, say: it is made again for the next bundle
        m_verbindung.kaputt();
    }
}

void TCheckSchreibHelfer::arbeiten()
{
    // prepared statements go with the connection they were prepared on
    auto schliessen = [&] {
        m_vorbereitet.clear();
        m_verbindung.schliessen();
    };
    // The lock is held only while the job is taken and reported, not while it runs. Opening, using
    // and closing the connection all happen on this thread, as Qt requires.
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wecken.wait(lock, [&] { return m_ende || m_laeuft; });
        if (m_ende) {
            lock.unlock();
            schliessen();
            return;
        }
        const Art art = m_art;
        TCheckBuendel* b = m_auftrag;
        lock.unlock();
        switch (art) {
        case Art::Verbinden:
            schliessen();
            m_verbindung.verbinden(m_quelle, m_schluessel);
            break;
        case Art::Schreiben: schreiben(*b); break;
        case Art::Trennen: schliessen(); break;
        }
        m_offen = m_verbindung.offenFuer(m_schluessel);
        lock.lock();
        m_laeuft = false;
        m_fertig.notify_all();
    }
}

} // namespace orvik

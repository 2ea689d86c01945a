#pragma once

#include <QSqlDatabase>
#include <QString>

#include <mutex>

namespace orvik {

// The connection of a helper thread to the caller's database, made, used and
// closed on that thread. Connections are made and closed one at a time (Qt's
// MySQL driver counts its instances without a lock), while the caller waits.
class THelferVerbindung {
public:
    // `stamm`: the start of the connection's name
    explicit THelferVerbindung(const char* stamm);
    ~THelferVerbindung() { schliessen(); }
    THelferVerbindung(const THelferVerbindung&) = delete;
    THelferVerbindung& operator=(const THelferVerbindung&) = delete;

    // what makes another connection one to the same database as `db`
    static QString schluesselVon(const QSqlDatabase& db);
    // open to the database of `schluessel` and not marked broken
    bool offenFuer(const QString& schluessel) const
    {
        return !m_kaputt && !m_schluessel.isEmpty() && m_schluessel == schluessel && m_db.isOpen();
    }
    // Connects as the caller's connection `quelle` (of `schluessel`) unless
    // open for it already; false when the server refuses.
    bool verbinden(const QString& quelle, const QString& schluessel);
    // a statement failed: made again before the next use
    void kaputt() { m_kaputt = true; }
    void schliessen();
    QSqlDatabase& db() { return m_db; }

private:
    static std::mutex& treiberSperre();

    QString m_name, m_schluessel;
    QSqlDatabase m_db;
    bool m_kaputt = false;
};

} // namespace orvik

#pragma once

#include "check/checkhelferverbindung.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace orvik {

// The statements of one write of several pupils, made where the tables are
// held and run in one transaction on a connection, on the caller's thread or
// on a thread of its own.
struct TCheckBuendel {
    struct Satz {
        QString sql;
        QVariantList binds;
        // an INSERT: its place among the bundle's INSERTs, else -1
        int einfuegung = -1;
        // an INSERT whose rows bring no key (the server's key is wanted)
        bool ohneSchluessel = false;
    };
    std::vector<Satz> saetze;
    int einfuegungen = 0;

    // ---- the outcome
    enum class Stand { Offen, Geschrieben, Abgelehnt, OhneVerbindung };
    Stand stand = Stand::Offen;
    // the server's text of a refusal
    QString meldung;
    // the statements that ran, and the one refused (-1: the begin or the
    // end of the transaction)
    int gelaufen = 0;
    int abgelehntBei = -1;
    // per INSERT that ran: the key the server gave its first row (the
    // others follow it); none when it gave none
    std::vector<std::optional<qlonglong>> ersteSchluessel;
    long long statements = 0, vorbereitungen = 0, nanosekunden = 0;

    // Runs the statements, up to the first refusal, inside a transaction the
    // caller began; `vorbereitet` keeps prepared statements of the
    // connection by text.
    void ausfuehren(QSqlDatabase db, QHash<QString, QSqlQuery>& vorbereitet);
};

// One thread with a connection of its own to the caller's database that
// runs a bundle while the caller goes on.
class TCheckSchreibHelfer {
public:
    TCheckSchreibHelfer() = default;
    ~TCheckSchreibHelfer();
    TCheckSchreibHelfer(const TCheckSchreibHelfer&) = delete;
    TCheckSchreibHelfer& operator=(const TCheckSchreibHelfer&) = delete;

    // Runs the bundle on the helper's connection to the database of `db`
    // (OhneVerbindung when it cannot connect). The caller keeps the bundle
    // alive and reads its outcome after warten().
    void starten(const QSqlDatabase& db, TCheckBuendel* b);
    void warten();
    // Closes the helper's connection (it opens again at the next bundle).
    void trennen();

private:
    enum class Art { Verbinden, Schreiben, Trennen };
    void auftrag(Art art, TCheckBuendel* b);
    void arbeiten();
    void schreiben(TCheckBuendel& b);

    std::thread m_faden;
    std::mutex m_mutex;
    std::condition_variable m_wecken, m_fertig;
    Art m_art = Art::Schreiben;
    TCheckBuendel* m_auftrag = nullptr;
    bool m_ende = false, m_laeuft = false;
    // set by the caller while the helper waits, read by the helper in a job
    QString m_quelle, m_schluessel;
    // the helper's; m_offen is read by the caller only after warten()
    THelferVerbindung m_verbindung{"orvik_checkschreiben"};
    bool m_offen = false;
    QHash<QString, QSqlQuery> m_vorbereitet;
};

} // namespace orvik

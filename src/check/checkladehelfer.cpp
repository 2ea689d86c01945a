/*
 * Spreads the loading of tables over the calling thread and a few helper threads. laden has the
 * helpers connect where needed, cuts the tables into pieces and publishes them as a job; then all
 * threads draw pieces from one atomic counter. Helpers sleep between rounds: a raised round number
 * wakes them, and a count of finished helpers tells the caller when to go on. Afterwards the
 * caller joins the parts and repeats on its own connection what failed on a helper.
 */
#include "check/checkladehelfer.h"

#include "check/checkhelferverbindung.h"
#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <exception>

namespace orvik {

struct TCheckLadeHelfer::Helfer {
    std::thread faden;
    THelferVerbindung verbindung{"orvik_checkladen"};
    // set on the helper's thread, read by the caller after a round
    bool offen = false;
    // The last round this helper took up; it starts at 0 like m_runde.
    unsigned long long runde = 0;
};

// a table, or a part of one, read by one statement
struct TCheckLadeHelfer::Stueck {
    TCheckTabelle* tabelle = nullptr;
    // the table's place in the order given
    std::size_t nr = 0;
    // `teil` counts from 0; `teile` of 1 means the whole table.
    int teil = 0, teile = 1;
    long long kosten = 0;
    std::vector<TCheckZeile> zeilen;
    // a part read in the planned form; read on a helper; failed there
    char gelesen = 0, nebenher = 0, nebenFehl = 0;
};

struct TCheckLadeHelfer::Auftrag {
    QString quelle, schluessel;
    // the costliest first
    std::vector<Stueck> stuecke;
    // the bounds of the parts, per table given
    std::vector<std::vector<QVariant>> grenzen;
    // The index of the next piece nobody has taken yet.
    std::atomic<int> naechste{0};
    Zaehler zaehler;
};

// Eight cores give 3 helpers; a single core gives 0, and laden then reads everything on the
// calling thread.
int TCheckLadeHelfer::vorgabe() { return std::clamp(QThread::idealThreadCount() - 1, 0, 3); }

TCheckLadeHelfer::TCheckLadeHelfer(int helfer)
{
    // Only the records are made here; the threads start at the first laden that uses them.
    for (int i = 0; i < helfer; ++i)
        m_helfer.push_back(std::make_unique<Helfer>());
}

TCheckLadeHelfer::~TCheckLadeHelfer()
{
    {
        std::lock_guard lock(m_mutex);
        m_ende = true;
        m_auftrag = nullptr;
        // The helpers wait for a new round number, so m_ende alone would not get them out of their
        // wait.
        ++m_runde;
    }
    m_wecken.notify_all();
    for (auto& h : m_helfer)
        if (h->faden.joinable())
            h->faden.join();
}

void TCheckLadeHelfer::lesen(Stueck& s, const Auftrag& a, QSqlDatabase db, const TCheckTabelle::Ausfuehren& exec)
{
    // laden changes the table, but a whole table is one piece and so belongs to one thread.
    // gepacktLesen is const and fills the piece's own rows, so several threads can read parts of
    // one table at once.
    if (s.teile == 1)
        s.tabelle->laden(db, exec);
    else
        s.gelesen = s.tabelle->gepacktLesen(db, exec, a.grenzen[s.nr], s.teil, s.zeilen);
}

void TCheckLadeHelfer::arbeiten(Helfer& h)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Comparing numbers also catches a round that was raised before this thread began to wait.
        m_wecken.wait(lock, [&] { return m_runde != h.runde; });
        h.runde = m_runde;
        Auftrag* a = m_auftrag;
        const bool ende = m_ende;
        // At the end the connection is closed here, on the thread that made it, before the thread
        // returns.
        const bool trennen = m_trennen || ende;
        const bool verbinden = m_verbinden;
        const QString quelle = m_quelle, schluessel = m_schluessel;
        // Released so that the helpers work side by side, and because ausfuehren locks m_mutex
        // itself at its end.
        lock.unlock();
        if (trennen)
            h.verbindung.schliessen();
        else if (verbinden)
            h.verbindung.verbinden(quelle, schluessel);
        else if (a)
            ausfuehren(h, *a);
        h.offen = h.verbindung.offenFuer(schluessel);
        lock.lock();
        // The last round is not counted: the destructor joins the threads instead.
        if (ende)
            return;
        ++m_beendet;
        m_fertig.notify_all();
    }
}

// Needs every helper's thread running, since it waits until each of them has reported.
void TCheckLadeHelfer::runde(bool verbinden, bool trennen)
{
    {
        std::lock_guard lock(m_mutex);
        m_auftrag = nullptr;
        m_verbinden = verbinden;
        m_trennen = trennen;
        m_beendet = 0;
        ++m_runde;
    }
    m_wecken.notify_all();
    std::unique_lock lock(m_mutex);
    m_fertig.wait(lock, [&] { return m_beendet == int(m_helfer.size()); });
    m_verbinden = m_trennen = false;
}

void TCheckLadeHelfer::ausfuehren(Helfer& h, Auftrag& a)
{
    // without a connection the caller reads what this helper would have read
    if (!h.verbindung.offenFuer(a.schluessel))
        return;
    // Counted locally and added to the job once at the end, so that statements need no lock.
    Zaehler z;
    const TCheckTabelle::Ausfuehren exec = [&z](QSqlQuery& q) {
        ++z.statements;
        QElapsedTimer t;
        t.start();
        const bool ok = q.exec();
        z.nanosekunden += t.nsecsElapsed();
        // The text can stay empty, as the catch below drops the exception.
        if (!ok)
            throw Exception(QString());
    };
    const int n = int(a.stuecke.size());
    // fetch_add gives each index to one thread only. With 5 pieces the indexes 0 to 4 are work,
    // and whoever draws 5 or more stops.
    for (int k; (k = a.naechste.fetch_add(1)) < n;) {
        Stueck& s = a.stuecke[std::size_t(k)];
        try {
            lesen(s, a, h.verbindung.db(), exec);
            s.nebenher = 1;
        } catch (...) {
            // a lost connection, say: the caller reads the table again
            s.nebenFehl = 1;
            // offenFuer is false from now on, so the next laden connects this helper again; the
            // pieces left go to the other threads.
            h.verbindung.kaputt();
            break;
        }
    }
    std::lock_guard lock(m_mutex);
    a.zaehler.statements += z.statements;
    a.zaehler.nanosekunden += z.nanosekunden;
}

TCheckLadeHelfer::Zaehler TCheckLadeHelfer::laden(QSqlDatabase db, const std::vector<TCheckTabelle*>& tabellen,
                                                  const TCheckTabelle::Ausfuehren& exec)
{
    m_nebenher = 0;
    m_stuecke = int(tabellen.size());
    // Another connection would not see the changes of an open transaction. The counts returned are
    // zero, as no helper ran a statement.
    if (m_helfer.empty() || tabellen.empty() || !db.isOpen() || Transaction::isOpen(db)) {
        for (TCheckTabelle* t : tabellen)
            t->laden(db, exec);
        return {};
    }
    for (auto& h : m_helfer)
        if (!h->faden.joinable())
            h->faden = std::thread([this, p = h.get()] { arbeiten(*p); });

    Auftrag a;
    a.quelle = db.connectionName();
    a.schluessel = THelferVerbindung::schluesselVon(db);
    // the helpers' connections are made while this thread waits
    bool verbinden = m_schluessel != a.schluessel;
    for (auto& h : m_helfer)
        verbinden = verbinden || !h->offen;
    if (verbinden) {
        // Written without the lock: the helpers are idle between rounds and read these only after
        // runde has locked and raised the round.
        m_quelle = a.quelle;
        m_schluessel = a.schluessel;
        runde(true, false);
    }
    // Has to be finished before the job is published, because the helpers read pieces and bounds
    // without a lock.
    planen(a, tabellen);
    {
        std::lock_guard lock(m_mutex);
        m_auftrag = &a;
        m_trennen = m_verbinden = false;
        m_beendet = 0;
        ++m_runde;
    }
    m_wecken.notify_all();

    std::vector<std::exception_ptr> fehler(tabellen.size());
    const int n = int(a.stuecke.size());
    for (int k; (k = a.naechste.fetch_add(1)) < n;) {
        Stueck& s = a.stuecke[std::size_t(k)];
        // A failure is only noted here, since the helpers may still be working on `a`, which lives
        // in this call.
        try {
            lesen(s, a, db, exec);
        } catch (...) {
            // a part is read again as a whole below
            if (s.teile == 1)
                fehler[s.nr] = std::current_exception();
        }
    }
    {
        std::unique_lock lock(m_mutex);
        // After this wait no helper touches `a`, so the pieces and counts can be read without a
        // lock.
        m_fertig.wait(lock, [&] { return m_beendet == int(m_helfer.size()); });
        m_auftrag = nullptr;
    }
    // what the helpers could not read, and the tables of parts
    std::vector<std::vector<Stueck*>> teile(tabellen.size());
    for (Stueck& s : a.stuecke) {
        m_nebenher += s.nebenher;
        if (s.teile > 1)
            teile[s.nr].push_back(&s);
        else if (s.nebenFehl)
            einzeln(*s.tabelle, db, exec, fehler[s.nr]);
    }
    m_stuecke = n;
    for (std::size_t t = 0; t < tabellen.size(); ++t) {
        if (teile[t].empty())
            continue;
        // gepacktUebernehmen appends the parts as given, so their order decides the row order of
        // the table.
        std::sort(teile[t].begin(), teile[t].end(), [](const Stueck* x, const Stueck* y) { return x->teil < y->teil; });
        // One part that failed or did not have the planned form is enough to have the whole table
        // read again.
        const bool alle = std::all_of(teile[t].begin(), teile[t].end(), [](const Stueck* s) { return s->gelesen; });
        if (alle) {
            std::vector<std::vector<TCheckZeile>> zeilen;
            for (Stueck* s : teile[t])
                zeilen.push_back(std::move(s->zeilen));
            tabellen[t]->gepacktUebernehmen(std::move(zeilen));
        } else {
            einzeln(*tabellen[t], db, exec, fehler[t]);
        }
    }
    // Rethrown only now, so the other tables have already been loaded.
    for (const std::exception_ptr& e : fehler)
        if (e)
            std::rethrow_exception(e);
    return a.zaehler;
}

void TCheckLadeHelfer::einzeln(TCheckTabelle& t, QSqlDatabase db, const TCheckTabelle::Ausfuehren& exec,
                               std::exception_ptr& fehler)
{
    try {
        t.laden(db, exec);
    } catch (...) {
        fehler = std::current_exception();
    }
}

void TCheckLadeHelfer::planen(Auftrag& a, const std::vector<TCheckTabelle*>& tabellen) const
{
    // the cost of a table: its cells at the last load
    const int faeden = int(m_helfer.size()) + 1;
    std::vector<long long> kosten;
    long long summe = 0;
    for (TCheckTabelle* t : tabellen) {
        kosten.push_back((long long)t->anzahl() * std::max<long long>(1, t->spalten().size()));
        summe += kosten.back();
    }
    a.grenzen.resize(tabellen.size());
    // With 4 threads and costs of 600, 300 and 100 the first table gets (2400 + 500) / 1000 = 2
    // parts, the others one each. Before any load all costs are 0 and nothing is cut.
    for (std::size_t t = 0; t < tabellen.size(); ++t) {
        // a table of more than a thread's share goes in parts of about one
        int teile = summe > 0 ? int(std::clamp<long long>((kosten[t] * faeden + summe / 2) / summe, 1, faeden)) : 1;
        if (teile > 1) {
            // There is one bound fewer than parts; a table that gives no bounds stays whole.
            if (auto g = tabellen[t]->grenzen(teile))
                a.grenzen[t] = std::move(*g);
            else
                teile = 1;
        }
        for (int k = 0; k < teile; ++k) {
            Stueck s;
            s.tabelle = tabellen[t];
            s.nr = t;
            s.teil = k;
            s.teile = teile;
            s.kosten = kosten[t] / teile;
            a.stuecke.push_back(std::move(s));
        }
    }
    // The counter hands out pieces from the front, so long ones start early and short ones fill
    // the gaps at the end.
    std::stable_sort(a.stuecke.begin(), a.stuecke.end(),
                     [](const Stueck& x, const Stueck& y) { return x.kosten > y.kosten; });
}

void TCheckLadeHelfer::trennen()
{
    bool laeuft = false;
    for (auto& h : m_helfer)
        laeuft = laeuft || h->faden.joinable();
    // Without running threads nobody would report, and runde would wait forever.
    if (laeuft)
        runde(false, true);
}

} // namespace orvik

#pragma once

#include "check/checktabelle.h"

#include <QSqlDatabase>
#include <QString>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace orvik {

// Loads the tables of one reload side by side: helper threads read on
// connections of their own to the caller's database while the calling
// thread reads on its connection, the largest tables first. Each table is
// read by one statement as before; every statement sees what was committed
// when it ran, as in a load one table after the other. A table whose load
// fails on a helper is read again on the caller's connection, so only the
// caller's failures count. While a unit of work is open on the caller's
// connection (its changes are not visible elsewhere) the tables are read
// there one after the other. A table of more than a thread's share of the
// cells is read packed in parts by pupil, side by side.
class TCheckLadeHelfer {
public:
    // `helfer`: the number of helper threads (0: always one after the other)
    explicit TCheckLadeHelfer(int helfer = vorgabe());
    ~TCheckLadeHelfer();
    TCheckLadeHelfer(const TCheckLadeHelfer&) = delete;
    TCheckLadeHelfer& operator=(const TCheckLadeHelfer&) = delete;

    // Loads every table; `exec` runs and counts the caller's statements.
    // Returns the statements the helpers ran and the time they spent in
    // them. A failure of the caller is passed on after every table was
    // tried (the first in the order given).
    struct Zaehler {
        long long statements = 0;
        long long nanosekunden = 0;
    };
    Zaehler laden(QSqlDatabase db, const std::vector<TCheckTabelle*>& tabellen, const TCheckTabelle::Ausfuehren& exec);
    // Closes the helpers' connections (they open again at the next load).
    void trennen();
    // the statements of the last load when nothing failed (a table read in
    // parts takes one per part), and those read on a helper's connection
    int zuletztStuecke() const { return m_stuecke; }
    int zuletztNebenher() const { return m_nebenher; }

    // one fewer than the cores, at most three
    static int vorgabe();

private:
    struct Stueck;
    struct Auftrag;
    struct Helfer;
    // the tables as pieces, a large one cut in parts by pupil
    void planen(Auftrag& a, const std::vector<TCheckTabelle*>& tabellen) const;
    static void lesen(Stueck& s, const Auftrag& a, QSqlDatabase db, const TCheckTabelle::Ausfuehren& exec);
    static void einzeln(TCheckTabelle& t, QSqlDatabase db, const TCheckTabelle::Ausfuehren& exec,
                        std::exception_ptr& fehler);
    void arbeiten(Helfer& h);
    void ausfuehren(Helfer& h, Auftrag& a);
    // a round of every helper that connects or closes, waited for
    void runde(bool verbinden, bool trennen);

    std::vector<std::unique_ptr<Helfer>> m_helfer;
    std::mutex m_mutex;
    std::condition_variable m_wecken, m_fertig;
    Auftrag* m_auftrag = nullptr;
    unsigned long long m_runde = 0;
    int m_beendet = 0;
    bool m_trennen = false, m_verbinden = false, m_ende = false;
    QString m_quelle, m_schluessel;
    int m_nebenher = 0;
    int m_stuecke = 0;
};

} // namespace orvik

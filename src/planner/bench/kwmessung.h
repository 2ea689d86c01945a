#pragma once

// What the optimiser measurements share: a monitor that cancels at a time
// limit, and the state a run reached.

#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwoptmonitor.h"
#include "planner/kwschueler.h"

#include <QElapsedTimer>
#include <utility>

namespace orvik::bench {

class FristMonitor : public TKWOptMonitor {
public:
    explicit FristMonitor(qint64 ms) : m_ms(ms) { m_uhr.start(); }
    bool abgebrochen() const override { return m_flag || m_uhr.elapsed() >= m_ms; }
    void Abbrechen() override { m_flag = true; }
    qint64 vergangen() const { return m_uhr.elapsed(); }

private:
    qint64 m_ms;
    bool m_flag = false;
    QElapsedTimer m_uhr;
};

// Unsatisfied pupils (an optimisation choice without course) and total score.
inline std::pair<int, int> zustand(TKW& kw)
{
    int u = 0, w = 0;
    for (TKWSchueler* s : kw.optschueler) {
        bool alle = true;
        for (TKWKursWahl* wahl : s->optwahlen)
            alle = alle && wahl->Kurs() && wahl->Kurs()->OptGesetzt();
        if (!alle)
            ++u;
        w += kw.SchuelerWertung(s);
    }
    return {u, w};
}

} // namespace orvik::bench

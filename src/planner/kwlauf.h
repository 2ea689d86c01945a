#pragma once

// The frame every optimisation run shares: mode and bars prepared before
// anything changes, the working set saved, and on an error the best state of
// the run (or the state before it) put back before the error is reported.

#include "planner/kw.h"

namespace orvik {

template <typename Worker>
TKWOptErgebnis TKW::Lauf(TKWOptMonitor& mon, bool mitModus, OptModi om, Worker worker, bool abbrechbar)
{
    TKWOptErgebnis erg;
    if (mitModus) {
        optModus = om;
        PreparePass13Leisten();
    }
    std::vector<TKWLeiste*> l1, l2;
    std::vector<TKWKurs*> w;
    BackupOptListen(l1, l2, w);
    m_mon = &mon;
    m_besteGemerkt = false;
    m_abbrechbar = abbrechbar;
    m_besteU = 0;
    m_besteW = 0;
    m_pumpZaehler = 0;
    m_begrenztBeiStart = anzBegrenzt();
    m_begrenzungGemeldet = false;
    m_pumpUhr.start();
    auto zurueck = [&]() {
        bool ok = false;
        if (m_besteGemerkt) {
            try {
                SetzeBesteLoesung();
                ok = true;
            } catch (const std::exception&) {
            }
        }
        if (!ok)
            RestoreOptListen(l1, l2, w);
    };
    try {
        worker(erg);
        MeldeBegrenzung();
    } catch (const EKWAbbruch&) {
        // Cancelled inside a search: the best state found so far (or the
        // state before the run) is the result.
        m_abbrechbar = false;
        zurueck();
        erg.schueler = m_besteU;
        erg.wertung = m_besteW;
        mon.Finished();
    } catch (const std::exception& e) {
        const auto* ex = dynamic_cast<const Exception*>(&e);
        erg.fehler = true;
        erg.fehlertext = ex ? ex->message() : QString::fromUtf8(e.what());
        m_abbrechbar = false;
        zurueck();
        mon.Fehler(erg.fehlertext);
        mon.Finished();
    }
    m_mon = nullptr;
    m_abbrechbar = false;
    erg.abgebrochen = mon.abgebrochen();
    return erg;
}

} // namespace orvik

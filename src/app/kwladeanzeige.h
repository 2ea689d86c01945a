#pragma once

#include "plannerlink/kwlink.h"

#include <memory>

namespace orvik {

class TKWAktivierenDlg;

// The load's progress in the running program: the window "Kursplaner
// aktivieren" below the main window, made when the load starts and freed at
// its end.
class TKWLadeAnzeige : public TKWLadeFortschritt {
public:
    TKWLadeAnzeige();
    ~TKWLadeAnzeige() override;

    void Zeigen(const QString& titel) override;
    void NeueGruppe(const QString& titel, int anzahl) override;
    void NextStep() override;
    void Schliessen() override;

    // The window while a load runs, else null.
    TKWAktivierenDlg* Fenster() const { return m_dlg.get(); }

private:
    std::unique_ptr<TKWAktivierenDlg> m_dlg;
};

} // namespace orvik

#pragma once

#include "plannerlink/kwlink.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace orvik {

// The non-modal window "Kursplaner aktivieren" that shows the load of the
// planner group by group.
class TKWAktivierenDlg : public QDialog, public TKWLadeFortschritt {
    Q_OBJECT
public:
    explicit TKWAktivierenDlg(QWidget* owner = nullptr);

    void Zeigen(const QString& titel) override;
    void NeueGruppe(const QString& titel, int anzahl) override;
    void NextStep() override;
    void Schliessen() override;

    QLabel* GruppeLabel = nullptr;
    QProgressBar* Fortschritt = nullptr;

private:
    int m_schritt = 0;
    int m_anzahl = 0;
    int m_gezeigt = -1;
};

} // namespace orvik

#pragma once

#include "plannerlink/kwlink.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace orvik {

// The non-modal window "Kursplaner aktivieren" that shows the load of the
// planner group by group, placed below the owner (the main window).
class TKWAktivierenDlg : public QDialog, public TKWLadeFortschritt {
    Q_OBJECT
public:
    explicit TKWAktivierenDlg(QWidget* owner = nullptr);

    void Zeigen(const QString& titel) override;
    void NeueGruppe(const QString& Bez, int max) override;
    void NextStep() override;
    void Schliessen() override;

    QLabel* GruppeLabel = nullptr;
    QProgressBar* ProgressBar = nullptr;

private:
    void platzieren();
};

} // namespace orvik

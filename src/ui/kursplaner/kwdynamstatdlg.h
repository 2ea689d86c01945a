#pragma once

#include "ui/kursplaner/kwgeneraloptstatdlg.h"

class QLabel;

namespace orvik {

// The run window of the dynamic assignment: passes done, the display value
// of the narrowing, the best state so far and the incompatible pupils.
class TKWDynamStatDlg : public TKWGeneralOptStatDlg {
    Q_OBJECT
public:
    // Passes done and the narrowing, asked in the worker's thread at its polls.
    using TInfo = std::function<void(int& iteration, double& fuehrEnge)>;

    explicit TKWDynamStatDlg(QWidget* owner = nullptr);
    void Init(TWorker worker, TInfo ninfoProc);

    QLabel* UnzufrSchueler = nullptr;
    QLabel* Wertung = nullptr;
    QLabel* Iteration = nullptr;
    QLabel* FuehrEnge = nullptr;
    QLabel* NichtKomp = nullptr;

protected:
    void Aktualisieren() override;
    void Erfassen() override;

private:
    TInfo infoProc;
    bool m_erfasst = false;
    int m_iteration = 0;
    double m_fuehrEnge = 0;
};

} // namespace orvik

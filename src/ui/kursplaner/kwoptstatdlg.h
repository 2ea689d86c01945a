#pragma once

#include "ui/kursplaner/kwgeneraloptstatdlg.h"

#include <QDateTime>

class QLabel;
class QProgressBar;
class QStatusBar;
class QWidget;

namespace orvik {

// The run window of the exhaustive distribution: the best state so far, the
// distribution tried of how many, and the time elapsed.
class TKWOptStatDlg : public TKWGeneralOptStatDlg {
    Q_OBJECT
public:
    // mitOptLeisten: the planner has optimisation bars (the progress panel shows).
    explicit TKWOptStatDlg(bool mitOptLeisten, QWidget* owner = nullptr);

    // Worker side.
    void SetAnzMoegl(double anzM) override;
    void NextKursVerteilung() override { ++zaehler; }

    QLabel* FreieSchueler = nullptr;
    QLabel* Wertung = nullptr;
    QWidget* Fortschritt = nullptr;
    QLabel* VersuchNr = nullptr;
    QLabel* AnzMoegl = nullptr;
    QProgressBar* Progress = nullptr;
    QStatusBar* StatusBar = nullptr;

    std::atomic<qint64> zaehler{0};
    QDateTime FStartTime;

protected:
    void Aktualisieren() override;

private:
    void AnzMoeglZeigen(double anzM);
};

} // namespace orvik

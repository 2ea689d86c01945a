#pragma once

#include "ui/kursplaner/kwgrossoptdlg.h"

class QButtonGroup;
class QPushButton;

namespace orvik {

// "Optimierung der Kursverteilung für Kurse in der QPhase": the part of the
// qualification phase and the course level chosen by two radio groups.
class TKWGKOptDlg : public TKWGrossOptDlg {
    Q_OBJECT
public:
    TKWGKOptDlg(TDM& dm, QWidget* parent = nullptr);
    ~TKWGKOptDlg() override;
    static TKWGKOptDlg* Instance();

    int GetOptJahrgSet() const override;
    void FillOptListen() override;

    QButtonGroup* OptBereichRG = nullptr; // 0 "nur Q1", 1 "Q1 und Q2", 2 "nur Q2"
    QButtonGroup* RadioGroup1 = nullptr;  // 0 "grundlegend", 1 "beide", 2 "erhöht"
    QPushButton* KopieButton = nullptr;

private:
    void bereichGeaendert();
};

} // namespace orvik

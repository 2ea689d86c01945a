#pragma once

#include "ui/kursplaner/kwgrossoptdlg.h"

namespace orvik {

// "Optimierung der Flex-Kurse (Einführungsphase)": all courses and the bars
// of both groups of the introductory phase, with the exhaustive run as
// procedure III.
class TKW11OptDlg : public TKWGrossOptDlg {
    Q_OBJECT
public:
    TKW11OptDlg(TDM& dm, QWidget* parent = nullptr);
    ~TKW11OptDlg() override;
    static TKW11OptDlg* Instance();

    int GetOptJahrgSet() const override { return 1 << oj11; }
    void FillOptListen() override;
};

} // namespace orvik

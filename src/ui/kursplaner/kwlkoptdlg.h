#pragma once

#include "ui/kursplaner/kwgeneraloptdlg.h"

namespace orvik {

// "Optimierung der Leistungskurse": the leading courses of the whole
// qualification phase on the bars of the higher level.
class TKWLKOptDlg : public TKWGeneralOptDlg {
    Q_OBJECT
public:
    TKWLKOptDlg(TDM& dm, QWidget* parent = nullptr);
    ~TKWLKOptDlg() override;
    static TKWLKOptDlg* Instance();

    int OptJahrgSet() const override { return (1 << oj12) | (1 << oj13); }
    void FillOptListen() override;
};

} // namespace orvik

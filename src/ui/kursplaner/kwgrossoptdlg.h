#pragma once

#include "ui/kursplaner/kwgeneraloptdlg.h"

class QHBoxLayout;

namespace orvik {

// The windows that optimise a whole part of the course years: procedures I
// (quick optimisation, neighbourhood search) and II (lock, initial
// distribution, neighbourhood search), the assignments and the course tools.
class TKWGrossOptDlg : public TKWGeneralOptDlg {
    Q_OBJECT
public:
    TKWGrossOptDlg(TDM& dm, QWidget* parent = nullptr);

    int OptJahrgSet() const override { return GetOptJahrgSet(); }
    virtual int GetOptJahrgSet() const = 0;

protected:
    // The row of procedure boxes, for a further procedure.
    QHBoxLayout* verfahren() const { return m_verfahren; }
    // The row of course tools, for a further tool.
    QHBoxLayout* werkzeuge() const { return m_werkzeuge; }

private:
    QHBoxLayout* m_verfahren = nullptr;
    QHBoxLayout* m_werkzeuge = nullptr;
};

} // namespace orvik

#pragma once

#include <QDialog>

class QTableWidget;

namespace orvik {

class TDM;
class TKW;

// "durchschn. Kursstärken": the average course sizes of the planner by
// course type and phase.
class TKWKursstaerkenDlg : public QDialog {
    Q_OBJECT
public:
    TKWKursstaerkenDlg(TDM& dm, TKW& kw, QWidget* parent = nullptr);

    QTableWidget* Grid = nullptr;
};

} // namespace orvik

#pragma once

#include <QDialog>

class QLineEdit;

namespace orvik {

class TPPlan;

// "Einstellen der Plangröße": the used days, times and rooms of the plan.
class TPPPlanGroesseDlg : public QDialog {
    Q_OBJECT
public:
    TPPPlanGroesseDlg(TPPlan& plan, QWidget* parent = nullptr);
    void accept() override;

    QLineEdit* TageEdit;
    QLineEdit* ZeitenEdit;
    QLineEdit* RaeumeEdit;

private:
    TPPlan& m_plan;
};

} // namespace orvik

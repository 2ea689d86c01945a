#pragma once

#include <QDialog>

class QLabel;
class QTableWidget;

namespace orvik {

class TPPlan;

// "Statistik": counts and average values of the exams and bundles of the plan.
class TPPStatistikDlg : public QDialog {
    Q_OBJECT
public:
    TPPStatistikDlg(const TPPlan& plan, QWidget* parent = nullptr);

    QLabel* SchuelerAnzahlLabel;
    QLabel* GesamtwertungLabel;
    QTableWidget* Grid;
};

} // namespace orvik

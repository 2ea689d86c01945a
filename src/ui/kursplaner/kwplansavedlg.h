#pragma once

#include "ui/kursplaner/kwplankontext.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvik {

// "Planungsstand speichern": saves the planning tables under a name.
class TKWPlanSaveDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKWPlanSaveDlg(TKWPlanKontext ctx, QWidget* parent = nullptr);

    void OKButtonClick();

    QLabel* InfoLabel;
    QLabel* TextLabel;
    QLineEdit* NameEdit;
    QPushButton* OKButton;
    QPushButton* CancelButton;

private:
    TKWPlanKontext m_ctx;
};

} // namespace orvik

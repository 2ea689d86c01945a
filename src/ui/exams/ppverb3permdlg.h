#pragma once

#include "exams/pptypes.h"

#include <QDialog>

class QLabel;
class QRadioButton;

namespace orvik {

class TPPVerbund;

// "Reihenfolge bestimmen": the order of the exams of a dropped 3-exam bundle.
class TPPVerb3PermDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPPVerb3PermDlg(QWidget* parent = nullptr);

    void InitDialog(TPPVerbund* averbund, TPermutation* apermziel);
    void accept() override;

    TPPVerbund* verbund = nullptr;
    TPermutation* permziel = nullptr;
    QLabel* TextLabel;
    QRadioButton* Perm123Radio;
    QRadioButton* Perm132Radio;
    QRadioButton* Perm213Radio;
    QRadioButton* Perm231Radio;
    QRadioButton* Perm312Radio;
    QRadioButton* Perm321Radio;
};

} // namespace orvik

#pragma once

#include "exams/pptypes.h"

#include <QDialog>

class QLabel;
class QRadioButton;

namespace orvik {

class TPPVerbund;

// "Reihenfolge bestimmen": the order of the exams of a dropped 2-exam bundle.
class TPPVerb2PermDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPPVerb2PermDlg(QWidget* parent = nullptr);

    void InitDialog(TPPVerbund* averbund, TPermutation* apermziel);
    void accept() override;

    TPPVerbund* verbund = nullptr;
    TPermutation* permziel = nullptr;
    QLabel* TextLabel;
    QRadioButton* Perm12Radio;
    QRadioButton* Perm21Radio;
};

} // namespace orvik

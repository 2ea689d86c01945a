#pragma once

#include <QDialog>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orvik {

class TGlobalDM;

// "Abiturzeugnis-Datum setzen": one certificate date for the pupils of the
// year group without, with or regardless of additional exams.
class TZeugnisDatumDlg : public QDialog {
    Q_OBJECT
public:
    explicit TZeugnisDatumDlg(TGlobalDM& global, QWidget* parent = nullptr);

    void OKButtonClick();

    QGroupBox* WelcheRG;
    QList<QRadioButton*> WelcheItems;
    QDateEdit* DatumPicker;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QLabel* Hinweis1;
    QLabel* Hinweis2;

private:
    TGlobalDM& m_global;
};

} // namespace orvik

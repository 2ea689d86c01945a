#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvik {

// "Passwort-Eingabe": the password of a year group of the earlier table
// storage, asked for while that year group is taken over.
class TPasswortEingabeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasswortEingabeDlg(int jahrgang, QWidget* parent = nullptr);

    QString password() const;

    QLabel* lblJahrgang;
    QLineEdit* edPasswort;
    QPushButton* btnOk;
    QPushButton* btnAbbrechen;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace orvik

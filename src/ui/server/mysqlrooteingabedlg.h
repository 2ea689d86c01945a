#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvik {

// "MySQL Root Passwort Eingabe": the server's root account for linking the
// program's account to the administration system's database. The account is
// kept in the installation data in memory only.
class TMySQLRootEingabeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMySQLRootEingabeDlg(QWidget* parent = nullptr);

    void testen();
    void speichern();

    QLineEdit* edRootUsername;
    QLineEdit* edRootPassword;
    QLabel* lblVerbindung;
    QPushButton* btnTesten;
    QPushButton* btnSpeichern;
    QPushButton* btnAbbrechen;
};

} // namespace orvik

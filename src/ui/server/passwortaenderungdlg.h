#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvik {

// "Ändern des Passwortes": kept from the earlier table storage. MySQL year
// groups have no password of their own, so nothing is stored; confirming
// opens the current year group again.
class TPasswortAenderungDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasswortAenderungDlg(int jahrgang, QWidget* parent = nullptr);

    // Opens the current year group again (set by the year-group lifecycle).
    static void SetOeffneJahrgang(std::function<void()> open);

    void ok();

    QLabel* lblJahrgang;
    QLineEdit* edAltesPasswort;
    QLineEdit* edNeuesPasswort;
    QLineEdit* edBestaetigung;
    QCheckBox* cbDeaktivieren;
    QPushButton* btnOk;
    QPushButton* btnAbbrechen;
};

} // namespace orvik

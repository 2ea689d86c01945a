#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace orvik {

class TZeqLoginModel;

// "Neues Passwort": the old password and the new one twice.
class TFormBenutzerPasswortAendernBase : public QDialog {
    Q_OBJECT
public:
    explicit TFormBenutzerPasswortAendernBase(QWidget* owner = nullptr);

    void SetLoginModel(TZeqLoginModel* state);
    void accept() override;

    // Runs the dialog on the state and stores the new password; false when
    // cancelled. Throws EBenutzerInvalid or EPasswordInvalid.
    static bool ChangePassword(QWidget* owner, TZeqLoginModel& state);

    QLineEdit* edtAltesKennwort;
    QLineEdit* edtPassword;
    QLineEdit* edtPassConfirm;
    QPushButton* btnOk;
    QPushButton* btnAbbrechen;

private:
    TZeqLoginModel* m_state = nullptr;
};

} // namespace orvik

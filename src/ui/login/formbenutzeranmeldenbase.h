#pragma once

#include "data/zeqloginlogik.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvik {

// "Sevrano Benutzer-Anmeldung": user name, password, the two remember
// boxes; ends with mrOk after a successful check, mrAbort when cancelled or
// after the third failure.
class TFormBenutzerAnmeldenBase : public QDialog {
    Q_OBJECT
public:
    explicit TFormBenutzerAnmeldenBase(QWidget* owner = nullptr);

    void SetLoginModel(TZeqLoginModel* state);
    int FailureCount() const { return lCounter; }

    // The acquisition step with this dialog; cancelled is set when the
    // program must end.
    static void AcquireLoginInformations(QWidget* owner, TZeqLoginModel& state, bool& cancelled);

    QLineEdit* edtUsername;
    QLineEdit* edtPassword;
    QCheckBox* cbStorePassword;
    QCheckBox* cbAutoLogon;
    QPushButton* btnOk;
    QPushButton* btnAbbrechen;
    QPushButton* btnPasswortAendern;
    QPushButton* btnErweitert;
    QLabel* imgProdukt;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void okClick();
    void passwortAendernClick();
    void erweitertClick();

    TZeqLoginModel* m_state = nullptr;
    int lCounter = 0;
};

// The login prompt of the window layer: the dialog above and an
// information box.
class TLoginDialogPrompt : public TZeqLoginPrompt {
public:
    explicit TLoginDialogPrompt(QWidget* owner = nullptr) : m_owner(owner) {}
    void ShowInformation(const QString& text) override;
    bool RunLoginDialog(TZeqLoginModel& state) override;

private:
    QWidget* m_owner;
};

} // namespace orvik

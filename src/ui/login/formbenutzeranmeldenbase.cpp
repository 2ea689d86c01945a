/*
 * Asks for user name and password and has them checked by a function held in the login model.
 * RunLoginDialog creates the dialog, binds the model and runs it; showEvent copies the model into
 * the fields, and okClick writes the fields back before the check. The outcome returns twice: as
 * the modal result, and as user ID and active flag in the model. AcquireLoginInformations wraps
 * this in a prompt for TZeqLoginLogik, which decides whether the program must end.
 */
#include "ui/login/formbenutzeranmeldenbase.h"

#include "data/passwordhash.h"
#include "data/usermessages.h"
#include "platform/ui/modalresult.h"
#include "platform/ui/resourcepictures.h"
#include "platform/util/exception.h"
#include "platform/ui/zusatzwarnungform.h"
#include "ui/login/formbenutzerpasswortaendernbase.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace orvik {

TFormBenutzerAnmeldenBase::TFormBenutzerAnmeldenBase(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormBenutzerAnmeldenBase"));
    setWindowTitle(QStringLiteral("Sevrano Benutzer-Anmeldung"));
    imgProdukt = new QLabel(this);
    imgProdukt->setObjectName(QStringLiteral("imgProdukt"));
    imgProdukt->setPixmap(ResourcePicture(QStringLiteral("PROGRAMM")));
    edtUsername = new QLineEdit(this);
    edtUsername->setObjectName(QStringLiteral("edtUsername"));
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    cbStorePassword = new QCheckBox(QStringLiteral("Passwort speichern"), this);
    cbStorePassword->setObjectName(QStringLiteral("cbStorePassword"));
    cbStorePassword->setToolTip(QStringLiteral("Legt fest, ob das Programm sich das Kennwort merken soll. Das Speichern "
                                               "von Kennwörtern ist mit Sicherheitsrisiken verbunden."));
    cbAutoLogon = new QCheckBox(QStringLiteral("automatisches Anmelden"), this);
    cbAutoLogon->setObjectName(QStringLiteral("cbAutoLogon"));
    cbAutoLogon->setToolTip(QStringLiteral("Legt fest, ob das Programm den Benutzer beim Start automatisch anmelden "
                                           "soll. Dies Option ist nur sinnvoll in Verbindung mit gespeicherten "
                                           "Kennwörtern."));
    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    btnPasswortAendern = new QPushButton(QStringLiteral("Passwort ändern..."), this);
    btnPasswortAendern->setObjectName(QStringLiteral("btnPasswortAendern"));
    btnErweitert = new QPushButton(QStringLiteral("Erweitert >>"), this);
    btnErweitert->setObjectName(QStringLiteral("btnErweitert"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Sevrano-Benutzername"), edtUsername);
    form->addRow(QStringLiteral("Passwort"), edtPassword);
    form->addRow(QString(), cbStorePassword);
    auto* top = new QHBoxLayout;
    top->addWidget(imgProdukt);
    top->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnPasswortAendern);
    buttons->addWidget(btnErweitert);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnAbbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(cbAutoLogon);
    // The fixed size constraint makes the window follow its size hint, so it grows when
    // erweitertClick reveals the automatic logon box and shrinks when showEvent hides it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOk, &QPushButton::clicked, this, &TFormBenutzerAnmeldenBase::okClick);
    connect(btnAbbrechen, &QPushButton::clicked, this, &TFormBenutzerAnmeldenBase::reject);
    connect(btnPasswortAendern, &QPushButton::clicked, this, &TFormBenutzerAnmeldenBase::passwortAendernClick);
    connect(btnErweitert, &QPushButton::clicked, this, &TFormBenutzerAnmeldenBase::erweitertClick);
}

// The model is not owned and must outlive the dialog's use of it. With null the title stays as
// built, and the Ok and change-password buttons do nothing.
void TFormBenutzerAnmeldenBase::SetLoginModel(TZeqLoginModel* state)
{
    m_state = state;
    if (state)
        setWindowTitle(QStringLiteral("%1 (%2)").arg(QStringLiteral("Sevrano Benutzer-Anmeldung"), state->Schulnummer));
}

// Runs at every show, so the extended part is folded again and the fields are reloaded from the
// model, replacing anything typed before.
void TFormBenutzerAnmeldenBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    cbAutoLogon->hide();
    btnErweitert->show();
    if (m_state) {
        edtUsername->setText(m_state->Username);
        cbStorePassword->setChecked(m_state->SaveLogin);
        edtPassword->setText(m_state->Password);
        cbAutoLogon->setChecked(m_state->AutoLogin);
    }
    // Centres on the area left free by task bars. With the centre at (960, 520) and a window of
    // 400 x 200, whose rect centre is (199, 99), the window moves to (761, 421).
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    // With a known user name only the password is left to enter; selecting it lets the first
    // keystroke replace a stored one.
    if (!edtUsername->text().isEmpty()) {
        edtPassword->setFocus();
        edtPassword->selectAll();
    } else {
        edtUsername->setFocus();
    }
}

// Escape and the window's close button arrive here too, since QDialog routes both through reject.
void TFormBenutzerAnmeldenBase::reject()
{
    // cancelling ends the program silently: the user chose so, nothing failed
    done(mrAbort);
}

void TFormBenutzerAnmeldenBase::erweitertClick()
{
    btnErweitert->hide();
    cbAutoLogon->show();
}

// Validates, writes the fields to the model, then checks the login. The early returns leave the
// dialog open and the model unchanged, and they do not count as failed attempts.
void TFormBenutzerAnmeldenBase::okClick()
{
    if (!m_state)
        return;
    // An empty password is allowed, but only after the warning is confirmed with Ok. The && keeps
    // the warning from appearing when a password was typed.
    if (edtPassword->text().isEmpty()
        && TZusatzWarnungForm::ZeigeZusatzWarnung(QStringLiteral("Datensicherheit"),
                                                  QStringLiteral("Sie haben kein Passwort angegeben. Dies stellt ein "
                                                                 "potentielles Sicherheitsrisiko dar."),
                                                  this)
               != mrOk)
        return;
    if (!PasswordHash::Zulaessig(edtPassword->text())) {
        userMessages().ShowWarning(QString(), QString::fromUtf8(PasswordHash::UnzulaessigMessage));
        return;
    }
    m_state->Username = edtUsername->text();
    m_state->SaveLogin = cbStorePassword->isChecked();
    m_state->Password = edtPassword->text();
    m_state->AutoLogin = cbAutoLogon->isChecked();
    // The login is reset before the check, so a rejected or throwing check cannot leave an earlier
    // user marked as logged in.
    m_state->SetLoggedInUserID(0);
    m_state->UserIsActive = false;
    // A missing check function is a setup error, so it throws instead of being counted as a wrong
    // password.
    if (!m_state->CheckLoginCredentialsFunction)
        throw Exception(QStringLiteral("CheckLoginCredentialsFunction is undefined for ZeqLogin"));
    const int id = m_state->CheckLoginCredentialsFunction(m_state->Username, m_state->Password);
    // Only a positive ID is a success; 0 and negative values count as a failed attempt.
    if (id > 0) {
        m_state->SetLoggedInUserID(id);
        m_state->UserIsActive = true;
        done(mrOk);
        return;
    }
    userMessages().ShowWarning(QString(), QStringLiteral("Der Benutzername existiert nicht oder das Passwort ist falsch!"));
    ++lCounter;
    // The first two failures leave lCounter at 1 and 2 and the dialog open. The third makes it 3,
    // which shows the second message and ends with mrAbort. The count belongs to this dialog
    // object, so a new dialog starts at 0.
    if (lCounter > 2) {
        userMessages().ShowWarning(QString(), QStringLiteral("Das Programm wird beendet, da die Anmeldung fehlgesschlagen ist."));
        done(mrAbort);
    }
}

// The typed name goes into the model first, because the change dialog takes the user from there.
// After a successful change the field is emptied for the new password; after a cancel the typed
// text stays.
void TFormBenutzerAnmeldenBase::passwortAendernClick()
{
    if (!m_state)
        return;
    m_state->Username = edtUsername->text();
    m_state->Password = edtPassword->text();
    try {
        if (TFormBenutzerPasswortAendernBase::ChangePassword(this, *m_state)) {
            edtPassword->clear();
            edtPassword->setFocus();
        }
    } catch (const std::exception& e) {
        // An Exception supplies its own message; any other standard exception is read from what()
        // as UTF-8. Nothing is rethrown, so the clearing below runs after an error as well.
        const auto* ex = dynamic_cast<const Exception*>(&e);
        userMessages().ShowError(QStringLiteral("Das Ändern des Passworts war nicht möglich. ")
                                 + (ex ? ex->message() : QString::fromUtf8(e.what())));
    }
    // the typed password is not kept beyond the change
    m_state->ClearPassword();
}

void TFormBenutzerAnmeldenBase::AcquireLoginInformations(QWidget* owner, TZeqLoginModel& state, bool& cancelled)
{
    TLoginDialogPrompt prompt(owner);
    // cancelled is written on every normal return: true for aeProgrammBeenden, false for any other
    // result.
    cancelled = TZeqLoginLogik::AcquireLoginInformations(state, &prompt) == TAnmeldeErgebnis::aeProgrammBeenden;
}

void TLoginDialogPrompt::ShowInformation(const QString& text)
{
    userMessages().ShowInformation(QString(), text);
}

// Each call builds a new dialog on the caller's state, so whatever the dialog entered there is
// available after the return. Any result but mrOk gives false.
bool TLoginDialogPrompt::RunLoginDialog(TZeqLoginModel& state)
{
    TFormBenutzerAnmeldenBase dlg(m_owner);
    dlg.SetLoginModel(&state);
    return dlg.exec() == mrOk;
}

} // namespace orvik

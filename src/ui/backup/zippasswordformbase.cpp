/*
 * Implements the common password dialog, whose mode decides both layout and checking: zmZip shows
 * a confirmation field and validates the input, other modes show one field and accept any text.
 * Input in the header creates the form, sets the mode and runs it; the button handlers end it with
 * mrOk, mrIgnore or mrCancel, from which Input decides what happens to the caller's password.
 * Warnings go through one replaceable presenter shared by all instances.
 */
#include "ui/backup/zippasswordformbase.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace orvik {

namespace {

// Created on first use and empty until SetWarningPresenter fills it; while it is empty,
// showWarning uses QMessageBox.
TZipPasswordFormBase::WarningPresenter& presenter()
{
    static TZipPasswordFormBase::WarningPresenter p;
    return p;
}

void showWarning(QWidget* parent, const QString& caption, const QString& text)
{
    if (presenter())
        presenter()(parent, caption, text);
    else
        QMessageBox::warning(parent, caption, text);
}

} // namespace

// Passing the returned presenter back in restores the earlier state; an empty one brings the
// message box back.
TZipPasswordFormBase::WarningPresenter TZipPasswordFormBase::SetWarningPresenter(WarningPresenter p)
{
    WarningPresenter previous = std::move(presenter());
    presenter() = std::move(p);
    return previous;
}

TZipPasswordFormBase::TZipPasswordFormBase(QWidget* owner, const QString& name)
    : QDialog(owner, Qt::Tool)
    , edtPassword(new QLineEdit(this))
    , edtPassConfirm(new QLineEdit(this))
    , lbPassword(new QLabel(QStringLiteral("Passwort"), this))
    , lbPassConfirm(new QLabel(QStringLiteral("Passwort bestätigen"), this))
    , btnOk(new QPushButton(QStringLiteral("Ok"), this))
    , btnOhne(new QPushButton(QStringLiteral("Kein Passwort"), this))
    , btnCancel(new QPushButton(QStringLiteral("Abbrechen"), this))
{
    setObjectName(name);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassConfirm->setObjectName(QStringLiteral("edtPassConfirm"));
    lbPassConfirm->setObjectName(QStringLiteral("lbPassConfirm"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOhne->setObjectName(QStringLiteral("btnOhne"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassConfirm->setEchoMode(QLineEdit::Password);
    lbPassword->setBuddy(edtPassword);
    lbPassConfirm->setBuddy(edtPassConfirm);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &TZipPasswordFormBase::okClicked);
    connect(btnOhne, &QPushButton::clicked, this, &TZipPasswordFormBase::ohneClicked);
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // Gives the form a complete layout from the start; Input sets the real mode before exec.
    setZipModus(zmZip);
}

std::optional<QPoint> TZipPasswordFormBase::Mitte() const
{
    return BildschirmMitte();
}

std::optional<QPoint> TZipPasswordFormBase::BildschirmMitte()
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry().center();
    return std::nullopt;
}

// Placement waits until showing because the size is fixed by then and the virtual Mitte reaches
// the derived form. Without a centre the dialog is not moved.
void TZipPasswordFormBase::showEvent(QShowEvent* event)
{
    if (const std::optional<QPoint> mitte = Mitte())
        move(*mitte - rect().center());
    QDialog::showEvent(event);
}

QString TZipPasswordFormBase::PasswordText() const
{
    return edtPassword->text();
}

void TZipPasswordFormBase::setZipModus(TZipModus modus)
{
    m_modus = modus;
    const bool zip = modus == zmZip;
    const int fieldHeight = 21;
    lbPassword->setGeometry(8, 4, 240, 16);
    edtPassword->setGeometry(8, 20, 240, fieldHeight);
    lbPassConfirm->setGeometry(8, 46, 240, 16);
    edtPassConfirm->setGeometry(8, 62, 240, fieldHeight);
    lbPassConfirm->setVisible(zip);
    edtPassConfirm->setVisible(zip);
    btnOhne->setVisible(zip);
    // Without the second field the buttons move up to 92 - 21 - 21 = 50, while the window shrinks
    // only by one field height, from 127 to 106.
    const int buttonTop = zip ? 92 : 92 - fieldHeight - 21;
    if (zip) {
        btnOk->setGeometry(8, buttonTop, 65, 25);
        btnOhne->setGeometry(78, buttonTop, 94, 25);
        btnCancel->setGeometry(177, buttonTop, 65, 25);
        setFixedSize(256, 127);
    } else {
        btnOk->setGeometry(86, buttonTop, 75, 25);
        btnCancel->setGeometry(167, buttonTop, 75, 25);
        setFixedSize(256, 127 - fieldHeight);
    }
}

// The order matters: the length check comes before front(), which must not be called on an empty
// string. "aaaa" is rejected because all 4 characters equal the first; "aaab" has only 3 such
// characters and passes.
QString TZipPasswordFormBase::PruefePasswort(const QString& password, const QString& confirm)
{
    if (password != confirm)
        return QStringLiteral("Die eingegebenen Passwörter stimmen nicht überein. Geben Sie Ihr Passwort in beide Textfelder ein.");
    if (password.size() < 4)
        return QStringLiteral("Das Passwort muss mindestens 4 Zeichen lang sein");
    if (password.count(password.front()) == password.size())
        return QStringLiteral("Das Passwort darf keine Folge gleicher Zeichen sein.");
    return {};
}

// A rejected password returns without done(), so the dialog stays open with the input kept. When
// opening an archive nothing is checked here, not even for empty text.
void TZipPasswordFormBase::okClicked()
{
    if (m_modus == zmZip) {
        const QString problem = PruefePasswort(edtPassword->text(), edtPassConfirm->text());
        if (!problem.isEmpty()) {
            showWarning(this, windowTitle(), problem);
            return;
        }
    }
    done(mrOk);
}

// The button is hidden outside zmZip, and the guard keeps mrIgnore from being returned in those
// modes as well.
void TZipPasswordFormBase::ohneClicked()
{
    if (m_modus != zmZip)
        return;
    edtPassword->clear();
    edtPassConfirm->clear();
    done(mrIgnore);
}

} // namespace orvik

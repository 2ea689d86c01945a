/*
 * Shows a password form for one year group and, on confirmation, calls a callback shared by all
 * instances. The callback has to be registered through SetOeffneJahrgang beforehand, otherwise
 * confirming just closes the dialog. ok() compares the two new entries and lets the dialog close
 * only when they match.
 */
#include "ui/server/passwortaenderungdlg.h"

#include "platform/ui/errorbox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

namespace {
// A function-local static is built on first use, so the setter can be called at any point of
// program start.
std::function<void()>& oeffneJahrgang()
{
    static std::function<void()> f;
    return f;
}

// The field has no parent yet; it gets one when its layout is installed on the dialog.
QLineEdit* masked(const QString& name)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setEchoMode(QLineEdit::Password);
    return e;
}
} // namespace

void TPasswortAenderungDlg::SetOeffneJahrgang(std::function<void()> open)
{
    oeffneJahrgang() = std::move(open);
}

TPasswortAenderungDlg::TPasswortAenderungDlg(int jahrgang, QWidget* parent)
    : QDialog(parent)
    , lblJahrgang(new QLabel(QString::number(jahrgang)))
    , edAltesPasswort(masked(QStringLiteral("edAltesPasswort")))
    , edNeuesPasswort(masked(QStringLiteral("edNeuesPasswort")))
    , edBestaetigung(masked(QStringLiteral("edBestaetigung")))
    , cbDeaktivieren(new QCheckBox(QStringLiteral("Passwortschutz &deaktivieren")))
    , btnOk(new QPushButton(QStringLiteral("&OK")))
    , btnAbbrechen(new QPushButton(QStringLiteral("Abbrechen")))
{
    setObjectName(QStringLiteral("PasswortAenderungDlg"));
    setWindowTitle(QStringLiteral("Ändern des Passwortes"));
    // Disabling keeps the typed text, so unticking the box brings both entries back as they were.
    connect(cbDeaktivieren, &QCheckBox::toggled, this, [this](bool on) {
        edNeuesPasswort->setEnabled(!on);
        edBestaetigung->setEnabled(!on);
    });
    connect(btnOk, &QPushButton::clicked, this, &TPasswortAenderungDlg::ok);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* info = new QLabel(QStringLiteral("Bitte beachten Sie: Um das Passwort eines gesamten Jahrgangs zu ändern, "
                                           "müssen Sie im Augenblick der einzige Benutzer sein, der auf die Daten zugreift."));
    info->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Zugriff auf Jahrgang:"), lblJahrgang);
    // The mnemonic in a caption works only with a buddy: Alt+A on "&Altes Passwort:" moves the
    // focus to edAltesPasswort.
    const auto row = [form](const QString& caption, QLineEdit* e) {
        auto* l = new QLabel(caption);
        l->setBuddy(e);
        form->addRow(l, e);
    };
    row(QStringLiteral("&Altes Passwort:"), edAltesPasswort);
    row(QStringLiteral("&Neues Passwort:"), edNeuesPasswort);
    row(QStringLiteral("&Bestätigung:"), edBestaetigung);
    form->addRow(QString(), cbDeaktivieren);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnAbbrechen);
    auto* l = new QVBoxLayout(this);
    l->addWidget(info);
    l->addLayout(form);
    l->addLayout(buttons);
}

void TPasswortAenderungDlg::ok()
{
    // Two empty fields are equal and pass. A mismatch leaves the dialog open with its entries in
    // place.
    if (edNeuesPasswort->text() != edBestaetigung->text()) {
        ShowErrorBox(this, QStringLiteral("Passwort-Bestätigung fehlerhalt"));
        return;
    }
    // Calling an empty std::function throws, hence the check. The callback runs before accept(),
    // so the dialog is still open meanwhile.
    if (oeffneJahrgang())
        oeffneJahrgang()();
    accept();
}

} // namespace orvik

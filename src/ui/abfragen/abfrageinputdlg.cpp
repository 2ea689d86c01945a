/*
 * Asks for one parameter value in a small dialog. Execute fills the controls through Prepare, runs
 * the modal loop and hands the text back through its reference argument.
 */
#include "ui/abfragen/abfrageinputdlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvik {

TAbfrageInputDlg::TAbfrageInputDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Parameter der Abfrage eingeben"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Name des Parameters:"), this));
    NameLabel = new QLabel(this);
    layout->addWidget(NameLabel);
    WertEdit = new QLineEdit(this);
    layout->addWidget(WertEdit);
    auto* hint = new QLabel(
        QStringLiteral("Denken Sie bei String-Parametern an das Einschließen des Wertes in Anführungszeichen!"), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TAbfrageInputDlg::Prepare(const QString& name, const QString& value)
{
    NameLabel->setText(name);
    WertEdit->setText(value);
    // With the old value selected, typing replaces it at once.
    WertEdit->selectAll();
}

bool TAbfrageInputDlg::Execute(const QString& name, QString& value)
{
    Prepare(name, value);
    // On cancel, value stays as the caller passed it, and false tells the caller so.
    if (exec() != QDialog::Accepted)
        return false;
    // The text is taken as typed, without trimming or quoting; the hint in the dialog leaves the
    // quotes to the user.
    value = WertEdit->text();
    return true;
}

} // namespace orvik

/*
 * Saves the current planning state under a name typed by the user. OKButtonClick checks the name,
 * asks before overwriting and saves, all inside MitGeschlossenemJahrgang while the year group is
 * closed. A bad name, a No or a failed save leaves the dialog open with the text still in the
 * field.
 */
#include "ui/kursplaner/kwplansavedlg.h"

#include "data/usermessages.h"
#include "plannerlink/kwplanungsstand.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

TKWPlanSaveDlg::TKWPlanSaveDlg(TKWPlanKontext ctx, QWidget* parent)
    : QDialog(parent)
    , InfoLabel(new QLabel(QStringLiteral("Sie können den aktuellen Planungsstand sichern."), this))
    , TextLabel(new QLabel(QStringLiteral("Bitte geben Sie den Namen an,\r\nunter dem der aktuelle Planungsstand "
                                          "gesichert werden soll."),
                           this))
    , NameEdit(new QLineEdit(this))
    , m_ctx(std::move(ctx))
{
    setWindowTitle(QStringLiteral("Planungsstand speichern"));
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    auto* nameLabel = new QLabel(QStringLiteral("&Name:"), this);
    nameLabel->setBuddy(NameEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OKButton = buttons->button(QDialogButtonBox::Ok);
    CancelButton = buttons->button(QDialogButtonBox::Cancel);
    // The button box's accepted signal is not connected, so OK closes the dialog only through
    // accept() in OKButtonClick.
    connect(OKButton, &QPushButton::clicked, this, &TKWPlanSaveDlg::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(nameLabel);
    zeile->addWidget(NameEdit, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(InfoLabel);
    layout->addWidget(TextLabel);
    layout->addLayout(zeile);
    layout->addWidget(buttons);
}

void TKWPlanSaveDlg::OKButtonClick()
{
    bool fertig = false;
    const QString name = NameEdit->text();
    const QString fehler = MitGeschlossenemJahrgang(m_ctx, [&] {
        // The name error is thrown so that it comes back in fehler and is shown after the year
        // group has been reopened.
        const QString falsch = TKWPlanungsstand::NamensFehler(name, m_ctx.prefix);
        if (!falsch.isEmpty())
            throw Exception(falsch);
        TKWPlanungsstand stand(m_ctx.jahrgangVerbindung, m_ctx.prefix);
        // Looks for the database name derived from the input, not the input itself. A No returns
        // with fertig false and no error, so the dialog stays open without a message.
        if (stand.Existiert(stand.DatenbankName(name)) &&
            !KWPlanFrage(m_ctx,
                         QStringLiteral("Eine Sicherung unter diesem Namen wurde bereits angelegt\n\rWollen Sie diese "
                                        "Sicherung überschreiben?"),
                         this))
            return;
        // Set only after the question, which therefore appears with the normal pointer; the local
        // struct restores the cursor even when Speichern throws.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Cursor {
            ~Cursor() { QApplication::restoreOverrideCursor(); }
        } cursor;
        stand.Speichern(name, m_ctx.createScript);
        fertig = true;
    });
    if (!fehler.isEmpty())
        userMessages().ShowError(fehler);
    // An error in the reopening alone leaves fertig true, so the dialog still closes after showing
    // it.
    if (fertig)
        accept();
}

} // namespace orvik

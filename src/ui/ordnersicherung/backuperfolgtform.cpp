/*
 * Lays out its label and button once in the constructor, but works out its position anew on every
 * show, so it follows an owner that has moved in between.
 */
#include "ui/ordnersicherung/backuperfolgtform.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

TBackupErfolgtForm::TBackupErfolgtForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Datenwiederherstellung"));
    lblText = new QLabel(QStringLiteral("Bitte warten..."), this);
    lblText->setAlignment(Qt::AlignCenter);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblText);
    l->addWidget(btnAbbrechen, 0, Qt::AlignCenter);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::close);
}

void TBackupErfolgtForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // With the owner's centre at 500,400 and a window of 200 x 100, whose own centre is 99,49, the
    // top left corner goes to 401,351. Without a parent the default position stays.
    if (QWidget* o = parentWidget())
        move(o->geometry().center() - rect().center());
}

} // namespace orvik

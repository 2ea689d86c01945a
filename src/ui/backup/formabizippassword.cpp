#include "ui/backup/formabizippassword.h"

#include <QGuiApplication>
#include <QScreen>

namespace orvik {

TFormAbiZipPassword::TFormAbiZipPassword(QWidget* owner) : TZipPasswordFormBase(owner)
{
    setObjectName(QStringLiteral("FormAbiZipPassword"));
}

int TFormAbiZipPassword::InputPassword(QWidget* AOwner, TZipModus modus, const QString& cCaption, QString& Password)
{
    return Input<TFormAbiZipPassword>(AOwner, modus, cCaption, Password);
}

void TFormAbiZipPassword::showEvent(QShowEvent* event)
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    TZipPasswordFormBase::showEvent(event);
}

} // namespace orvik

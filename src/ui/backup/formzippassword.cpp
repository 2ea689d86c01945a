#include "ui/backup/formzippassword.h"

#include <QGuiApplication>
#include <QScreen>

namespace orvik {

TFormZipPassword::TFormZipPassword(QWidget* owner) : TZipPasswordFormBase(owner)
{
    setObjectName(QStringLiteral("FormZipPassword"));
}

int TFormZipPassword::InputPassword(QWidget* AOwner, TZipModus modus, const QString& cCaption, QString& Password)
{
    return Input<TFormZipPassword>(AOwner, modus, cCaption, Password);
}

void TFormZipPassword::showEvent(QShowEvent* event)
{
    if (QWidget* owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    TZipPasswordFormBase::showEvent(event);
}

} // namespace orvik

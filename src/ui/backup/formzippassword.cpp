/*
 * Centres the shared zip password dialog on the top-level window that contains its owner, or on
 * the primary screen when there is no owner.
 */
#include "ui/backup/formzippassword.h"

namespace orvik {

TFormZipPassword::TFormZipPassword(QWidget* owner) : TZipPasswordFormBase(owner, QStringLiteral("FormZipPassword"))
{
}

int TFormZipPassword::InputPassword(QWidget* AOwner, TZipModus modus, const QString& cCaption, QString& Password)
{
    return Input<TFormZipPassword>(AOwner, modus, cCaption, Password);
}

std::optional<QPoint> TFormZipPassword::Mitte() const
{
    if (QWidget* owner = parentWidget())
        return owner->window()->geometry().center();
    return BildschirmMitte();
}

} // namespace orvik

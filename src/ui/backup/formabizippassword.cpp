/*
 * Runs the shared zip password dialog under its own object name and leaves Mitte to the base,
 * which centres on the screen.
 */
#include "ui/backup/formabizippassword.h"

namespace orvik {

TFormAbiZipPassword::TFormAbiZipPassword(QWidget* owner)
    : TZipPasswordFormBase(owner, QStringLiteral("FormAbiZipPassword"))
{
}

int TFormAbiZipPassword::InputPassword(QWidget* AOwner, TZipModus modus, const QString& cCaption, QString& Password)
{
    return Input<TFormAbiZipPassword>(AOwner, modus, cCaption, Password);
}

} // namespace orvik

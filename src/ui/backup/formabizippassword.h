#pragma once

#include "ui/backup/zippasswordformbase.h"

namespace orvik {

// The password of a backup archive; centred on the screen.
class TFormAbiZipPassword : public TZipPasswordFormBase {
    Q_OBJECT
public:
    explicit TFormAbiZipPassword(QWidget* owner);

    // Asks the password; returns mrOk, mrIgnore ("Kein Passwort", password
    // emptied) or mrCancel (password unchanged).
    static int InputPassword(QWidget* AOwner, TZipModus modus, const QString& cCaption, QString& Password);
};

} // namespace orvik

#pragma once

#include "ui/backup/zippasswordformbase.h"

namespace orvik {

// The password of a zipped exchange or administration backup; centred on
// its owner.
class TFormZipPassword : public TZipPasswordFormBase {
    Q_OBJECT
public:
    explicit TFormZipPassword(QWidget* owner);

    // As TFormAbiZipPassword::InputPassword.
    static int InputPassword(QWidget* AOwner, TZipModus modus, const QString& cCaption, QString& Password);

protected:
    std::optional<QPoint> Mitte() const override;
};

} // namespace orvik

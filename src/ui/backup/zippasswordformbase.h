#pragma once

#include "data/datensicherungdm.h"
#include "platform/ui/modalresult.h"

#include <QDialog>
#include <QPoint>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace orvik {

// The password dialog of zip archives: one field when opening, two with
// "Kein Passwort" when creating. The two forms differ only in placement.
class TZipPasswordFormBase : public QDialog {
    Q_OBJECT
public:
    TZipPasswordFormBase(QWidget* owner, const QString& name);

    TZipModus ZipModus() const { return m_modus; }
    QString PasswordText() const;
    void setZipModus(TZipModus modus);

    // Shows a rejected input (warning icon, the dialog's caption); tests
    // replace it to see the texts. Returns the previous presenter.
    using WarningPresenter = std::function<void(QWidget* parent, const QString& caption, const QString& text)>;
    static WarningPresenter SetWarningPresenter(WarningPresenter presenter);

    // The first failed check of a new password, empty when it is fine.
    static QString PruefePasswort(const QString& password, const QString& confirm);

    QLineEdit* edtPassword;
    QLineEdit* edtPassConfirm;
    QLabel* lbPassword;
    QLabel* lbPassConfirm;
    QPushButton* btnOk;
    QPushButton* btnOhne;
    QPushButton* btnCancel;

protected:
    // Where the dialog's centre goes when it is shown.
    virtual std::optional<QPoint> Mitte() const;
    // The centre of the primary screen's free area (none without a screen).
    static std::optional<QPoint> BildschirmMitte();
    void showEvent(QShowEvent* event) override;

    // Runs the dialog of type Form; the result is a TModalResult.
    template <class Form>
    static int Input(QWidget* AOwner, TZipModus modus, const QString& cCaption, QString& Password);

private:
    void okClicked();
    void ohneClicked();

    TZipModus m_modus = zmZip;
};

template <class Form>
int TZipPasswordFormBase::Input(QWidget* AOwner, TZipModus modus, const QString& cCaption, QString& Password)
{
    try {
        Form form(AOwner);
        form.setWindowTitle(QStringLiteral("Passwort für %1:").arg(cCaption));
        form.setZipModus(modus);
        const int result = form.exec();
        if (result == mrOk)
            Password = form.PasswordText();
        else if (result == mrIgnore)
            Password.clear();
        return result == mrOk || result == mrIgnore ? result : mrCancel;
    } catch (...) {
        return mrCancel;
    }
}

} // namespace orvik

/*
 * Checks the password rules of the zip forms directly and then through both dialogs. InputPassword
 * opens a modal form, so each test first queues a handler with OnNextModal that fills the fields
 * and presses a button. The result code and the password variable passed in are compared
 * afterwards: OK replaces the password, the button for no password empties it and cancelling keeps
 * it. Warnings are caught by a presenter, since a real message box would need an answer of its
 * own.
 */
#include "ui/backup/formabizippassword.h"
#include "ui/backup/formzippassword.h"
#include "ui/tests/login_modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

// Collects the forms' warnings as "caption|text" while it lives and puts the former presenter back
// when it goes. The installed lambda holds this object's address, so the object must outlive the
// dialog call it watches.
struct Warnings {
    Warnings()
    {
        previous = TZipPasswordFormBase::SetWarningPresenter([this](QWidget*, const QString& caption, const QString& text) {
            shown.append(caption + QStringLiteral("|") + text);
        });
    }
    ~Warnings() { TZipPasswordFormBase::SetWarningPresenter(previous); }
    TZipPasswordFormBase::WarningPresenter previous;
    QStringList shown;
};

template <class Form>
class ZipPasswordForms : public ::testing::Test {};

using Forms = ::testing::Types<TFormAbiZipPassword, TFormZipPassword>;
TYPED_TEST_SUITE(ZipPasswordForms, Forms);

} // namespace

TEST(ZipPassword, ChecksInOrder)
{
    struct Case {
        const char* password;
        const char* confirm;
        const char* problem;
    };
    // The order shows where an entry breaks two rules: "abc" and "abd" differ and are too short,
    // yet the mismatch is reported. "aaab" passes, because a run is refused only if it makes up
    // the whole password. The umlauts prove that characters are counted, not bytes: "ääää" is
    // eight bytes in UTF-8 but four characters.
    const Case cases[] = {
        {"abcd", "abce", "Die eingegebenen Passwörter stimmen nicht überein. Geben Sie Ihr Passwort in beide Textfelder ein."},
        {"abc", "abd", "Die eingegebenen Passwörter stimmen nicht überein. Geben Sie Ihr Passwort in beide Textfelder ein."},
        {"abc", "abc", "Das Passwort muss mindestens 4 Zeichen lang sein"},
        {"", "", "Das Passwort muss mindestens 4 Zeichen lang sein"},
        {"aaaa", "aaaa", "Das Passwort darf keine Folge gleicher Zeichen sein."},
        {"ääää", "ääää", "Das Passwort darf keine Folge gleicher Zeichen sein."},
        {"aaab", "aaab", ""},
        {"Grün", "Grün", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TZipPasswordFormBase::PruefePasswort(QString::fromUtf8(c.password), QString::fromUtf8(c.confirm)),
                  QString::fromUtf8(c.problem))
            << c.password;
}

// Runs once for each form type, so both must behave the same down to size and caption.
TYPED_TEST(ZipPasswordForms, CreatingChecksKeepsOpenAndReturnsPassword)
{
    Warnings warnings;
    QString password = QStringLiteral("vorher");
    QStringList seen;
    OnNextModal([&](QWidget* w) {
        auto* form = qobject_cast<TZipPasswordFormBase*>(w);
        ASSERT_NE(form, nullptr);
        seen << form->windowTitle() << QString::number(form->width()) + "x" + QString::number(form->height());
        seen << (form->edtPassConfirm->isVisibleTo(form) ? "confirm" : "-") << (form->btnOhne->isVisibleTo(form) ? "ohne" : "-");
        EXPECT_EQ(form->edtPassword->echoMode(), QLineEdit::Password);
        form->edtPassword->setText("abcd");
        form->edtPassConfirm->setText("abce");
        // The recorder does not block, so the refused click returns here and the same handler can
        // correct the entry and press OK again.
        form->btnOk->click();
        EXPECT_TRUE(form->isVisible());
        form->edtPassConfirm->setText("abcd");
        form->btnOk->click();
    });
    EXPECT_EQ(TypeParam::InputPassword(nullptr, zmZip, QStringLiteral("Datensicherung"), password), mrOk);
    EXPECT_EQ(password, QStringLiteral("abcd"));
    EXPECT_EQ(seen, (QStringList{"Passwort für Datensicherung:", "256x127", "confirm", "ohne"}));
    EXPECT_EQ(warnings.shown, QStringList{"Passwort für Datensicherung:|Die eingegebenen Passwörter stimmen nicht überein. "
                                          "Geben Sie Ihr Passwort in beide Textfelder ein."});
}

TYPED_TEST(ZipPasswordForms, WithoutPasswordEmptiesCancelKeeps)
{
    // A value that is not empty makes it visible whether the call left the variable alone or
    // cleared it.
    QString password = QStringLiteral("vorher");
    OnNextModal([](QWidget* w) { qobject_cast<TZipPasswordFormBase*>(w)->btnCancel->click(); });
    EXPECT_EQ(TypeParam::InputPassword(nullptr, zmZip, QStringLiteral("X"), password), mrCancel);
    EXPECT_EQ(password, QStringLiteral("vorher"));

    OnNextModal([](QWidget* w) {
        auto* form = qobject_cast<TZipPasswordFormBase*>(w);
        form->edtPassword->setText("abcd");
        // The typed "abcd" must be dropped: the result is mrIgnore with an empty password.
        form->btnOhne->click();
    });
    EXPECT_EQ(TypeParam::InputPassword(nullptr, zmZip, QStringLiteral("X"), password), mrIgnore);
    EXPECT_TRUE(password.isEmpty());

    // Closing the window by its frame has to count as cancelling, with the variable untouched.
    OnNextModal([](QWidget* w) { w->close(); });
    password = QStringLiteral("bleibt");
    EXPECT_EQ(TypeParam::InputPassword(nullptr, zmZip, QStringLiteral("X"), password), mrCancel);
    EXPECT_EQ(password, QStringLiteral("bleibt"));
}

TYPED_TEST(ZipPasswordForms, OpeningTakesAnyPasswordWithOneField)
{
    Warnings warnings;
    QString password;
    QStringList seen;
    OnNextModal([&](QWidget* w) {
        auto* form = qobject_cast<TZipPasswordFormBase*>(w);
        seen << QString::number(form->width()) + "x" + QString::number(form->height());
        // isVisibleTo asks whether the field would show along with the form, so the answer does
        // not depend on the form being on screen.
        seen << (form->edtPassConfirm->isVisibleTo(form) ? "confirm" : "-") << (form->lbPassConfirm->isVisibleTo(form) ? "label" : "-")
             << (form->btnOhne->isVisibleTo(form) ? "ohne" : "-");
        seen << QString::number(form->btnCancel->x()) + "/" + QString::number(form->btnCancel->width());
        // One character would be too short when creating an archive. Opening accepts it without a
        // warning, as the rules for new passwords do not apply there.
        form->edtPassword->setText("a");
        form->btnOk->click();
    });
    EXPECT_EQ(TypeParam::InputPassword(nullptr, zmUnzip, QStringLiteral("Datensicherung"), password), mrOk);
    EXPECT_EQ(password, QStringLiteral("a"));
    EXPECT_EQ(seen, (QStringList{"256x106", "-", "-", "-", "167/75"}));
    EXPECT_TRUE(warnings.shown.isEmpty());
}

/*
 * Checks the button family derived from TZeqButtonBase: a button's kind decides its caption, its
 * modal result and its role as default or cancel button, while a subclass brings a picture and a
 * preset kind. The first tests compare properties and sizes without showing a widget. The later
 * ones put buttons into a dialog or window and follow a click or key press through to the dialog's
 * result or the closing of the window. In the dialog tests the reaction is handed to
 * test::WhenModal before exec(), because exec() does not return until the dialog is finished.
 */
#include "platform/ui/zeqbuttonban.h"
#include "platform/ui/zeqbuttoncheck.h"
#include "platform/ui/zeqbuttoncirclenotch.h"
#include "platform/ui/zeqbuttondoorclosed.h"
#include "platform/ui/zeqbuttonfileexport.h"
#include "platform/ui/zeqbuttonfileimport.h"
#include "platform/ui/zeqbuttonfileinvoice.h"
#include "platform/ui/zeqbuttonfolderopen.h"
#include "platform/ui/zeqbuttonlockopen.h"
#include "platform/ui/zeqbuttonquestion.h"
#include "platform/ui/zeqbuttonsync.h"
#include "platform/ui/zeqbuttontimes.h"
#include "platform/ui/zeqbuttonvoteyea.h"

#include "modal.h"
#include "printers.h"
#include "screenshot.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace orvik;

// bkCancel and bkAbort share the caption "Abbrechen" and differ in modal result and cancel role,
// so the caption alone does not identify a kind.
TEST(ZeqButton, KindsGiveCaptionResultAndRole)
{
    struct Case {
        TBitBtnKind kind;
        const char* caption;
        int result;
        bool isDefault, isCancel;
    } cases[] = {
        {bkOK, "OK", mrOk, true, false},          {bkCancel, "Abbrechen", mrCancel, false, true},
        {bkHelp, "Hilfe", mrNone, false, false},  {bkYes, "Ja", mrYes, true, false},
        {bkNo, "Nein", mrNo, false, true},        {bkClose, "Schließen", mrNone, false, false},
        {bkAbort, "Abbrechen", mrAbort, false, false}, {bkRetry, "Wiederholen", mrRetry, false, false},
        {bkIgnore, "Ignorieren", mrIgnore, false, false}, {bkAll, "Alle", mrAll, false, false},
    };
    for (const auto& c : cases) {
        // A new button per row starts at bkCustom, so each setKindText is a real change; setting
        // the kind a button already has does nothing.
        TZeqButtonBase button(QString{});
        EXPECT_EQ(button.KindText(), bkCustom);
        button.setKindText(c.kind);
        EXPECT_EQ(button.text(), QString::fromUtf8(c.caption)) << c.kind;
        EXPECT_EQ(button.ModalResult(), c.result) << c.kind;
        EXPECT_EQ(button.isDefault(), c.isDefault) << c.kind;
        EXPECT_EQ(button.isCancel(), c.isCancel) << c.kind;
        // A caption that came from the kind does not count as stored, unlike one set through
        // setText.
        EXPECT_FALSE(button.IsCaptionStored());
    }
    // The kind stays bkCustom here, so the own caption survives and no modal result appears.
    TZeqButtonBase custom(QString{});
    custom.setText(QStringLiteral("Los"));
    custom.setKindText(bkCustom);
    EXPECT_EQ(custom.text(), QStringLiteral("Los"));
    EXPECT_EQ(custom.ModalResult(), mrNone);
}

TEST(ZeqButton, SubclassesCarryPictureAndKind)
{
    struct Case {
        // A factory instead of a widget, since widgets cannot be copied into a table. The button
        // is made in the loop without a parent, so the unique_ptr there is its sole owner.
        std::function<TZeqButtonBase*()> make;
        const char* resName;
        TBitBtnKind kind;
    } cases[] = {
        {[] { return new TZeqButtonCheck; }, "PNGCHECK", bkOK},
        {[] { return new TZeqButtonVoteYea; }, "PNGVOTEYEA", bkOK},
        {[] { return new TZeqButtonTimes; }, "PNGTIMES", bkAbort},
        {[] { return new TZeqButtonBan; }, "PNGBAN", bkCancel},
        {[] { return new TZeqButtonCircleNotch; }, "PNGCIRCLENOTCH", bkNo},
        {[] { return new TZeqButtonDoorClosed; }, "PNGDOORCLOSED", bkClose},
        {[] { return new TZeqButtonQuestion; }, "PNGQUESTION", bkHelp},
        {[] { return new TZeqButtonLockOpen; }, "PNGLOCKOPEN", bkCustom},
        {[] { return new TZeqButtonFileExport; }, "PNGFILEEXPORT", bkCustom},
        {[] { return new TZeqButtonFileImport; }, "PNGFILEIMPORT", bkCustom},
        {[] { return new TZeqButtonFileInvoice; }, "PNGFILEINVOICE", bkCustom},
        {[] { return new TZeqButtonFolderOpen; }, "PNGFOLDEROPEN", bkCustom},
        {[] { return new TZeqButtonSync; }, "PNGSYNC", bkCustom},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TZeqButtonBase> b(c.make());
        EXPECT_EQ(b->ResName(), QString::fromLatin1(c.resName));
        EXPECT_EQ(b->KindText(), c.kind) << c.resName;
        EXPECT_FALSE(b->icon().isNull()) << c.resName;
        EXPECT_EQ(b->iconSize(), QSize(14, 14)) << c.resName;
    }
}

TEST(ZeqButton, GlyphSizeFollowsThePictureShape)
{
    // The expected sizes fit a width of 14 and a height of 14 times the longer side over the
    // shorter, cut to an integer: 16x12 gives 14 * 16 / 12 = 18.67, hence 18, and 12x16 gives the
    // same.
    EXPECT_EQ(TZeqButtonBase::GlyphSourceSize(QSize(32, 32)), QSize(14, 14));
    EXPECT_EQ(TZeqButtonBase::GlyphSourceSize(QSize(16, 12)), QSize(14, 18));
    EXPECT_EQ(TZeqButtonBase::GlyphSourceSize(QSize(12, 16)), QSize(14, 18));
    EXPECT_EQ(TZeqButtonBase::GlyphSourceSize(QSize(10, 30)), QSize(14, 42));
}

TEST(ZeqButton, CheckButtonClosesModalFormWithOk)
{
    QDialog form;
    // The form owns the button and deletes it; the raw pointer is for the click and the checks.
    auto* ok = new TZeqButtonCheck(&form);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
    test::WhenModal([ok](QWidget*) { QTest::mouseClick(ok, Qt::LeftButton); });
    EXPECT_EQ(form.exec(), mrOk);
}

TEST(ZeqButton, OwnCaptionIsKeptAndStillReturnsOk)
{
    QDialog form;
    auto* ok = new TZeqButtonCheck(&form);
    ok->setText(QStringLiteral("Speichern und Beenden"));
    EXPECT_TRUE(ok->IsCaptionStored());
    ok->setKindText(bkOK); // unchanged kind: nothing happens
    EXPECT_EQ(ok->text(), QStringLiteral("Speichern und Beenden"));
    // The key goes to the dialog, not to the button. It reaches the button because bkOK made it
    // the default one, and the changed caption has no influence on the result.
    test::WhenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    EXPECT_EQ(form.exec(), mrOk);
}

TEST(ZeqButton, EscapeClicksTheCancelButton)
{
    QDialog form;
    new TZeqButtonCheck(&form);
    // With a default button beside it, the result shows that Escape picks the button with the
    // cancel role and not the default.
    auto* ban = new TZeqButtonBan(&form);
    auto* layout = new QHBoxLayout(&form);
    layout->addWidget(ban);
    test::WhenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(form.exec(), mrCancel);
}

TEST(ZeqButton, DoorClosedClosesAWindowThatIsNotModal)
{
    QWidget window;
    // bkClose carries mrNone and no exec() is running, so no modal result can end anything here;
    // the click itself has to close the window.
    auto* door = new TZeqButtonDoorClosed(&window);
    window.show();
    // Without this check the last expectation would also hold for a window that was never shown.
    ASSERT_TRUE(window.isVisible());
    QTest::mouseClick(door, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

TEST(ZeqButton, Screenshot)
{
    QWidget form;
    auto* layout = new QHBoxLayout(&form);
    layout->addWidget(new TZeqButtonCheck);
    layout->addWidget(new TZeqButtonBan);
    layout->addWidget(new TZeqButtonDoorClosed);
    layout->addWidget(new TZeqButtonQuestion);
    // The sync and export buttons are of kind bkCustom, which supplies no caption, so they get
    // their own.
    auto* sync = new TZeqButtonSync;
    sync->setText(QStringLiteral("Abgleich"));
    layout->addWidget(sync);
    auto* export_ = new TZeqButtonFileExport;
    export_->setText(QStringLiteral("Export"));
    layout->addWidget(export_);
    form.show();
    EXPECT_FALSE(test::SaveScreenshot(&form, QStringLiteral("buttons")).isEmpty());

    // left to right: the kind's caption or the own one, each with its picture
    const char* captions[] = {"OK", "Abbrechen", "Schließen", "Hilfe", "Abgleich", "Export"};
    // Fatal on purpose: the loop uses the layout index for captions, which has six entries.
    ASSERT_EQ(layout->count(), 6);
    // Starts below zero so that a first button at x = 0 would still count as further right.
    int left = -1;
    for (int i = 0; i < layout->count(); ++i) {
        auto* b = qobject_cast<TZeqButtonBase*>(layout->itemAt(i)->widget());
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->text(), QString::fromUtf8(captions[i]));
        EXPECT_TRUE(b->isVisible()) << captions[i];
        EXPECT_TRUE(b->isEnabled()) << captions[i];
        EXPECT_FALSE(b->icon().isNull()) << captions[i];
        EXPECT_GT(b->x(), left) << captions[i];
        left = b->x();
    }
}

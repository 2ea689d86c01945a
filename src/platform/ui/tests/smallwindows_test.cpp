/*
 * Checks several small windows: a warning dialog, a step progress window, a screen cover, an about
 * box and a helper that makes large content scroll. Modal windows are driven by a callback
 * registered before the blocking call; it reads the widgets and presses a key or button, and the
 * results are compared after the call returns. The cover and one setting of the about box are
 * static, so the tests bring them into a known state themselves.
 */
#include "platform/ui/aboutbox.h"
#include "platform/ui/blankwindow.h"
#include "platform/ui/progressform.h"
#include "platform/ui/scrollbarerinhalt.h"
#include "platform/ui/zeqbuttoncheck.h"
#include "platform/ui/zusatzwarnungform.h"

#include "modal.h"
#include "printers.h"
#include "screenshot.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

using namespace orvik;

namespace {

// Yields null when the modal window is of another class, which the caller can check.
TZusatzWarnungForm* asWarning(QWidget* w) { return qobject_cast<TZusatzWarnungForm*>(w); }

} // namespace

// Four of the five ways out cancel. Enter pressed at once is one of them, because the cancel
// button is the default and holds the focus, so a hasty key press cannot confirm the warning.
TEST(ZusatzWarnung, OnlyOkReturnsOk)
{
    struct Case {
        const char* what;
        std::function<void(TZusatzWarnungForm*)> act;
        int result;
    } cases[] = {
        {"Enter at once", [](TZusatzWarnungForm* f) { QTest::keyClick(f, Qt::Key_Return); }, mrCancel},
        {"Escape", [](TZusatzWarnungForm* f) { QTest::keyClick(f, Qt::Key_Escape); }, mrCancel},
        {"close box", [](TZusatzWarnungForm* f) { f->close(); }, mrCancel},
        {"Abbrechen", [](TZusatzWarnungForm* f) { QTest::mouseClick(f->btnCancel, Qt::LeftButton); }, mrCancel},
        {"Ok", [](TZusatzWarnungForm* f) { QTest::mouseClick(f->btnOk, Qt::LeftButton); }, mrOk},
    };
    for (const auto& c : cases) {
        // Filled while the dialog is open, because the static call hands back only the result code
        // and not the form.
        QString caption, text, question;
        bool cancelHasFocus = false;
        test::WhenModal([&](QWidget* w) {
            TZusatzWarnungForm* f = asWarning(w);
            // A failing ASSERT leaves only the lambda, so the checks after the modal call still
            // run.
            ASSERT_NE(f, nullptr);
            caption = f->windowTitle();
            text = f->lblText->text();
            question = f->lblFrage->text();
            cancelHasFocus = f->btnCancel->hasFocus() && f->btnCancel->isDefault();
            c.act(f);
        });
        EXPECT_EQ(TZusatzWarnungForm::ZeigeZusatzWarnung(QStringLiteral("Wiederherstellen"),
                                                         QStringLiteral("Die Datenbank wird überschrieben.")),
                  c.result)
            << c.what;
        EXPECT_EQ(caption, QStringLiteral("Wiederherstellen"));
        EXPECT_EQ(text, QStringLiteral("Die Datenbank wird überschrieben."));
        EXPECT_EQ(question, QStringLiteral("Wollen Sie das wirklich?"));
        EXPECT_TRUE(cancelHasFocus) << c.what;
    }
}

TEST(ZusatzWarnung, InfoHidesCancelAndAsksItsOwnQuestion)
{
    // Starts as true so that the check for a hidden button fails if the callback never runs.
    bool cancelVisible = true;
    QString question;
    test::WhenModal([&](QWidget* w) {
        TZusatzWarnungForm* f = asWarning(w);
        cancelVisible = f->btnCancel->isVisible();
        question = f->lblFrage->text();
        test::SaveScreenshot(f, QStringLiteral("zusatzinfo"));
        // The same key that cancels the warning accepts here, since the cancel button is hidden.
        QTest::keyClick(f, Qt::Key_Return);
    });
    EXPECT_EQ(TZusatzWarnungForm::ZeigeZusatzInfo(QStringLiteral("Hinweis"), QStringLiteral("Text"),
                                                  QStringLiteral("Weiter?")),
              mrOk);
    EXPECT_FALSE(cancelVisible);
    EXPECT_EQ(question, QStringLiteral("Weiter?"));
}

TEST(ZusatzWarnung, Screenshot)
{
    TZusatzWarnungForm form;
    form.setWindowTitle(QStringLiteral("Achtung"));
    form.lblText->setText(QStringLiteral("Alle Daten der Verwaltungsdatenbank werden durch die Sicherung ersetzt."));
    // Shown without exec, so the test can read the widgets directly and needs no callback.
    form.show();
    EXPECT_FALSE(test::SaveScreenshot(&form, QStringLiteral("zusatzwarnung")).isEmpty());

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Achtung"));
    EXPECT_EQ(form.lblText->text(),
              QStringLiteral("Alle Daten der Verwaltungsdatenbank werden durch die Sicherung ersetzt."));
    EXPECT_EQ(form.lblFrage->text(), QStringLiteral("Wollen Sie das wirklich?"));
    EXPECT_TRUE(form.lblFrage->font().bold());
    EXPECT_FALSE(form.lblBild->pixmap().isNull());
    struct Button {
        QPushButton* button;
        const char* caption;
        bool isDefault;
    } buttons[] = {{form.btnOk, "Ok", false}, {form.btnCancel, "Abbrechen", true}};
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->text(), QString::fromUtf8(b.caption));
        EXPECT_TRUE(b.button->isVisible()) << b.caption;
        EXPECT_TRUE(b.button->isEnabled()) << b.caption;
        EXPECT_EQ(b.button->isDefault(), b.isDefault) << b.caption;
    }
    // "Ok" stands left of "Abbrechen"
    EXPECT_LT(form.btnOk->x(), form.btnCancel->x());
}

// The index of the current step counts from 0, so the share is (current + 1) / maxValue: step 0 of
// 5 gives 20 and step 4 fills the bar. Halves round to the even number: 10 * 1 / 4 = 2.5 gives 2,
// while 10 * 3 / 4 = 7.5 gives 8. Of three steps, the first two give 33 and 67.
TEST(ProgressForm, StepFillsTheBarByRoundedShare)
{
    struct Case {
        int barMax, maxValue, current, position;
    } cases[] = {{100, 5, 4, 100}, {100, 5, 0, 20}, {10, 4, 0, 2}, {10, 4, 2, 8}, {100, 3, 0, 33}, {100, 3, 1, 67}};
    for (const auto& c : cases)
        EXPECT_EQ(TProgressForm::StepPosition(c.barMax, c.maxValue, c.current), c.position)
            << c.barMax << " " << c.maxValue << " " << c.current;

    TProgressForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Bitte warten..."));
    EXPECT_TRUE(form.windowFlags() & Qt::Tool);
    form.LabelText->setText(QStringLiteral("Konvertiere Jahrgang auf Version 42"));
    form.show();
    // The bar goes up to 100 here, so the first of five steps stands at 20.
    form.step(5, 0);
    EXPECT_EQ(form.ProgressBar->value(), 20);
    form.step(5, 4);
    EXPECT_EQ(form.ProgressBar->value(), 100);
    EXPECT_FALSE(test::SaveScreenshot(&form, QStringLiteral("progressform")).isEmpty());
}

// The current cover is held statically, so a cover left over from elsewhere would break the first
// check. The test ends with none for the same reason.
TEST(BlankWindow, OneCoverAtATime)
{
    TBlankWindow::NewShow(false); // none: nothing happens
    EXPECT_EQ(TBlankWindow::BlankWindow(), nullptr);
    TBlankWindow::NewShow(true);
    TBlankWindow* cover = TBlankWindow::BlankWindow();
    ASSERT_NE(cover, nullptr);
    // A second request keeps the cover that is already there instead of replacing it.
    TBlankWindow::NewShow(true);
    EXPECT_EQ(TBlankWindow::BlankWindow(), cover);
    int shown = 0;
    // Counting the top-level windows finds a second cover that the static pointer would not
    // reveal.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TBlankWindow*>(w) && w->isVisible())
            ++shown;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_EQ(cover->geometry(), QRect(QPoint(0, 0), QGuiApplication::primaryScreen()->geometry().size()));
    EXPECT_EQ(cover->palette().color(QPalette::Window), QColor(0, 0, 0x80));
    EXPECT_TRUE(cover->windowFlags() & Qt::WindowStaysOnBottomHint);

    TBlankWindow::NewShow(false);
    EXPECT_EQ(TBlankWindow::BlankWindow(), nullptr);
    // The pointer is still read after the cover was taken away, so hiding must not destroy the
    // object immediately.
    EXPECT_FALSE(cover->isVisible());

    // closing by itself clears the form variable as well
    TBlankWindow::NewShow(true);
    TBlankWindow::BlankWindow()->close();
    EXPECT_EQ(TBlankWindow::BlankWindow(), nullptr);
}

TEST(AboutBox, ShowsVersionDataVersionAndFileDate)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("orvik"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    // Written out before the time is set; otherwise closing the file would write the byte and move
    // the modification time to now.
    file.flush();
    const QDateTime newYearsEve(QDate(2025, 12, 31), QTime(14, 0));
    ASSERT_TRUE(file.setFileTime(newYearsEve, QFileDevice::FileModificationTime));
    file.close();

    // The path is passed in so that the date comes from the prepared file and not from the running
    // test program.
    TAboutBox box(QStringLiteral("9.1.3.17"), 42, program);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Info"));
    EXPECT_EQ(box.Version->text(), QStringLiteral("Version 9.1.3.17 Neujahrsversion"));
    EXPECT_EQ(box.Datenversion->text(), QStringLiteral("Datenversion 42"));
    // The short date format depends on the locale, so the expected text is built with the same
    // locale instead of a fixed string.
    EXPECT_EQ(box.Datum->text(), QStringLiteral("Datum: ") + QLocale().toString(QDate(2025, 12, 31), QLocale::ShortFormat));
    EXPECT_FALSE(box.ProductName->isVisibleTo(&box));
    // Each label is centred in the panel, with halves rounded to the even number: a panel 301 wide
    // and a label 100 wide give 150.5 - 50 = 100.5, so x is 100.
    for (QLabel* l : {box.Version, box.Datum, box.Datenversion})
        EXPECT_EQ(l->x(), int(std::nearbyint(box.Panel->width() / 2.0 - l->width() / 2.0)));
    EXPECT_TRUE(box.OKButton->isDefault());
    EXPECT_EQ(box.OKButton->ModalResult(), mrOk);
    box.show();
    EXPECT_FALSE(test::SaveScreenshot(&box, QStringLiteral("aboutbox")).isEmpty());
}

TEST(AboutBox, DefaultsAndLinks)
{
    // The reader is static and must be cleared before the box is built, because the constructor
    // fills in the data version. Without a reader it is 1.
    TAboutBox::DatenVersionReader = nullptr;
    TAboutBox box;
    EXPECT_EQ(box.Datenversion->text(), QStringLiteral("Datenversion 1"));
    EXPECT_EQ(TAboutBox::LinkUrl(0).host(), QStringLiteral("www.qt.io"));
    EXPECT_FALSE(TAboutBox::LinkUrl(1).isEmpty());
    // Only the indices 0 and 1 lead to a link here; index 2 gives an empty URL.
    EXPECT_TRUE(TAboutBox::LinkUrl(2).isEmpty());
    test::WhenModal([&box](QWidget*) { QTest::mouseClick(box.OKButton, Qt::LeftButton); });
    EXPECT_EQ(box.exec(), mrOk);
}

TEST(ScrollbarerInhalt, AWindowLargerThanTheScreenShrinksAndScrolls)
{
    QWidget w;
    w.setObjectName(QStringLiteral("Gross"));
    auto* l = new QVBoxLayout(&w);
    auto* oben = new QLabel(QStringLiteral("oben"), &w);
    auto* block = new QWidget(&w);
    // This minimum alone is higher than 768, so the window could not fit a screen of that height
    // without scrolling.
    block->setMinimumSize(1300, 1058);
    l->addWidget(oben);
    l->addWidget(block);
    EXPECT_GT(w.minimumSizeHint().height(), 768);

    // Called once the layout is filled: the existing widgets move into the content of the scroll
    // area, and the caller gets the area back.
    QScrollArea* bereich = ScrollbarerInhalt(&w);
    ASSERT_NE(bereich, nullptr);
    // Smaller than the block in both directions. If the minimum of the block still reached the
    // window, the layout would not let it shrink to this size.
    w.resize(1000, 600);
    w.show();
    // Lets the pending layout work finish before sizes and scroll bars are read.
    QCoreApplication::processEvents();
    EXPECT_LE(w.minimumSizeHint().width(), 1366);
    EXPECT_LE(w.minimumSizeHint().height(), 768);
    EXPECT_EQ(w.size(), QSize(1000, 600));
    // the widgets stay, inside the scrolled content, with their minimum
    EXPECT_EQ(w.findChild<QLabel*>(), oben);
    EXPECT_EQ(block->parentWidget(), bereich->widget());
    EXPECT_GE(bereich->widget()->height(), 1058);
    EXPECT_TRUE(bereich->verticalScrollBar()->isVisible());
    EXPECT_FALSE(test::SaveScreenshot(&w, QStringLiteral("scrollbarerinhalt")).isEmpty());

    QWidget ohne;
    // A widget without a layout has nothing to wrap, so the result is null.
    EXPECT_EQ(ScrollbarerInhalt(&ohne), nullptr);
}

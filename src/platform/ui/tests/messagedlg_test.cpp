/*
 * Opens message boxes and checks which button Return presses, where the box appears and what title
 * and window flag it gets. The call under test blocks until the box closes, so each test first
 * queues an action with test::WhenModal that inspects the box and then closes it by key. What the
 * action saw is kept in local variables and compared after the call returns.
 */
#include "platform/ui/messagedlgdefaultbutton.h"

#include "modal.h"
#include "screenshot.h"

#include <QMessageBox>
#include <QPushButton>

using namespace orvik;

namespace {

struct Case {
    QMessageBox::StandardButtons buttons;
    // Counts from 1 through the buttons: with Yes, No and Cancel, 3 means Cancel. An index beyond
    // the last button, such as 5 of 2, leaves the choice to the box.
    int defaultIndex;
    QMessageBox::StandardButton expectedDefault; // NoButton: the box's own choice
    TModalResult onEnter;
};

TEST(MessageDlgDefaultButton, EnterPressesTheButtonOfTheDefaultIndex)
{
    const Case cases[] = {
        {QMessageBox::Yes | QMessageBox::No, 2, QMessageBox::No, mrNo},
        {QMessageBox::Yes | QMessageBox::No, 1, QMessageBox::Yes, mrYes},
        {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, 3, QMessageBox::Cancel, mrCancel},
        {QMessageBox::Ok | QMessageBox::Cancel, 2, QMessageBox::Cancel, mrCancel},
        {QMessageBox::Yes | QMessageBox::No, 5, QMessageBox::NoButton, mrNone},
    };
    int n = 0;
    for (const Case& c : cases) {
        QString shownDefault;
        QString text;
        test::WhenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // A failed ASSERT leaves only this lambda, not the test.
            ASSERT_NE(box, nullptr);
            text = box->text();
            if (c.expectedDefault != QMessageBox::NoButton) {
                EXPECT_EQ(box->defaultButton(), box->button(c.expectedDefault));
                EXPECT_TRUE(box->button(c.expectedDefault)->hasFocus());
            }
            if (n == 0) {
                EXPECT_FALSE(test::SaveScreenshot(box, QStringLiteral("messagedlg_default_no")).isEmpty());
            }
            // The key goes to the focused button as it would for a user. The box itself is the
            // fallback, since there may be no focus widget.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Return);
        });
        const TModalResult r =
            MessageDlgDefaultButton(QStringLiteral("Wirklich löschen?"), mtConfirmation, c.buttons, c.defaultIndex);
        EXPECT_EQ(text, QStringLiteral("Wirklich löschen?"));
        // mrNone marks the case without a fixed expectation; there it is enough that the box
        // closes.
        if (c.onEnter != mrNone) {
            EXPECT_EQ(r, c.onEnter) << "case " << n;
        }
        ++n;
    }
}

TEST(MessageDlgDefaultButton, PlacedAtTopAndLeftAndEscapeCancels)
{
    QPoint at;
    QString caption;
    test::WhenModal([&](QWidget* w) {
        at = w->pos();
        caption = w->windowTitle();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_EQ(MessageDlgDefaultButtonPos(QStringLiteral("Achtung"), mtWarning, QMessageBox::Ok | QMessageBox::Cancel, 1,
                                         40, 30),
              mrCancel);
    // The call takes top before left, so 40, 30 becomes x 30 and y 40.
    EXPECT_EQ(at, QPoint(30, 40));
    EXPECT_EQ(caption, QStringLiteral("Warnung"));
}

TEST(MessageDlgDefaultButton, GivenCaptionAndStayingOnTop)
{
    struct Fall {
        // No value means the title that belongs to the message type. A given caption is used as it
        // is, even when it is empty.
        std::optional<QString> caption;
        bool oben;
        QString erwartet;
    };
    const Fall faelle[] = {
        {std::nullopt, false, QStringLiteral("Bestätigen")},
        {QString(), true, QString()},
        {QStringLiteral("Sicherung"), true, QStringLiteral("Sicherung")},
    };
    for (const Fall& f : faelle) {
        QString caption;
        bool oben = false;
        test::WhenModal([&](QWidget* w) {
            caption = w->windowTitle();
            oben = w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Return);
        });
        // Index 2 is No, so Return has to give mrNo whatever the caption and flag are.
        EXPECT_EQ(MessageDlgDefaultButton(QStringLiteral("Fortfahren?"), mtConfirmation, QMessageBox::Yes | QMessageBox::No,
                                          2, 0, nullptr, f.caption, f.oben),
                  mrNo);
        EXPECT_EQ(caption, f.erwartet);
        EXPECT_EQ(oben, f.oben);
    }
}

} // namespace

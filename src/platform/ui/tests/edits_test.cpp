/*
 * Sends key events to the integer, float and labelled edits and checks value, text, colour, focus
 * and error messages. ErrorBoxes has to exist before the first input that may be refused, because
 * it replaces the presenter that would otherwise receive the message. Most tests clear the edit,
 * type a text and press Return, which makes the control convert the text, check it against the
 * bounds and either store it or keep the old value. Tests about focus or default buttons need an
 * active window and get it from FocusWindow or test::WhenModal. The float tests depend on the
 * German default locale set by their fixture.
 */
#include "platform/ui/customfloatedit.h"
#include "platform/ui/customintedit.h"
#include "platform/ui/customlabeledcombobox.h"
#include "platform/ui/customlabeledeledit.h"
#include "platform/ui/customlabeledfloatedit.h"
#include "platform/ui/customlabeledintedit.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/zeqbuttoncheck.h"

#include "modal.h"
#include "printers.h"
#include "screenshot.h"

#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// Collects the texts of error boxes instead of showing them.
class ErrorBoxes {
public:
    ErrorBoxes()
    {
        // SetErrorBoxPresenter hands back the presenter it replaces. The lambda captures this, so
        // the object has to stay in place while it is installed.
        previous = SetErrorBoxPresenter([this](QWidget*, const QString& text) { texts << text; });
    }
    // Put back before texts is destroyed, so that no later message reaches a dead list.
    ~ErrorBoxes() { SetErrorBoxPresenter(previous); }
    QStringList texts;

private:
    ErrorBoxPresenter previous;
};

// Base is the palette role for the background of a text field, where the edits show a refusal.
QColor baseColor(const QWidget& w) { return w.palette().color(QPalette::Base); }

// The keys are added to the text already there, so callers clear the edit first when they want to
// replace it.
void typeAndEnter(QWidget* w, const QString& text)
{
    QTest::keyClicks(w, text);
    QTest::keyClick(w, Qt::Key_Return);
}

// Two edits in a shown, active window, so that Tab really moves the focus.
struct FocusWindow {
    // Adding widgets to the layout makes this window their parent and owner. They must therefore
    // come from new, and they die with the FocusWindow.
    QWidget window;
    FocusWindow(QWidget* first)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        other = new QLineEdit;
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        // Qt gives a widget the keyboard focus only in an active window, so every later hasFocus()
        // check depends on this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus();
    }
    QLineEdit* other;
};

} // namespace

TEST(IntEdit, FormatsWithValueWidth)
{
    // The width is a minimum number of digits filled up with zeros. 1234 is not cut to 3 digits,
    // the sign of -5 is not counted, and width 0 adds nothing.
    struct Case {
        int value, width;
        const char* text;
    } cases[] = {{7, 3, "007"}, {1234, 3, "1234"}, {7, 0, "7"}, {-5, 3, "-005"}, {0, 0, "0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(TCustomIntEdit::FormatValue(c.value, c.width), QString::fromLatin1(c.text)) << c.value << " " << c.width;
        // The control has to show the same text as the static formatter gives.
        TCustomIntEdit edit;
        edit.setValueWidth(c.width);
        edit.setValue(c.value);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.text));
    }
}

TEST(IntEdit, ValueAboveMaximumIsRefusedWithMessageAndYellow)
{
    ErrorBoxes boxes;
    TCustomIntEdit edit;
    edit.setMinValue(1);
    edit.setMaxValue(12);
    edit.setValue(5);
    // Read before any refusal, because the normal colour depends on the palette in use and cannot
    // be written down as a constant.
    const QColor normal = baseColor(edit);
    edit.clear();
    typeAndEnter(&edit, QStringLiteral("13"));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0], QStringLiteral("Wert muss kleiner oder gleich 12 sein."));
    // A refused text leaves the stored value alone: 13 is above 12, so the 5 stays.
    EXPECT_EQ(edit.Value(), 5);
    EXPECT_EQ(baseColor(edit), QColor(Qt::yellow));
    EXPECT_TRUE(edit.isMarkedWrong());

    // a good value afterwards restores the normal colour
    edit.clear();
    // 0 lies below the minimum of 1, so this time the lower bound refuses. The earlier mark must
    // not get in the way of a new check.
    typeAndEnter(&edit, QStringLiteral("0"));
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.texts[1], QStringLiteral("Wert muss größer oder gleich 1 sein."));
    edit.clear();
    typeAndEnter(&edit, QStringLiteral("12"));
    // Still two messages, because the bounds are inclusive and 12 itself is allowed.
    EXPECT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(edit.Value(), 12);
    EXPECT_EQ(baseColor(edit), normal);
}

// No bounds are set here, so both are 0, which means no range check and not that only 0 is
// allowed. The texts cover both ends of int, a leading plus sign and 0.
TEST(IntEdit, BothBoundsZeroAcceptAnyInteger)
{
    ErrorBoxes boxes;
    TCustomIntEdit edit;
    for (const char* text : {"2147483647", "-2147483648", "+17", "0"}) {
        edit.clear();
        typeAndEnter(&edit, QString::fromLatin1(text));
        EXPECT_EQ(edit.Value(), QString::fromLatin1(text).toInt()) << text;
    }
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST(IntEdit, ConversionErrorNamesTheIntegerRange)
{
    ErrorBoxes boxes;
    TCustomIntEdit edit;
    edit.setValue(3);
    edit.clear();
    // This number does not fit into an int, so the conversion itself fails. The message then names
    // the limits of the type, and the stored 3 stays.
    typeAndEnter(&edit, QStringLiteral("99999999999"));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0], QStringLiteral("'99999999999' ist kein gültiger Integerwert.\r\n"
                                             "Es sind nur Zahlen zwischen -2147483648 und 2147483647 zulässig."));
    EXPECT_EQ(edit.Value(), 3);
    EXPECT_TRUE(edit.isMarkedWrong());
}

TEST(IntEdit, DropsKeysOtherThanDigitsAndSigns)
{
    TCustomIntEdit edit;
    edit.clear();
    // The filter judges single characters, not the number as a whole. The letters, the dot and the
    // space are dropped, while signs stay even in the middle or at the end.
    QTest::keyClicks(&edit, QStringLiteral("1a2.b-3 +"));
    EXPECT_EQ(edit.text(), QStringLiteral("12-3+"));
    // Backspace is neither digit nor sign, yet the filter has to let it through or typing could
    // not be corrected.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("12-3"));
}

TEST(IntEdit, EscapeRestoresTextOfStoredValueAndKeepsModifiedFlag)
{
    TCustomIntEdit edit;
    edit.setValue(42);
    EXPECT_FALSE(edit.isModified());
    // Not cleared on purpose: the keys land behind the 42 and give 4277.
    QTest::keyClicks(&edit, QStringLiteral("77"));
    EXPECT_EQ(edit.text(), QStringLiteral("4277"));
    EXPECT_TRUE(edit.isModified());
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_EQ(edit.text(), QStringLiteral("42"));
    // Escape brings back the text of the stored value but does not reset the flag, although the
    // text is the old one again.
    EXPECT_TRUE(edit.isModified());
    EXPECT_EQ(edit.Value(), 42);
}

TEST(IntEdit, SetValueFromCodeClearsModifiedAndChecksRange)
{
    ErrorBoxes boxes;
    TCustomIntEdit edit;
    edit.setMaxValue(10);
    // Typing sets the modified flag. The setValue that follows has to clear it and discard the
    // typed 5.
    QTest::keyClicks(&edit, QStringLiteral("5"));
    edit.setValue(8);
    EXPECT_FALSE(edit.isModified());
    EXPECT_EQ(edit.text(), QStringLiteral("8"));
    // Values set from code pass the same range check as typed ones: 11 is above 10, so a message
    // appears and 8 stays.
    edit.setValue(11);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0], QStringLiteral("Wert muss kleiner oder gleich 10 sein."));
    EXPECT_EQ(edit.Value(), 8);
}

TEST(IntEdit, LeavingTakesTheTextAndRefusalTakesFocusBack)
{
    ErrorBoxes boxes;
    auto* edit = new TCustomIntEdit;
    edit->setMaxValue(12);
    FocusWindow w(edit);
    ASSERT_TRUE(edit->hasFocus());
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("9"));
    // Tab moves the focus away, and leaving the edit takes the text just as Return does.
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(edit->Value(), 9);
    EXPECT_TRUE(w.other->hasFocus());
    EXPECT_TRUE(boxes.texts.isEmpty());

    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("20"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(edit->Value(), 9);
    // Exactly one message: giving the focus back must not start a second check of the same text.
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(edit->hasFocus());
}

TEST(IntEdit, EnterReachesTheDefaultButtonOnlyWithATakenValue)
{
    ErrorBoxes boxes;
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new TLabeledIntEdit;
    layout->addWidget(edit);
    layout->addWidget(new TZeqButtonCheck);
    // The maximum goes first, so that the minimum is never above it.
    edit->setMaxValue(12);
    edit->setMinValue(1);
    bool openAfterRefusal = false;
    // Has to be queued before exec(), which blocks. The action then runs inside the dialog's event
    // loop: Return on 13 is refused and the dialog stays open, Return on 7 is taken and reaches
    // the default button, which ends exec() with mrOk.
    test::WhenModal([&](QWidget*) {
        edit->setFocus();
        edit->clear();
        typeAndEnter(edit, QStringLiteral("13"));
        openAfterRefusal = dialog.isVisible();
        edit->clear();
        typeAndEnter(edit, QStringLiteral("7"));
    });
    EXPECT_EQ(dialog.exec(), mrOk);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(edit->Value(), 7);
    EXPECT_EQ(boxes.texts.size(), 1);
}

TEST(LabeledIntEdit, RangeSettersRefuseCrossedBounds)
{
    ErrorBoxes boxes;
    TLabeledIntEdit edit;
    edit.setMaxValue(12);
    edit.setMinValue(1);
    EXPECT_TRUE(boxes.texts.isEmpty());
    // Each setter compares with the other bound as stored. 20 is above the maximum 12 and 0 is
    // below the minimum 1, so both calls are refused and 1 and 12 remain.
    edit.setMinValue(20);
    edit.setMaxValue(0);
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.texts[0], QStringLiteral("Minimum (20) muss kleiner sein als Maximum (12)."));
    EXPECT_EQ(boxes.texts[1], QStringLiteral("Maximum muss größer sein als Minimum."));
    EXPECT_EQ(edit.MinValue(), 1);
    EXPECT_EQ(edit.MaxValue(), 12);
}

// Sets the German locale before the test body creates its edit, so that the comma is the decimal
// separator. The earlier default comes back afterwards, because it is shared by the whole process.
class FloatEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override { QLocale::setDefault(saved); }
    QLocale saved;
};

TEST_F(FloatEditTest, ShowsPrecisionWithLocaleSeparator)
{
    TCustomFloatEdit edit;
    edit.setPrecision(3);
    edit.setValue(12345.5);
    EXPECT_EQ(edit.text(), QStringLiteral("12345,500"));
    // A new precision formats the stored value again at once: 12345.5 becomes 12346, rounded and
    // without a separator.
    edit.setPrecision(0);
    EXPECT_EQ(edit.text(), QStringLiteral("12346"));
}

TEST_F(FloatEditTest, TypedValueWithinRangeIsTaken)
{
    ErrorBoxes boxes;
    TCustomFloatEdit edit;
    edit.setMinValue(1);
    edit.setMaxValue(10);
    edit.clear();
    // The x is dropped by the key filter, the comma stays as the locale's separator.
    QTest::keyClicks(&edit, QStringLiteral("2x,5"));
    EXPECT_EQ(edit.text(), QStringLiteral("2,5"));
    // Key_Enter is the key on the number pad and has to act like Return. Taking the value also
    // formats the text anew, here with two decimals.
    QTest::keyClick(&edit, Qt::Key_Enter);
    EXPECT_DOUBLE_EQ(edit.Value(), 2.5);
    EXPECT_EQ(edit.text(), QStringLiteral("2,50"));
    edit.clear();
    // Exponents may be typed as well. 1e1 is 10 and so equals the maximum, which is still allowed.
    typeAndEnter(&edit, QStringLiteral("1e1"));
    EXPECT_DOUBLE_EQ(edit.Value(), 10.0);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(FloatEditTest, RefusalsShowBoundsWithPrecision)
{
    ErrorBoxes boxes;
    TCustomFloatEdit edit;
    edit.setPrecision(1);
    edit.setMinValue(-1.5);
    edit.setMaxValue(10);
    edit.clear();
    // The typed value is compared unrounded: 10,01 is refused although it would show as 10,0 with
    // one decimal. Only the bounds in the message are formatted with the precision.
    typeAndEnter(&edit, QStringLiteral("10,01"));
    edit.clear();
    typeAndEnter(&edit, QStringLiteral("-2"));
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.texts[0], QStringLiteral("Wert muss kleiner oder gleich 10,0 sein."));
    EXPECT_EQ(boxes.texts[1], QStringLiteral("Wert muss größer oder gleich -1,5 sein."));
    EXPECT_DOUBLE_EQ(edit.Value(), 0.0);
}

TEST_F(FloatEditTest, ConversionErrorAndOverflowNameTheDoubleRange)
{
    ErrorBoxes boxes;
    TCustomFloatEdit edit;
    // The first text is no number at all, the second is too large for a double. Both have to end
    // in the same kind of message.
    for (const char* text : {"1,2,3", "1e999"}) {
        edit.clear();
        typeAndEnter(&edit, QString::fromLatin1(text));
    }
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.texts[0], QStringLiteral("'1,2,3' ist kein gültiger Gleitkommawert.\r\nBitte geben Sie eine Gleitpunktzahl "
                                             "zwischen -1,79769313486232E308 und +1,79769313486232E308 ein."));
    EXPECT_TRUE(boxes.texts[1].startsWith(QStringLiteral("'1e999' ist kein gültiger Gleitkommawert.\r\n")));
}

TEST(LabeledControls, LabelIsPlacedOnEverySide)
{
    QWidget parent;
    parent.resize(400, 300);
    parent.show();
    auto* edit = new TLabeledIntEdit(&parent);
    edit->show();
    // The expected positions below follow from this rectangle: left and top at 100, right edge at
    // 180, lower edge at 124.
    edit->setGeometry(100, 100, 80, 24);
    edit->EditLabel()->setText(QStringLiteral("Port"));
    TBoundLabel* label = edit->EditLabel();
    // The label is a sibling of the control, not its child, and so can lie outside the control's
    // rectangle.
    EXPECT_EQ(label->parentWidget(), &parent);
    EXPECT_EQ(label->buddy(), edit);

    struct Case {
        TLabelPosition position;
        int spacing;
    } cases[] = {{lpAbove, 3}, {lpBelow, 3}, {lpLeft, 5}, {lpRight, 0}};
    for (const auto& c : cases) {
        edit->setLabelSpacing(c.spacing);
        edit->setLabelPosition(c.position);
        const QRect l = label->geometry();
        switch (c.position) {
        case lpAbove:
            EXPECT_EQ(l.left(), 100);
            // QRect::bottom() is the last row inside the rectangle, hence the + 1. With spacing 3
            // the label's lower edge lies at 97.
            EXPECT_EQ(l.bottom() + 1, 100 - c.spacing);
            break;
        case lpBelow:
            EXPECT_EQ(l.left(), 100);
            EXPECT_EQ(l.top(), 124 + c.spacing);
            break;
        case lpLeft:
            EXPECT_EQ(l.right() + 1, 100 - c.spacing);
            // Centred on the control's height: a label 14 high would start at 100 + (24 - 14) / 2
            // = 105.
            EXPECT_EQ(l.top(), 100 + (24 - l.height()) / 2);
            break;
        case lpRight:
            EXPECT_EQ(l.left(), 180 + c.spacing);
            EXPECT_EQ(l.top(), 100 + (24 - l.height()) / 2);
            break;
        }
    }
    // the label follows the control's moves
    edit->move(200, 50);
    // The last case left the label on the right with spacing 0, so it starts at 200 + 80 = 280.
    EXPECT_EQ(label->x(), 280);
}

TEST(LabeledControls, LabelFollowsItsOwnSizeExceptOnThePlainEdit)
{
    QWidget parent;
    auto* intEdit = new TLabeledIntEdit(&parent);
    auto* plain = new TLabeledElEdit(&parent);
    for (QWidget* w : {static_cast<QWidget*>(intEdit), static_cast<QWidget*>(plain)})
        w->setGeometry(200, 100, 80, 24);
    // The position is set before the text, so that only the text change can move the label
    // afterwards.
    intEdit->setLabelPosition(lpLeft);
    plain->setLabelPosition(lpLeft);
    intEdit->EditLabel()->setText(QStringLiteral("Ein viel längerer Text"));
    plain->EditLabel()->setText(QStringLiteral("Ein viel längerer Text"));
    // 197 is the control's left edge at 200 less the default spacing of 3. The label grew and was
    // placed again.
    EXPECT_EQ(intEdit->EditLabel()->geometry().right() + 1, 197);
    // The plain edit's label grows with its text but is not placed again, so its right edge no
    // longer meets 197.
    EXPECT_NE(plain->EditLabel()->geometry().right() + 1, 197);
    EXPECT_EQ(plain->EditLabel()->width(), intEdit->EditLabel()->width());
}

TEST(LabeledControls, LabelFollowsVisibilityEnabledStateAndIsForgotten)
{
    QWidget parent;
    auto* combo = new TCustomLabeledCombobox(&parent);
    auto* floatEdit = new TCustomLabeledFloatEdit(&parent);
    // A child counts as visible only when its parent is, so the parent is shown before the checks.
    parent.show();
    TBoundLabel* label = combo->EditLabel();
    EXPECT_TRUE(label->isVisible());
    combo->hide();
    EXPECT_FALSE(label->isVisible());
    combo->show();
    combo->setEnabled(false);
    EXPECT_FALSE(label->isEnabled());
    // The control has to notice that its label was deleted elsewhere and must not keep the old
    // pointer, since the move below would use it.
    delete label;
    EXPECT_EQ(combo->EditLabel(), nullptr);
    combo->move(10, 10); // no label any more: nothing to place
    EXPECT_NE(floatEdit->EditLabel(), nullptr);
}

TEST(LabeledControls, Screenshot)
{
    QWidget form;
    form.resize(320, 140);
    auto* user = new TLabeledElEdit(&form);
    user->setGeometry(16, 28, 180, 24);
    user->EditLabel()->setText(QStringLiteral("Benutzername"));
    auto* port = new TLabeledIntEdit(&form);
    port->setGeometry(16, 84, 80, 24);
    port->EditLabel()->setText(QStringLiteral("Port"));
    port->setValue(3306);
    auto* combo = new TCustomLabeledCombobox(&form);
    combo->setGeometry(210, 84, 90, 24);
    combo->addItem(QStringLiteral("Schüler"));
    combo->EditLabel()->setText(QStringLiteral("Tabelle"));
    form.show();
    EXPECT_FALSE(test::SaveScreenshot(&form, QStringLiteral("labeled_edits")).isEmpty());

    // each caption stands visible just above the left edge of its control
    struct Shown {
        QWidget* control;
        TBoundLabel* label;
        const char* caption;
    } shown[] = {{user, user->EditLabel(), "Benutzername"},
                 {port, port->EditLabel(), "Port"},
                 {combo, combo->EditLabel(), "Tabelle"}};
    for (const auto& c : shown) {
        EXPECT_EQ(c.label->text(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(c.label->isVisible()) << c.caption;
        EXPECT_EQ(c.label->x(), c.control->x()) << c.caption;
        // Same default spacing of 3: the user edit at y 28 has its label end at 25, the two
        // controls at 84 have theirs end at 81.
        EXPECT_EQ(c.label->geometry().bottom() + 1, c.control->y() - 3) << c.caption;
    }
    EXPECT_EQ(user->text(), QString());
    EXPECT_EQ(port->text(), QStringLiteral("3306"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Schüler"));
}

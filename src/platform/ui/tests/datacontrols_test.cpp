/*
 * Checks the data-bound controls and message labels against in-memory fields, real key and mouse
 * events and real files. A field is read into a control when it is bound or assigned; a check box
 * writes its bit back when it loses the focus or when the field is posted. Fields are declared
 * before the BoxWindow that shows them, so the boxes are destroyed first. The error presenter and
 * TAbiPersistableMemo::TextVerzeichnis are shared beyond a single test, so tests that replace them
 * put them back before their locals go away.
 */
#include "platform/ui/abipersistablememo.h"
#include "platform/ui/dbsetcheckbox.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/exdbtext.h"
#include "platform/ui/fieldbinding.h"
#include "platform/ui/informationlabel.h"
#include "platform/ui/warninglabel.h"
#include "testsupport/testfiles.h"

#include "modal.h"
#include "printers.h"
#include "screenshot.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace orvik;

namespace {

// A field whose writes fail, as a refused post would.
class FailingBinding : public ValueFieldBinding {
public:
    using ValueFieldBinding::ValueFieldBinding;
    // Reading is inherited unchanged, so a box can show the value and just the write fails. The
    // exception's text is what the error box is expected to display.
    void setValue(const QVariant&) override { throw std::runtime_error("Feld ist gesperrt"); }
};

// The window must come first, since the layout is built on it. The line edit called other gives
// the focus somewhere to go, which is how a test makes a box write its bit.
struct BoxWindow {
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    QLineEdit* other = new QLineEdit;
    TDBSetCheckBox* add(FieldBinding* field, int mask)
    {
        auto* box = new TDBSetCheckBox;
        box->setStellenWert(mask);
        box->setField(field);
        layout->addWidget(box);
        return box;
    }
    void show()
    {
        layout->addWidget(other);
        window.show();
        // setFocus takes real effect only in an active window; without activation no box would
        // lose the focus and nothing would be written.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// types a name into the file name box of a file dialog, as a user would
void typeFileName(QFileDialog* d, const QString& name)
{
    // This is the object name inside Qt's own file dialog, so the lookup depends on the dialog not
    // being a native one. A failed ASSERT_NE leaves this helper, not the calling test.
    auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
}

// a click on the box's indicator
void clickBox(QCheckBox* box)
{
    // A check box reacts to clicks on its indicator and label, not on its whole width. Stretched
    // by the layout to 200 pixels and without text, its centre at x = 100 would miss; x = 8 hits
    // the indicator.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// An image without size yields 0, so a count of 0 alone does not prove that something was painted.
int countPixels(const QImage& image, const std::function<bool(QRgb)>& pred)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pred(image.pixel(x, y)))
                ++n;
    return n;
}

} // namespace

TEST(DBSetCheckBox, EachBoxOwnsOneBitOfTheField)
{
    // 5 is 4 + 1, so the boxes for 1 and 4 start checked and the one for 2 does not.
    ValueFieldBinding field(5);
    BoxWindow w;
    TDBSetCheckBox* b1 = w.add(&field, 1);
    TDBSetCheckBox* b2 = w.add(&field, 2);
    TDBSetCheckBox* b4 = w.add(&field, 4);
    w.show();
    EXPECT_TRUE(b1->isChecked());
    EXPECT_FALSE(b2->isChecked());
    EXPECT_TRUE(b4->isChecked());

    // The box needs the focus first, so that moving it to the other widget is a real departure.
    // That clears bit 1 and turns 5 into 4.
    b1->setFocus();
    clickBox(b1);
    EXPECT_FALSE(b1->isChecked());
    EXPECT_TRUE(field.isEditing());
    EXPECT_EQ(field.value().toInt(), 5); // written only when leaving
    w.other->setFocus();
    EXPECT_EQ(field.value().toInt(), 4);

    // the dataset's post asks every box for its bit
    clickBox(b2);
    // The box for 2 is written by the post itself, without a change of focus by the test: 4 + 2 =
    // 6.
    field.post();
    EXPECT_EQ(field.value().toInt(), 6);

    field.assign(QVariant()); // a null field reads as 0
    EXPECT_FALSE(b1->isChecked() || b2->isChecked() || b4->isChecked());
    field.assign(7);
    EXPECT_TRUE(b1->isChecked() && b2->isChecked() && b4->isChecked());
}

TEST(DBSetCheckBox, MaskZeroIsAlwaysUncheckedAndWritesNothing)
{
    // All eight low bits are set, so the empty check mark can only come from the mask: 0xff & 0 is
    // 0. With mask 0x10 the same value gives a checked box.
    ValueFieldBinding field(0xff);
    BoxWindow w;
    TDBSetCheckBox* box = w.add(&field, 0);
    w.show();
    EXPECT_FALSE(box->isChecked());
    box->setFocus();
    clickBox(box);
    w.other->setFocus();
    EXPECT_EQ(field.value().toInt(), 0xff);
    box->setStellenWert(0x10); // re-read at once
    EXPECT_TRUE(box->isChecked());
}

TEST(DBSetCheckBox, ReadOnlyDoesNotToggle)
{
    // Three separate reasons forbid a change: a read-only field, a read-only box on a writable
    // field, and no field at all.
    ValueFieldBinding field(1);
    field.setReadOnly(true);
    BoxWindow w;
    TDBSetCheckBox* box = w.add(&field, 1);
    ValueFieldBinding writable(1);
    TDBSetCheckBox* own = w.add(&writable, 1);
    own->setReadOnly(true);
    TDBSetCheckBox* unbound = w.add(nullptr, 1);
    w.show();
    for (TDBSetCheckBox* b : {box, own, unbound}) {
        // Compared with the state before, because the two bound boxes start checked and the
        // unbound one does not.
        const bool before = b->isChecked();
        clickBox(b);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        EXPECT_EQ(b->isChecked(), before);
        EXPECT_FALSE(b->isModified());
    }
    EXPECT_FALSE(unbound->isChecked());
    // The refused input must not even put the writable field into edit mode.
    EXPECT_FALSE(writable.isEditing());
}

TEST(DBSetCheckBox, EscapeShowsTheFieldAgainAndSpaceToggles)
{
    ValueFieldBinding field(2);
    BoxWindow w;
    TDBSetCheckBox* box = w.add(&field, 2);
    w.show();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(field.isEditing());
    // Escape drops the pending toggle, so leaving the box has nothing to write. Had the toggle
    // survived, the field would end at 0 instead of 2.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(box->isChecked());
    w.other->setFocus();
    EXPECT_EQ(field.value().toInt(), 2);
}

TEST(DBSetCheckBox, FailedWriteTakesTheFocusBack)
{
    ErrorBoxPresenter previous;
    QStringList errors;
    // The call hands back the presenter it replaces, which is restored at the end because the
    // lambda refers to the local errors list.
    previous = SetErrorBoxPresenter([&errors](QWidget*, const QString& t) { errors << t; });
    FailingBinding field(1);
    BoxWindow w;
    TDBSetCheckBox* box = w.add(&field, 1);
    w.show();
    box->setFocus();
    clickBox(box);
    w.other->setFocus();
    // The write runs while the focus is leaving; when it throws, the box takes the focus back and
    // the message appears exactly once.
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(errors, QStringList{QStringLiteral("Feld ist gesperrt")});
    SetErrorBoxPresenter(previous);
}

TEST(DBSetCheckBox, LetsGoOfADestroyedBinding)
{
    TDBSetCheckBox box;
    box.setStellenWert(1);
    {
        ValueFieldBinding field(1);
        box.setField(&field);
        EXPECT_TRUE(box.isChecked());
    }
    // The pointer is gone as soon as the binding dies, while the check mark is examined after
    // pending events have run.
    EXPECT_EQ(box.Field(), nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(box.isChecked());
}

TEST(ExDBText, HandlerCanSuppressTheText)
{
    ValueFieldBinding field(QStringLiteral("Mustermann"));
    TExDBText text;
    text.setField(&field);
    EXPECT_EQ(text.text(), QStringLiteral("Mustermann"));
    text.resize(140, 24);
    text.show();
    const QColor face = text.palette().color(QPalette::Button);
    const auto notFace = [face](QRgb p) { return QColor(p) != face; };
    // Dark pixels prove that the text is painted at first, so the blank picture further down means
    // something.
    EXPECT_GT(countPixels(text.grab().toImage(), [](QRgb p) { return qGray(p) < 100; }), 0);

    int asked = 0;
    // The handler answers through the reference parameter; false leaves the plain button colour
    // and nothing else.
    text.OnPaintIt = [&asked](QObject*, bool& paintIt) {
        ++asked;
        paintIt = false;
    };
    EXPECT_EQ(countPixels(text.grab().toImage(), notFace), 0);
    // Makes sure the handler was really asked. The text itself keeps following the field even
    // while its painting is suppressed.
    EXPECT_GT(asked, 0);
    field.assign(QStringLiteral("Musterfrau"));
    EXPECT_EQ(text.text(), QStringLiteral("Musterfrau"));
}

TEST(AbiPersistableMemo, PartsAndProperties)
{
    TAbiPersistableMemo memo;
    EXPECT_EQ(memo.Caption(), QStringLiteral("Informationstext"));
    memo.setCaption(QStringLiteral("Bemerkung"));
    EXPECT_EQ(memo.GroupBox1->title(), QStringLiteral("Bemerkung"));
    EXPECT_EQ(memo.InfoTextAktivCheckBox->text(), QStringLiteral("akti&viert"));
    EXPECT_EQ(memo.BitBtnLoad->text(), QStringLiteral("Ö&ffnen..."));
    EXPECT_EQ(memo.BitBtnLoad->toolTip(), QStringLiteral("Öffnen"));
    EXPECT_EQ(memo.BitBtnLoad->statusTip(), QStringLiteral("Vorhandene Datei öffnen"));
    EXPECT_EQ(memo.BitBtnSave->text(), QStringLiteral("Speichern &unter..."));
    EXPECT_EQ(memo.BitBtnSave->statusTip(), QStringLiteral("Aktive Datei unter einem neuen Namen speichern"));
    EXPECT_FALSE(memo.InfoTextAktiv());
    memo.setInfoText({QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")});
    EXPECT_EQ(memo.InfoText(), (QStringList{QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")}));
    memo.resize(400, 180);
    memo.show();
    const QRect panel = memo.TextPanel->rect();
    // A margin of 6 on each side: a panel 300 wide leaves the memo 288.
    EXPECT_EQ(memo.InfoTextMemo->geometry(), QRect(6, 6, panel.width() - 12, panel.height() - 12));
    // QRect::right() is left + width - 1, so the 1 is added to get the true edge.
    EXPECT_EQ(memo.CommandPanel->geometry().right() + 1, memo.TopPanel->width());
    EXPECT_FALSE(test::SaveScreenshot(&memo, QStringLiteral("persistablememo")).isEmpty());
}

TEST(AbiPersistableMemo, EnteringTheMemoSwitchesTheTextOn)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit;
    layout->addWidget(other);
    auto* memo = new TAbiPersistableMemo;
    layout->addWidget(memo);
    memo->setInfoAbwaehlbar(false);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_FALSE(memo->InfoTextAktivCheckBox->isVisible());
    // The focus is parked elsewhere first, so that the memo is really entered. Entering switches
    // the text on although the check box is hidden.
    other->setFocus();
    memo->InfoTextMemo->setFocus();
    EXPECT_TRUE(memo->InfoTextAktiv());
}

TEST(AbiPersistableMemo, LoadAndSaveThroughTheDialogs)
{
    QTemporaryDir dir;
    TAbiPersistableMemo::TextVerzeichnis = [&dir] { return dir.path(); };
    TAbiPersistableMemo memo;
    memo.setInfoText({QStringLiteral("Prüfung am Montag"), QStringLiteral("Raum 12")});
    const QString file = dir.filePath(QStringLiteral("info.txt"));

    QString startDir;
    // Set up before the click handler is called, since that call blocks in the dialog until
    // done().
    test::WhenModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        startDir = d->directory().absolutePath();
        // Typed without a suffix, yet the file is expected as info.txt.
        typeFileName(d, QStringLiteral("info"));
        // done() is protected in QFileDialog but public in QDialog, hence the cast; the call is
        // virtual and still reaches the file dialog's version.
        static_cast<QDialog*>(d)->done(QDialog::Accepted);
    });
    memo.BitBtnSaveClick();
    EXPECT_EQ(startDir, QDir(dir.path()).absolutePath());
    EXPECT_TRUE(memo.InfoTextAktiv());
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // UTF-8 without a byte order mark, and CRLF after each line including the last. The literal is
    // split because the f of "fung" would otherwise be read as part of the hex escape.
    EXPECT_EQ(saved.readAll(), QByteArray("Pr\xc3\xbc" "fung am Montag\r\nRaum 12\r\n"));
    saved.close();

    // A second, empty memo, so that the text can only have come from the file.
    TAbiPersistableMemo other;
    test::WhenModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        typeFileName(d, QStringLiteral("info.txt"));
        static_cast<QDialog*>(d)->done(QDialog::Accepted);
    });
    other.BitBtnLoadClick();
    EXPECT_EQ(other.InfoText(), memo.InfoText());
    TAbiPersistableMemo::TextVerzeichnis = nullptr;
}

TEST(AbiPersistableMemo, UnreadableFileLeavesTheMemoAndSaysNothing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("weg.txt"));
    ASSERT_TRUE(orvik::testing::writeFile(file, "x"));
    TAbiPersistableMemo::TextVerzeichnis = [&dir] { return dir.path(); };
    TAbiPersistableMemo memo;
    memo.setInfoText({QStringLiteral("bleibt")});
    QStringList chosen;
    test::WhenModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        typeFileName(d, QStringLiteral("weg.txt"));
        // Recorded before the file is removed, to prove that the dialog did return this path and
        // that the reading failed, not the choice.
        chosen = d->selectedFiles();
        QFile::remove(file); // gone before it is read
        static_cast<QDialog*>(d)->done(QDialog::Accepted);
    });
    memo.BitBtnLoadClick();
    TAbiPersistableMemo::TextVerzeichnis = nullptr;
    EXPECT_EQ(chosen, QStringList{file});
    EXPECT_EQ(memo.InfoText(), QStringList{QStringLiteral("bleibt")});
    EXPECT_TRUE(memo.InfoTextAktiv());
    EXPECT_FALSE(memo.LoadFromFile(dir.filePath(QStringLiteral("nix.txt"))));
}

TEST(MessageLabels, PresetLooks)
{
    TInformationLabel info;
    TWarningLabel warning;
    EXPECT_EQ(info.palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
    EXPECT_FALSE(info.font().bold());
    EXPECT_EQ(warning.palette().color(QPalette::WindowText), QColor(0xff, 0, 0));
    EXPECT_TRUE(warning.font().bold());
    // The casts give both list elements the same type, which a braced list in a range-based for
    // needs.
    for (QLabel* l : {static_cast<QLabel*>(&info), static_cast<QLabel*>(&warning)}) {
        EXPECT_EQ(l->alignment(), Qt::AlignCenter);
        EXPECT_TRUE(l->wordWrap());
    }
}

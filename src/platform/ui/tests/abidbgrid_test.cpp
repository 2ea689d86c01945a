/*
 * Tests the data-bound grid, lookup combo, field binding and record panel against a small table in
 * memory. Most cases rest on one rule: a field is hidden or shown depending on the value of
 * another field in the same record. The tests move through the records or edit that value and then
 * check colours, read-only state, editors and focus. The table holds two records, one on each side
 * of the rule.
 */
#include "platform/dataset/field.h"
#include "platform/dataset/memorytable.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/abidblookupcombo.h"
#include "platform/ui/abirecordviewpanel.h"
#include "platform/ui/datasetfieldbinding.h"
#include "screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// Grades per semester: in semester 1 the field "Note2" does not apply.
struct Noten {
    MemoryTable t;
    Noten()
    {
        t.addField(QStringLiteral("Fach"), QMetaType::QString);
        t.addField(QStringLiteral("Halbjahr"), QMetaType::Int);
        t.addField(QStringLiteral("Note2"), QMetaType::Int);
        t.addField(QStringLiteral("Art"), QMetaType::Int);
        t.open();
        // Record 1 has Halbjahr 1, so its Note2 is hidden; record 2 has Halbjahr 2 and shows it.
        // The table is left on record 1, where the tests start.
        t.appendRecord({QStringLiteral("D"), 1, 11, 1});
        t.appendRecord({QStringLiteral("M"), 2, 12, 2});
        t.first();
    }
    static void hidden(QObject*, Field* f, bool& h)
    {
        // Reads Halbjahr from the record the dataset stands on at that moment, so the same field
        // gives another answer after a move or an edit.
        h = f->name() == QLatin1String("Note2") && f->dataset().value(QStringLiteral("Halbjahr")).toInt() == 1;
    }
};

// Takes the colour two pixels inside the right edge of a cell, at half its height, to read the
// background and not the text.
QColor pixel(TAbiDBGrid& g, int row, int col)
{
    const QRect r = g.visualRect(g.model()->index(row, col));
    return g.viewport()->grab().toImage().pixelColor(r.right() - 2, r.center().y());
}

// Grid over the two records, with a combo for the codes in Art and the hiding rule in place. The
// members are destroyed in reverse order, so the grid goes before the combo and the table it
// refers to.
struct GridFixture {
    Noten n;
    QComboBox arten;
    TAbiDBGrid grid;
    GridFixture()
    {
        arten.setObjectName(QStringLiteral("ArtCombo"));
        arten.addItem(QStringLiteral("schriftlich"), 1);
        arten.addItem(QStringLiteral("mündlich"), 2);
        grid.setDataset(&n.t);
        grid.addControlType(QStringLiteral("Art"), QStringLiteral("CustomEdit"), &arten);
        grid.setAllowFieldHiding(true);
        grid.setOnIsFieldHidden(&Noten::hidden);
        grid.setColumnReadOnly(0, true);
        grid.resize(500, 200);
        // Called last, when dataset, editor, hiding rule and read-only column are set.
        grid.Loaded();
    }
};

TEST(AbiDBGrid, HiddenCellPerRecordIsGreyReadOnlyAndLosesItsEditor)
{
    GridFixture f;
    // Rows count from 0 and recNo() from 1: row 0 is record 1, row 1 is record 2.
    EXPECT_TRUE(f.grid.IsFieldHiddenAt(0, f.n.t.findField(QStringLiteral("Note2"))));
    EXPECT_FALSE(f.grid.IsFieldHiddenAt(1, f.n.t.findField(QStringLiteral("Note2"))));
    // current row 1: the column is read-only and the combo editor stays
    EXPECT_TRUE(f.grid.columnReadOnly(2));
    EXPECT_EQ(f.grid.ControlTypes().size(), 1);
    f.grid.setCurrentIndex(f.grid.model()->index(1, 2));
    EXPECT_EQ(f.n.t.recNo(), 2);
    EXPECT_FALSE(f.grid.columnReadOnly(2));
    f.grid.show();
    const QColor button = f.grid.palette().button().color();
    // Both cells belong to the same column, so the difference in colour comes from the record
    // alone.
    EXPECT_EQ(pixel(f.grid, 0, 2), button);
    EXPECT_NE(pixel(f.grid, 1, 2), button);
    test::SaveScreenshot(&f.grid, QStringLiteral("abidbgrid"));
}

TEST(AbiDBGrid, DesignedReadOnlyColumnIsGreyWithReadonlyGrey)
{
    GridFixture f;
    f.grid.show();
    const QColor button = f.grid.palette().button().color();
    // Being read-only does not turn a column grey by itself; the option has to be on.
    EXPECT_NE(pixel(f.grid, 1, 0), button);
    f.grid.setReadonlyGrey(true);
    EXPECT_EQ(pixel(f.grid, 1, 0), button);
    EXPECT_TRUE(f.grid.StandardReadOnlys().contains(f.n.t.findField(QStringLiteral("Fach"))));
}

TEST(AbiDBGrid, CodesAreShownWithTheComboTexts)
{
    GridFixture f;
    QString text;
    ASSERT_TRUE(f.grid.ComboText(f.n.t.findField(QStringLiteral("Art")), 2, text));
    EXPECT_EQ(text, QStringLiteral("mündlich"));
    // Note2 has no combo assigned, so there is no text for its code.
    EXPECT_FALSE(f.grid.ComboText(f.n.t.findField(QStringLiteral("Note2")), 2, text));
}

TEST(AbiDBGrid, ManyRebuildRequestsMakeOneRebuild)
{
    GridFixture f;
    // The count is taken after the fixture is built, because the set-up may already have caused
    // rebuilds.
    const int before = f.grid.EditorRebuilds();
    for (int i = 0; i < 20; ++i)
        f.grid.RequestEditorRebuild();
    // The rebuild waits for the event loop; the 20 requests before it add up to one.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.grid.EditorRebuilds(), before + 1);
}

TEST(AbiDBGrid, TabSkipsColumnsThatAreNoTabStops)
{
    GridFixture f;
    f.grid.setColumnTabStop(2, false);
    f.grid.setCurrentIndex(f.grid.model()->index(1, 1));
    // From column 1 the key passes column 2 and lands on 3.
    QTest::keyClick(&f.grid, Qt::Key_Tab);
    EXPECT_EQ(f.grid.currentIndex().column(), 3);
}

TEST(AbiDBGrid, FieldAtMousePos)
{
    GridFixture f;
    f.grid.show();
    // Three pixels into column 0, measured from the left edge of the grid and thus past the row
    // header.
    const int x = f.grid.verticalHeader()->width() + f.grid.columnViewportPosition(0) + 3;
    ASSERT_NE(f.grid.FieldAtMousePos(x), nullptr);
    EXPECT_EQ(f.grid.FieldAtMousePos(x)->name(), QStringLiteral("Fach"));
    // x = 1 lies in the row header, where there is no field.
    EXPECT_EQ(f.grid.FieldAtMousePos(1), nullptr);
}

TEST(AbiDBGrid, ObservedFieldsReEvaluateTheColumns)
{
    GridFixture f;
    // The table has no field Von; a name it does not know does no harm in the list.
    f.grid.setObservedFields(QStringLiteral("Von;Halbjahr"));
    EXPECT_TRUE(f.grid.columnReadOnly(2));
    f.n.t.edit();
    f.n.t.setValue(QStringLiteral("Halbjahr"), 2);
    EXPECT_FALSE(f.grid.columnReadOnly(2)); // observed field: re-evaluated
    f.n.t.setValue(QStringLiteral("Halbjahr"), 1);
    EXPECT_TRUE(f.grid.columnReadOnly(2));
    f.grid.setObservedFields(QStringLiteral("Von;Bis"));
    f.n.t.setValue(QStringLiteral("Halbjahr"), 2);
    // With Halbjahr 2 the rule would show Note2, yet the column keeps its last state because
    // nobody watches that field any more.
    EXPECT_TRUE(f.grid.columnReadOnly(2)); // not observed: no re-evaluation
    f.n.t.cancel();
}

TEST(AbiDBGrid, FrozenWhileInactive)
{
    GridFixture f;
    f.grid.show();
    f.grid.Deactivate();
    EXPECT_TRUE(f.grid.IsFrozen());
    // The table changes behind the frozen grid: Fach of record 2 goes from M to E.
    f.n.t.last();
    f.n.t.edit();
    f.n.t.setValue(QStringLiteral("Fach"), QStringLiteral("E"));
    f.n.t.post();
    static_cast<QAbstractItemView&>(f.grid).edit(f.grid.model()->index(1, 1));
    EXPECT_EQ(f.grid.findChild<QLineEdit*>(), nullptr); // no editing while frozen
    test::SaveScreenshot(&f.grid, QStringLiteral("abidbgrid_frozen"));
    f.grid.Activate();
    EXPECT_FALSE(f.grid.IsFrozen());
    // The value written during the freeze appears after Activate().
    EXPECT_EQ(f.grid.model()->index(1, 0).data().toString(), QStringLiteral("E"));
}

TEST(AbiDBLookupCombo, ShowsTheTextAndWritesTheKey)
{
    MemoryTable arten;
    arten.addField(QStringLiteral("ID"), QMetaType::Int);
    arten.addField(QStringLiteral("Text"), QMetaType::QString);
    arten.open();
    arten.appendRecord({1, QStringLiteral("schriftlich")});
    arten.appendRecord({2, QStringLiteral("mündlich")});
    Noten n;
    DatasetFieldBinding binding(&n.t, QStringLiteral("Art"));
    TAbiDBLookupCombo combo;
    EXPECT_TRUE(combo.AutoDropDown());
    combo.setLookup(&arten, QStringLiteral("ID"), QStringLiteral("Text"));
    combo.setBinding(&binding);
    EXPECT_EQ(combo.currentText(), QStringLiteral("schriftlich"));
    // Stands for the user picking the second entry, since setting the index in code does not send
    // this signal.
    emit combo.activated(1);
    EXPECT_EQ(n.t.value(QStringLiteral("Art")).toInt(), 2);
    n.t.post();
    n.t.last();
    // Record 2 holds the code 2, which the lookup table turns into this text.
    EXPECT_EQ(combo.currentText(), QStringLiteral("mündlich"));
}

TEST(DatasetFieldBinding, ABindingThatWentAwayIsNoLongerAskedBeforeAPost)
{
    Noten n;
    int gefragt = 0;
    DatasetFieldBinding bleibt(&n.t, QStringLiteral("Note2"));
    QObject::connect(&bleibt, &FieldBinding::updateDataRequested, [&] { ++gefragt; });
    // Three bindings to the same table come and go before the post.
    for (int i = 0; i < 3; ++i)
        delete new DatasetFieldBinding(&n.t, QStringLiteral("Art"));
    n.t.edit();
    n.t.setValue(QStringLiteral("Note2"), 7);
    n.t.post();
    // One request for the one binding left; the deleted ones take no part.
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(n.t.value(QStringLiteral("Note2")).toInt(), 7);
}

TEST(DatasetLocateTarget, LocatesByPrefix)
{
    Noten n;
    DatasetLocateTarget target(&n.t);
    EXPECT_TRUE(target.isOpen());
    // A lower-case m finds the M of record 2 while case is ignored; the same search with case
    // finds nothing.
    EXPECT_TRUE(target.locatePartial(QStringLiteral("Fach"), QStringLiteral("m"), false));
    EXPECT_EQ(n.t.recNo(), 2);
    EXPECT_FALSE(target.locatePartial(QStringLiteral("Fach"), QStringLiteral("m"), true));
}

TEST(AbiRecordViewPanel, HidingTheFocusedFieldMovesTheFocusOn)
{
    Noten n;
    QWidget form;
    auto* panel = new TAbiRecordViewPanel(&form);
    panel->setOnIsFieldHidden(&Noten::hidden);
    panel->setObservedFields(QStringLiteral("Halbjahr"));
    panel->setDataset(&n.t);
    form.show();
    // A focus widget exists only in an active window, and the checks below compare it.
    QApplication::setActiveWindow(&form);
    panel->AdjustVisibles(false);
    EXPECT_TRUE(panel->Control(QStringLiteral("Note2"))->isHidden());
    EXPECT_TRUE(panel->Label(QStringLiteral("Note2"))->isHidden());
    n.t.next();
    EXPECT_FALSE(panel->Control(QStringLiteral("Note2"))->isHidden());
    panel->Control(QStringLiteral("Note2"))->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), panel->Control(QStringLiteral("Note2")));
    n.t.edit();
    // Halbjahr is observed, so the edit hides Note2 at once, while it has the focus; the focus
    // then goes to Art, the field after it.
    n.t.setValue(QStringLiteral("Halbjahr"), 1);
    EXPECT_TRUE(panel->Control(QStringLiteral("Note2"))->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), panel->Control(QStringLiteral("Art")));
    n.t.cancel();
}

} // namespace

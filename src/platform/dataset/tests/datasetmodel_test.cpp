/*
 * Checks a DatasetModel laid over a MemoryTable in both directions. Changes made through the table
 * must show up in the model's rows and signals, and edits made through the model must pass the
 * table's own checks and events. The fixture builds a fresh table with two rows for each test;
 * model rows count from 0, the table's recNo() from 1.
 */
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/memorytable.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// Two stored columns and a calculated one. The range 0 to 6 and the format "00" on Stunden let the
// tests provoke a refusal and tell display text ("03") from the edit value (3).
struct ModelFixture : ::testing::Test {
    MemoryTable t;
    void SetUp() override
    {
        t.addField("Kuerzel", QMetaType::QString);
        t.addField("Stunden", QMetaType::Int);
        t.addCalcField("Text");
        t.onCalcFields = [](Dataset& d) { d.setValue("Text", d.value("Kuerzel").toString() + "/" + d.value("Stunden").toString()); };
        t.fieldByName("Stunden").setRange(0, 6);
        t.fieldByName("Stunden").setDisplayFormat("00");
        t.fieldByName("Kuerzel").setDisplayLabel("Kürzel");
        t.open();
        t.appendRecord({"Q1 1", 4});
        t.appendRecord({"Q1 2", 3});
    }
};

} // namespace

TEST_F(ModelFixture, ModelFollowsInsertsDeletesAndResets)
{
    DatasetModel model(&t);
    // Checks the model's signals and indexes while the table changes, and in Fatal mode ends the
    // run at the first breach.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Kürzel");
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "03");
    EXPECT_EQ(model.data(model.index(1, 1), Qt::EditRole).toInt(), 3);
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), "Q1 1/4");

    t.first();
    t.insert();
    t.setValue("Kuerzel", "E 1");
    // The new row counts before it is posted.
    EXPECT_EQ(model.rowCount(), 3);
    t.post();
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "E 1");
    t.append();
    t.cancel();
    EXPECT_EQ(model.rowCount(), 3);
    t.last();
    t.remove();
    EXPECT_EQ(model.rowCount(), 2);

    t.setFiltered(true);
    t.setFilter("Stunden = 4");
    // Left at this point are 'E 1' without Stunden and 'Q1 1' with 4, so one row passes.
    EXPECT_EQ(model.rowCount(), 1);
    t.setFiltered(false);
    t.disableControls();
    t.appendRecord({"Q2 1", 5});
    t.enableControls();
    // The row appended while the controls were off appears once they are on again.
    EXPECT_EQ(model.rowCount(), 3);
    t.close();
    EXPECT_EQ(model.rowCount(), 0);
    t.open();
    // Reopening does not bring the old rows back.
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(ModelFixture, EditsGoThroughTheDataset)
{
    DatasetModel model(&t);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy errors(&model, &DatasetModel::errorOccurred);
    int posts = 0;
    t.afterPost = [&](Dataset&) { ++posts; };

    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable); // calculated
    ASSERT_TRUE(model.setData(model.index(1, 1), 5));
    // One setData() is a complete edit: it moves the table to the row, sets the value and posts,
    // ending in browse state.
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_EQ(t.state(), dsBrowse);
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), "Q1 2/5");
    EXPECT_GE(changed.count(), 1);

    EXPECT_FALSE(model.setData(model.index(0, 1), 9)); // outside 0..6
    EXPECT_EQ(errors.count(), 1);
    EXPECT_TRUE(model.lastError().contains("Stunden"));
    EXPECT_EQ(t.state(), dsBrowse);
    EXPECT_EQ(model.data(model.index(0, 1), Qt::EditRole).toInt(), 4);

    // Here the value 2 is within the range and the refusal comes only at the post; the old 4 must
    // return all the same.
    t.beforePost = [](Dataset&) { throw DatasetError("Leiste ist für gesetzte Kurse zu klein"); };
    EXPECT_FALSE(model.setData(model.index(0, 1), 2));
    EXPECT_EQ(model.lastError(), "Leiste ist für gesetzte Kurse zu klein");
    EXPECT_EQ(model.data(model.index(0, 1), Qt::EditRole).toInt(), 4);
}

TEST_F(ModelFixture, DataChangeNamesTheFieldOrNoneForARowChange)
{
    QList<QString> seen;
    QObject::connect(&t, &Dataset::dataChange, [&](Field* f) { seen << (f ? f->name() : QString("-")); });
    t.first();
    t.edit();
    t.setValue("Stunden", 2);
    t.post();
    t.next();
    // Five calls give five signals, and only setValue() names a field.
    EXPECT_EQ(seen, (QList<QString>{"-", "-", "Stunden", "-", "-"}));
    seen.clear();
    t.disableControls();
    t.first();
    t.next();
    EXPECT_TRUE(seen.isEmpty());
    t.enableControls();
    // Two moves with the controls off are made up for by a single row change.
    EXPECT_EQ(seen, QList<QString>{"-"});
}

/*
 * Tests MemoryTable and the dataset behaviour it shows: record states and their events,
 * navigation, locate, filters, ranges, bookmarks, field checks, display text, master and detail
 * links, and calculated and lookup fields. Most tests share a fixture of five course rows with the
 * cursor on the first; the others build their own tables. The usual path is edit, insert or
 * append, then setValue, then post or cancel, and the tests follow state, values and cursor along
 * it.
 */
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/memorytable.h"

#include <QDate>
#include <QElapsedTimer>

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// A small course table: Fach, Halbjahr, Punkte, Name.
struct Courses : ::testing::Test {
    // Rebuilt for each test, so handlers, filters and changes do not carry over.
    MemoryTable t;
    void SetUp() override
    {
        t.setObjectName("courses");
        t.addField("ID", QMetaType::Int);
        t.addField("Fach", QMetaType::QString, 8);
        t.addField("Halbjahr", QMetaType::Int);
        t.addField("Punkte", QMetaType::Int);
        t.open();
        // Row 5 has a lower-case 'd' on purpose: it separates case-sensitive from case-insensitive
        // comparison in locate, filters and sorting.
        const QList<QVariantList> rows{{1, "D", 1, 10}, {2, "D", 3, 12}, {3, "M", 3, 7}, {4, "E", 4, 15}, {5, "d", 2, 9}};
        for (const auto& r : rows)
            t.appendRecord(r);
        // Appending moves the cursor, so it is put back on ID 1, where the tests expect to start.
        t.first();
    }
    // Collects the IDs of the visible rows in their current order. It walks with the table's own
    // cursor and leaves it at the end, so a test must position it again before it relies on the
    // current row.
    std::vector<int> ids()
    {
        std::vector<int> out;
        for (t.first(); !t.eof(); t.next())
            out.push_back(t.fieldByName("ID").asInt());
        return out;
    }
};

} // namespace

TEST_F(Courses, EditInsertPostCancelFireEventsInOrder)
{
    QStringList log;
    // The returned handler outlives the call of rec, so it holds its own copy of the name pointer
    // and refers only to log, which lives as long as the test body.
    auto rec = [&](const char* name) { return [&log, name](Dataset&) { log << name; }; };
    t.beforeInsert = rec("beforeInsert");
    t.onNewRecord = [&](Dataset& d) {
        log << "onNewRecord";
        // Writing a default from within the event: the value has to be there when insert()
        // returns.
        d.setValue("Punkte", 0);
    };
    t.afterInsert = rec("afterInsert");
    t.beforeEdit = rec("beforeEdit");
    t.afterEdit = rec("afterEdit");
    t.beforePost = rec("beforePost");
    t.afterPost = rec("afterPost");
    t.beforeCancel = rec("beforeCancel");
    t.afterCancel = rec("afterCancel");
    t.beforeDelete = rec("beforeDelete");
    t.afterDelete = rec("afterDelete");
    t.beforeScroll = rec("beforeScroll");
    t.afterScroll = rec("afterScroll");
    QList<DatasetState> states;
    QObject::connect(&t, &Dataset::stateChange, [&] { states << t.state(); });

    // The handlers were set after the fixture was filled, so the log starts empty here.
    t.edit();
    EXPECT_EQ(t.state(), dsEdit);
    t.setValue("Punkte", 11);
    t.post();
    EXPECT_EQ(t.state(), dsBrowse);
    EXPECT_EQ(t.value("Punkte").toInt(), 11);

    t.insert();
    EXPECT_EQ(t.state(), dsInsert);
    EXPECT_EQ(t.value("Punkte").toInt(), 0); // default of onNewRecord
    EXPECT_FALSE(t.isModified());            // defaults alone do not count as a change
    t.setValue("ID", 6);
    t.cancel();
    EXPECT_EQ(t.recordCount(), 5);

    t.remove();
    EXPECT_EQ(t.recordCount(), 4);

    // Insert and delete change the current row and so bring scroll events, while edit, post and
    // cancel do not here. On a delete beforeScroll comes ahead of afterDelete.
    const QStringList expected{"beforeEdit", "afterEdit", "beforePost", "afterPost",
                               "beforeInsert", "beforeScroll", "onNewRecord", "afterInsert", "afterScroll",
                               "beforeCancel", "afterCancel",
                               "beforeDelete", "beforeScroll", "afterDelete", "afterScroll"};
    EXPECT_EQ(log, expected);
    // Four state changes for edit, post, insert and cancel; the delete adds none.
    EXPECT_EQ(states, (QList<DatasetState>{dsEdit, dsBrowse, dsInsert, dsBrowse}));
}

TEST_F(Courses, RefusalInBeforePostKeepsTheEditAndItsValues)
{
    // An exception from the event is the way to refuse a post; it reaches the caller of post()
    // unchanged.
    t.beforePost = [](Dataset& d) {
        if (d.value("Punkte").toInt() > 15)
            throw DatasetError("Zu viele Punkte");
    };
    t.edit();
    t.setValue("Punkte", 16);
    try {
        t.post();
        FAIL() << "post should fail";
    } catch (const DatasetError& e) {
        EXPECT_EQ(e.message(), "Zu viele Punkte");
    }
    // After the refusal the user's 16 is still there to be corrected. Only the cancel brings back
    // the 10.
    EXPECT_EQ(t.state(), dsEdit);
    EXPECT_EQ(t.value("Punkte").toInt(), 16);
    t.cancel();
    EXPECT_EQ(t.value("Punkte").toInt(), 10);
}

TEST_F(Courses, AbortInOnNewRecordUndoesTheInsert)
{
    // Starts from the second row, so that the check for ID 2 at the end proves the cursor came
    // back and was not merely set to the first row.
    t.next();
    t.onNewRecord = [](Dataset&) { throw AbortOperation(); };
    EXPECT_THROW(t.append(), AbortOperation);
    EXPECT_EQ(t.state(), dsBrowse);
    EXPECT_EQ(t.recordCount(), 5);
    EXPECT_EQ(t.value("ID").toInt(), 2);
}

TEST_F(Courses, MovingAwayPostsAModifiedRowAndDropsAnUnchangedInsert)
{
    t.edit();
    t.setValue("Punkte", 3);
    // No post() is called: leaving the row with a changed value posts it, as the 3 read back below
    // shows.
    t.next();
    EXPECT_EQ(t.state(), dsBrowse);
    t.first();
    EXPECT_EQ(t.value("Punkte").toInt(), 3);
    // Nothing was entered in this new row, so first() drops it and the count stays at 5.
    t.append();
    t.first();
    EXPECT_EQ(t.recordCount(), 5);
}

TEST_F(Courses, NavigationFlagsAndDeletingInALoop)
{
    EXPECT_TRUE(t.bof());
    EXPECT_EQ(t.recNo(), 1);
    // last() reports eof while still standing on row 5, and prior() clears it again.
    t.last();
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.recNo(), 5);
    t.prior();
    EXPECT_FALSE(t.eof());
    EXPECT_EQ(t.recNo(), 4);
    t.setRecNo(2);
    EXPECT_EQ(t.value("ID").toInt(), 2);

    // delete every row of subject D (case-sensitive), walking with Eof
    for (t.first(); !t.eof();) {
        if (t.value("Fach").toString() == "D")
            t.remove();
        else
            t.next();
    }
    EXPECT_EQ(ids(), (std::vector<int>{3, 4, 5}));
    // ids() left the cursor at the end, where remove() takes the last row, so the loop needs no
    // repositioning.
    while (!t.isEmpty())
        t.remove();
    EXPECT_TRUE(t.eof());
    EXPECT_TRUE(t.bof());
    // Row numbers start at 1; 0 means there is no current row.
    EXPECT_EQ(t.recNo(), 0);
    EXPECT_THROW(t.remove(), DatasetError);
}

TEST_F(Courses, LocateExactCaseInsensitivePartialAndMultiKey)
{
    struct Case {
        QString fields;
        QVariantList values;
        LocateOptions options;
        int expectedId; // 0 = not found
    };
    // Of several matches the first row is expected: ignoring case, 'd' fits IDs 1, 2 and 5 and
    // gives 1. An empty partial key fits the first row as well.
    const std::vector<Case> cases{
        {"Fach", {"d"}, 0, 5},
        {"Fach", {"d"}, loCaseInsensitive, 1},
        {"Fach;Halbjahr", {"D", 3}, 0, 2},
        {"Fach;Halbjahr", {"D", "3"}, 0, 2}, // converted to the field's type
        {"Fach;Halbjahr", {"D", 4}, 0, 0},
        {"Halbjahr", {"x"}, 0, 0},           // a value the field cannot hold
        {"Fach", {""}, loPartialKey, 1},
        {"Fach", {"M"}, loPartialKey, 3},
    };
    for (const Case& c : cases) {
        // Starts each case from row 1, so that an unchanged recNo() after a failure means
        // something.
        t.first();
        const bool found = t.locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.expectedId != 0) << c.fields.toStdString();
        if (found)
            EXPECT_EQ(t.value("ID").toInt(), c.expectedId) << c.fields.toStdString();
        else
            EXPECT_EQ(t.recNo(), 1); // a failed locate does not move
    }
}

// Changes key values by edit, append and delete between searches, so that a lookup structure kept
// from an earlier locate() would give wrong answers if it were not brought up to date.
TEST_F(Courses, LocateIndexFollowsChangesOfItsKeys)
{
    ASSERT_TRUE(t.locate("Fach;Halbjahr", {"M", 3}));
    t.edit();
    t.setValue("Halbjahr", 4);
    t.post();
    EXPECT_FALSE(t.locate("Fach;Halbjahr", {"M", 3}));
    EXPECT_TRUE(t.locate("Fach;Halbjahr", {"M", 4}));
    // The former 'M' / 3 row now has Halbjahr 4, so only the new ID 9 can match the next search.
    t.appendRecord({9, "M", 3, 1});
    t.first();
    ASSERT_TRUE(t.locate("Fach;Halbjahr", {"M", 3}));
    EXPECT_EQ(t.value("ID").toInt(), 9);
    t.remove();
    EXPECT_FALSE(t.locate("Fach;Halbjahr", {"M", 3}));
}

TEST(MemoryTable, LocateInALoopOverAYearGroupIsFast)
{
    MemoryTable sld;
    sld.addField("SchuelerNr", QMetaType::QString);
    sld.addField("Fach", QMetaType::QString);
    sld.addField("Leistung1", QMetaType::Int);
    sld.open();
    // Keeps the change notifications from running for each of the 10000 appended rows. The filling
    // lies outside the measured time.
    sld.disableControls();
    for (int p = 0; p < 250; ++p)
        for (int c = 0; c < 40; ++c)
            sld.appendRecord({QString::number(10000 + p), QString("F%1").arg(c), c % 16});
    sld.enableControls();
    QElapsedTimer timer;
    timer.start();
    int found = 0;
    for (int p = 0; p < 250; ++p)
        for (int c = 0; c < 40; ++c) {
            if (sld.locate("SchuelerNr;Fach", {QString::number(10000 + p), QString("F%1").arg(c)})) {
                ++found;
                // Happens once per pupil, 250 times in all. If such an edit threw the index away,
                // it would have to be rebuilt as often.
                if (c == 0) { // a change of a non-key field keeps the index
                    sld.edit();
                    sld.setValue("Leistung1", 15);
                    sld.post();
                }
            }
        }
    EXPECT_EQ(found, 10000);
    // A scan would read about 5000 rows on average, some 50 million for the 10000 calls.
    EXPECT_LT(timer.elapsed(), 2000); // a scan per call would take far longer
}

TEST_F(Courses, FilterExpressionsAndRowCallback)
{
    struct Case {
        QString filter;
        std::vector<int> ids;
    };
    // The comparisons respect case here: like 'd%' finds only ID 5. A '*' at the end of a compared
    // text is a wildcard and may stand for nothing, so 'd*' fits 'd'.
    const std::vector<Case> cases{
        {"Fach = 'D' and Halbjahr > 2", {2}},
        {"Fach = 'D' or Fach = 'M'", {1, 2, 3}},
        {"not (Fach = 'D')", {3, 4, 5}},
        {"Fach in ('E', 'M') and Punkte >= 7", {3, 4}},
        {"Punkte <> 10 and Halbjahr <= 3", {2, 3, 5}},
        {"Fach like 'd%'", {5}},
        {"Fach = 'd*'", {5}},
        {"Punkte is null", {}},
        {"[Punkte] is not null and ID < 3", {1, 2}},
    };
    // Switched on before the loop, so each setFilter() takes effect at once.
    t.setFiltered(true);
    for (const Case& c : cases) {
        t.setFilter(c.filter);
        EXPECT_EQ(ids(), c.ids) << c.filter.toStdString();
    }
    t.setFilterCaseInsensitive(true);
    t.setFilter("Fach = 'D'");
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 5}));
    // Takes the expression away, so that the result below comes from the callback alone.
    t.setFilter(QString());
    t.onFilterRecord = [](Dataset& d) { return d.value("Punkte").toInt() % 2 == 1; };
    // Assigning the callback does not filter by itself; the rows are checked again on this call.
    // Odd Punkte are 7, 15 and 9, which leaves IDs 3, 4 and 5.
    t.refilter();
    EXPECT_EQ(ids(), (std::vector<int>{3, 4, 5}));
    t.setFiltered(false);
    EXPECT_EQ(t.recordCount(), 5);
    // A malformed expression is refused when it is set, even with filtering switched off.
    EXPECT_THROW(t.setFilter("Fach = "), DatasetError);
    EXPECT_THROW(t.setFilter("Fach = 'x' and"), DatasetError);
}

TEST_F(Courses, RangeAndSortIndex)
{
    // DESC applies to Halbjahr only: within 'D' the row with 3 (ID 2) comes before the one with 1
    // (ID 1). The lower-case 'd' sorts behind 'M'.
    t.addIndex("byFach", "Fach;Halbjahr DESC");
    t.setIndexName("byFach");
    EXPECT_EQ(ids(), (std::vector<int>{2, 1, 4, 3, 5}));
    // Limits only the first field of the index, and both ends belong to the range.
    t.setRange("Fach", {"D"}, {"E"});
    EXPECT_EQ(ids(), (std::vector<int>{2, 1, 4}));
    t.cancelRange();
    // a posted change moves the row to its place and the cursor follows it
    ASSERT_TRUE(t.locate("ID", 4));
    t.edit();
    t.setValue("Fach", "A");
    t.post();
    // 'A' sorts before the other subjects, so ID 4 moves from third place to first and stays
    // current.
    EXPECT_EQ(t.recNo(), 1);
    EXPECT_EQ(t.value("ID").toInt(), 4);
    t.setIndexName("");
    // Without an index the rows are back in the order they were appended, ID 4 included, although
    // its Fach has changed.
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_THROW(t.setIndexName("nix"), DatasetError);
}

TEST_F(Courses, BookmarksSurviveMovesAndDieWithTheirRow)
{
    t.setRecNo(3);
    // Taken on ID 3, and still leads there after the cursor has moved to the last row.
    const Bookmark b = t.bookmark();
    t.last();
    ASSERT_TRUE(t.gotoBookmark(b));
    EXPECT_EQ(t.value("ID").toInt(), 3);
    t.remove();
    EXPECT_FALSE(t.bookmarkValid(b));
    // A bookmark of a deleted row makes gotoBookmark() return false; it does not throw.
    EXPECT_FALSE(t.gotoBookmark(b));
}

// Three checks at two points in time. A range is tested when the value is set, a required field
// and a constraint only at the post, where the missing value is reported before the constraint.
TEST_F(Courses, RequiredRangeAndConstraintMessages)
{
    t.fieldByName("Fach").setRequired(true);
    t.fieldByName("Punkte").setRange(0, 15);
    t.addConstraint("Fach in ('D','E','M','d')", "Bitte geben Sie ein gültiges Fach an");
    t.append();
    t.setValue("ID", 7);
    try {
        t.post();
        FAIL();
    } catch (const DatasetError& e) {
        EXPECT_EQ(e.message(), "Feld 'Fach' muss einen Wert haben.");
    }
    EXPECT_THROW(t.setValue("Punkte", 16), DatasetError);
    EXPECT_TRUE(t.value("Punkte").isNull()); // a refused value is not stored
    // Satisfies the required check, so the next post gets as far as the constraint.
    t.setValue("Fach", "X");
    try {
        t.post();
        FAIL();
    } catch (const DatasetError& e) {
        EXPECT_EQ(e.message(), "Bitte geben Sie ein gültiges Fach an");
    }
    // Two refused posts have not ended the insert, so the same row can be corrected and posted.
    EXPECT_EQ(t.state(), dsInsert);
    t.setValue("Fach", "E");
    // Succeeds with Punkte still null: the range 0 to 15 does not make a value necessary.
    t.post();
    EXPECT_EQ(t.recordCount(), 6);
}

TEST_F(Courses, FieldValidateSeesTheNewValueAndChangeFollows)
{
    QStringList log;
    Field& fach = t.fieldByName("Fach");
    // Runs with the new value already readable through the field; a throw takes it back. onChange
    // follows only when the value was accepted.
    fach.onValidate = [&](Field& f) {
        log << "validate " + f.asString() + " old " + f.oldValue().toString();
        if (f.asString() == "Q")
            throw DatasetError("unbekanntes Fach");
    };
    fach.onChange = [&](Field& f) { log << "change " + f.asString(); };
    t.edit();
    t.setValue("Fach", "M");
    EXPECT_THROW(t.setValue("Fach", "Q"), DatasetError);
    EXPECT_EQ(t.value("Fach").toString(), "M");
    // The second validation still names 'D' as the old value although 'M' had been set: oldValue()
    // is the value from before the edit, not the one before the last assignment. For the refused
    // 'Q' there is no change entry.
    EXPECT_EQ(log, (QStringList{"validate M old D", "change M", "validate Q old D"}));
    EXPECT_NO_THROW(t.fieldByName("Fach").setValue("x"));
}

TEST_F(Courses, DisplayFormatsAndGetText)
{
    struct Case {
        QVariant value;
        QString format;
        QString text;
    };
    // A '0' in the format forces a digit, so 7 with "00" gives 07 and 2.0 with "00.00" gives
    // 02.00. A null value gives an empty text whatever the format.
    const std::vector<Case> cases{
        {7, "00", "07"},     {15, "00", "15"},       {2.345, "0.0", "2.3"}, {2.0, "00.00", "02.00"},
        {5, "000", "005"},   {QVariant(), "00", ""}, {QDate(2008, 2, 29), "dd/mm/yyyy", "29/02/2008"},
        {-1.5, "0.0", "-1.5"}, {1234567, "#,##0", "1,234,567"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Field::formatValue(c.value, c.format), c.text) << c.format.toStdString();
    t.fieldByName("Punkte").setDisplayFormat("00");
    t.setRecNo(3);
    EXPECT_EQ(t.fieldByName("Punkte").displayText(), "07");
    // The text for editing ignores the display format.
    EXPECT_EQ(t.fieldByName("Punkte").editText(), "7");
    // Replaces the built-in text; display tells whether the text is for showing or for editing.
    // The "00" format set above no longer counts, so 7 shows as '7 P.'.
    t.fieldByName("Punkte").onGetText = [](const Field& f, bool display) {
        return display ? QString("%1 P.").arg(f.asInt()) : f.value().toString();
    };
    EXPECT_EQ(t.fieldByName("Punkte").displayText(), "7 P.");
}

TEST(MemoryTable, MasterDetailFollowsTheMaster)
{
    // Locals are destroyed in reverse order, so choices, which was given a pointer to pupils, goes
    // first.
    MemoryTable pupils, choices;
    pupils.addField("SchuelerNr", QMetaType::QString);
    pupils.addField("Name", QMetaType::QString);
    choices.addField("SchuelerNr", QMetaType::QString);
    choices.addField("Fach", QMetaType::QString);
    pupils.open();
    choices.open();
    pupils.appendRecord({"12001", "Anna"});
    pupils.appendRecord({"12002", "Ben"});
    pupils.appendRecord({"12003", "Cem"});
    for (const auto& r : QList<QVariantList>{{"12001", "D"}, {"12002", "M"}, {"12001", "E"}, {"12002", "PH"}, {"12001", "M"}})
        choices.appendRecord(r);
    // From here on choices shows only the rows whose SchuelerNr equals that of the current pupil:
    // three for 12001, two for 12002, none for 12003.
    choices.setMaster(&pupils, "SchuelerNr", "SchuelerNr");
    int scrolls = 0;
    choices.afterScroll = [&](Dataset&) { ++scrolls; };

    pupils.first();
    EXPECT_EQ(choices.recordCount(), 3);
    pupils.next();
    EXPECT_EQ(choices.recordCount(), 2);
    EXPECT_EQ(choices.value("Fach").toString(), "M");
    // The detail's own afterScroll also fires when it is the master that moves.
    EXPECT_GE(scrolls, 2);
    pupils.next();
    EXPECT_TRUE(choices.isEmpty());

    // a new detail row takes the master's key
    choices.append();
    choices.setValue("Fach", "BIO");
    choices.post();
    EXPECT_EQ(choices.value("SchuelerNr").toString(), "12003");

    // with the controls off the detail stays; switching them on resyncs
    pupils.disableControls();
    pupils.first();
    // pupils already stands on 12001, but choices still shows the single row of 12003.
    EXPECT_EQ(choices.recordCount(), 1);
    pupils.enableControls();
    EXPECT_EQ(choices.recordCount(), 3);

    // the link can be switched off and on
    choices.setMasterEnabled(false);
    // The five rows from the start plus the one added for 12003.
    EXPECT_EQ(choices.recordCount(), 6);
    choices.setMasterEnabled(true);
    EXPECT_EQ(choices.recordCount(), 3);

    // a detail edit is posted when the master moves
    choices.edit();
    choices.setValue("Fach", "KU");
    // Nothing is posted by hand: the move has to store 'KU' before the rows of the next pupil are
    // shown.
    pupils.next();
    EXPECT_EQ(choices.state(), dsBrowse);
    pupils.first();
    EXPECT_TRUE(choices.locate("Fach", "KU"));

    // detached from the open master it shows every row; attached again, the master's
    choices.setMaster(nullptr, "", "");
    EXPECT_EQ(choices.recordCount(), 6);
    choices.setMaster(&pupils, "SchuelerNr", "SchuelerNr");
    EXPECT_EQ(choices.recordCount(), 3);

    pupils.close();
    // A closed master has no current row, so the detail shows none, although its six rows are not
    // deleted.
    EXPECT_TRUE(choices.isEmpty());
}

TEST(MemoryTable, CalculatedAndMultiKeyLookupFields)
{
    // lessons is given a pointer to teachers; being declared second, it is destroyed first.
    MemoryTable teachers, lessons;
    teachers.addField("Klasse", QMetaType::QString);
    teachers.addField("Fach", QMetaType::QString);
    teachers.addField("Lehrer", QMetaType::QString);
    teachers.open();
    teachers.appendRecord({"E1", "D", "MUE"});
    teachers.appendRecord({"E1", "M", "SCH"});
    teachers.appendRecord({"E2", "D", "KRA"});

    lessons.addField("Klasse", QMetaType::QString);
    lessons.addField("Fach", QMetaType::QString);
    lessons.addField("Vorname", QMetaType::QString);
    lessons.addField("Nachname", QMetaType::QString);
    // Finds the teacher whose Klasse and Fach both equal those of the lesson and shows his Lehrer
    // value. E1 with M gives SCH.
    lessons.addLookupField("Lehrer1", &teachers, "Klasse;Fach", "Lehrer", "Klasse;Fach");
    lessons.addCalcField("Name");
    lessons.onCalcFields = [](Dataset& d) {
        d.setValue("Name", d.value("Vorname").toString() + " " + d.value("Nachname").toString());
    };
    lessons.open();
    lessons.appendRecord({"E1", "M", "Eva", "Berg"});
    lessons.appendRecord({"E2", "D", "Jan", "Ott"});
    lessons.appendRecord({"E2", "M", "Lea", "Nie"});

    lessons.first();
    EXPECT_EQ(lessons.value("Lehrer1").toString(), "SCH");
    EXPECT_EQ(lessons.value("Name").toString(), "Eva Berg");
    // Row numbers in displayTextAt() and valueAt() start at 0, so 1 is the E2 / D lesson and 2 is
    // E2 / M, for which there is no teacher and thus null.
    EXPECT_EQ(lessons.displayTextAt(1, lessons.fieldByName("Lehrer1").index()), "KRA");
    EXPECT_TRUE(lessons.valueAt(2, lessons.fieldByName("Lehrer1").index()).isNull());
    // The same call that works inside onCalcFields is refused outside it.
    EXPECT_THROW(lessons.setValue("Name", "x"), DatasetError);

    // the calculated values follow an edit at once, the lookup follows its source
    lessons.edit();
    lessons.setValue("Fach", "D");
    // Read before the post: the changed key E1 / D already leads to another teacher.
    EXPECT_EQ(lessons.value("Lehrer1").toString(), "MUE");
    lessons.setValue("Vorname", "Eve");
    EXPECT_EQ(lessons.value("Name").toString(), "Eve Berg");
    lessons.post();
    ASSERT_TRUE(teachers.locate("Lehrer", "MUE"));
    teachers.edit();
    teachers.setValue("Lehrer", "MEY");
    teachers.post();
    // lessons was not touched; a change in the source table is enough to give a new lookup value.
    // locate() can search by that value as well.
    EXPECT_EQ(lessons.value("Lehrer1").toString(), "MEY");
    EXPECT_TRUE(lessons.locate("Lehrer1", "MEY"));
}

TEST(MemoryTable, FieldsAreDefinedAtRunTimeAndValuesConverted)
{
    MemoryTable t;
    t.addField("Field1", QMetaType::QString);
    t.addField("Datum", QMetaType::QDate);
    t.addField("Wert", QMetaType::Double);
    t.addField("Ja", QMetaType::Bool);
    // Field names are compared without regard to case, so 'field1' collides with 'Field1'.
    EXPECT_THROW(t.addField("field1", QMetaType::Int), DatasetError);
    EXPECT_THROW(t.edit(), DatasetError); // closed
    t.open();
    // The set of fields is fixed while the table is open.
    EXPECT_THROW(t.addField("Neu", QMetaType::Int), DatasetError);
    // Values are converted to the type of the field: an ISO text to a date, '2,5' with a decimal
    // comma to 2.5 and 1 to true.
    t.appendRecord({"a", "2026-12-16", "2,5", 1});
    EXPECT_EQ(t.fieldByName("Datum").asDate(), QDate(2026, 12, 16));
    EXPECT_DOUBLE_EQ(t.fieldByName("Wert").asDouble(), 2.5);
    EXPECT_TRUE(t.fieldByName("Ja").asBool());
    t.edit();
    EXPECT_THROW(t.setValue("Datum", "kein Datum"), DatasetError);
    // An empty text clears a number field to null and is not an error, unlike the text that is no
    // date above.
    t.setValue("Wert", "");
    EXPECT_TRUE(t.value("Wert").isNull());
    t.post();
    // Removes the rows but leaves the table open, whereas close() ends its active state.
    t.emptyTable();
    EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(t.isActive());
    t.close();
    t.clearFields();
    EXPECT_EQ(t.fieldCount(), 0);
}

TEST(MemoryTable, EditingTheMasterFromADetailEventKeepsTheDetailRow)
{
    // marks gets a pointer to pupils below, so the master is declared first and destroyed last.
    MemoryTable pupils, marks;
    pupils.addField("SchuelerNr", QMetaType::QString);
    pupils.addField("Ueberprueft", QMetaType::Bool);
    marks.addField("SchuelerNr", QMetaType::QString);
    marks.addField("Fach", QMetaType::QString);
    marks.addField("Leistung1", QMetaType::Int);
    pupils.open();
    marks.open();
    pupils.appendRecord({"12001", true});
    marks.appendRecord({"12001", "D", 10});
    marks.appendRecord({"12001", "M", 11});
    marks.setMaster(&pupils, "SchuelerNr", "SchuelerNr");
    // the pupil goes into edit mode before one of his marks is edited
    marks.beforeEdit = [&](Dataset&) { pupils.edit(); };
    marks.fieldByName("Leistung1").onChange = [&](Field&) { pupils.setValue("Ueberprueft", QVariant()); };
    // a cancel of a mark posts it instead
    marks.beforeCancel = [](Dataset& d) { d.post(); };

    // The second of the two rows, because a cursor wrongly reset to the first would go unnoticed
    // there.
    marks.last();
    marks.edit();
    EXPECT_EQ(pupils.state(), dsEdit);
    EXPECT_EQ(marks.value("Fach").toString(), "M");
    marks.setValue("Leistung1", 14);
    EXPECT_EQ(marks.recNo(), 2);
    marks.cancel();
    EXPECT_EQ(marks.state(), dsBrowse);
    EXPECT_EQ(marks.value("Leistung1").toInt(), 14);
    pupils.post();
    EXPECT_TRUE(pupils.value("Ueberprueft").isNull());
    // Posting the master must not move the detail either.
    EXPECT_EQ(marks.recNo(), 2);
}

TEST_F(Courses, RefreshOfAMemoryTableKeepsRowsAndPosition)
{
    // Any row but the first or last would do; it shows that refresh() keeps the position and does
    // not just go to one end.
    t.setRecNo(4);
    t.refresh();
    EXPECT_EQ(t.recordCount(), 5);
    EXPECT_EQ(t.value("ID").toInt(), 4);
}

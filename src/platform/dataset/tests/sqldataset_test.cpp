/*
 * Runs SqlDataset, Transaction, execBound and DatasetModel against a real server in a scratch
 * database. The fixture fills two small tables, and the expected counts in the tests start from
 * those rows. A test usually changes data through a dataset and then asks the server with
 * scalar(), so what the dataset shows and what the table holds are checked separately. Statements
 * sent through run() stand in for other writers: they go past the dataset, which learns of them
 * only by a refresh or a failing post.
 */
#include "platform/dataset/boundquery.h"
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "testsupport/testserver.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <memory>

using namespace orvik;
using orvik::testing::ScratchDatabase;

namespace {

// ASSERT_TRUE returns only from this helper, not from its caller. A failing statement therefore
// marks the test as failed, but the lines after the call still run.
void run(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
}

// Gives the first column of the first row. A failed statement or an empty result yields a marker
// text instead of a null QVariant, so it stays distinct from an SQL NULL.
QVariant scalar(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return QVariant("<error>");
    return q.value(0);
}

struct SqlFixture : ::testing::Test {
    // Declared before db because members are destroyed in reverse order: the connection handle
    // goes first, the scratch database after it.
    ScratchDatabase scratch;
    QSqlDatabase db;
    void SetUp() override
    {
        db = scratch.db();
        run(db, "CREATE TABLE schueler (SchuelerNr VARCHAR(8) NOT NULL PRIMARY KEY, Nachname VARCHAR(40), "
                "Vorname VARCHAR(40), Klasse11 VARCHAR(10), DauerBildungsgang INT DEFAULT 13, "
                "Ueberprueft TINYINT(1), Geburtsdatum DATE, Durchschnitt FLOAT, Bemerkungen TEXT) ENGINE=InnoDB");
        // Two keys with different jobs: ID is filled by the server, while the unique pair
        // (SchuelerNr, Fach) is what the duplicate tests run into. Kurs has a default so that a
        // read-back after an insert has something to show.
        run(db, "CREATE TABLE sld (ID INT AUTO_INCREMENT PRIMARY KEY, SchuelerNr VARCHAR(8) NOT NULL, "
                "Fach VARCHAR(8) NOT NULL, Leistung1 SMALLINT, Kurs VARCHAR(10) DEFAULT 'offen', "
                "UNIQUE KEY uq (SchuelerNr, Fach)) ENGINE=InnoDB");
        // Ueberprueft holds 1, 0 and NULL in the three rows, so true, false and "no value" can be
        // told apart. DauerBildungsgang is left out and takes its default.
        run(db, "INSERT INTO schueler (SchuelerNr, Nachname, Vorname, Klasse11, Ueberprueft, Geburtsdatum, Durchschnitt) VALUES "
                "('12001','Adler','Anna','E1',1,'2008-02-29',2.3), ('12002','Berg','Ben','E1',0,NULL,NULL), "
                "('12003','Celik','Cem','E2',NULL,'2007-05-01',1.5)");
        // Four rows: two for 12001, one each for 12002 and 12003. Changing them shifts the counts
        // in many tests below, for instance the 2 and 1 detail rows of the master-detail test.
        run(db, "INSERT INTO sld (SchuelerNr, Fach, Leistung1) VALUES ('12001','D',10), ('12001','M',12), "
                "('12002','D',7), ('12003','E',15)");
    }
};

} // namespace

TEST_F(SqlFixture, OpensATableInOrderWithTheServerTypes)
{
    SqlDataset s(db, QString());
    s.setTable("schueler", "Nachname;Vorname");
    s.open();
    ASSERT_EQ(s.recordCount(), 3);
    EXPECT_EQ(s.value("Nachname").toString(), "Adler");
    EXPECT_EQ(s.fieldByName("Geburtsdatum").asDate(), QDate(2008, 2, 29));
    // The column is a single-precision FLOAT; 2.3 comes back about 5e-8 off the double 2.3, so an
    // exact comparison would fail.
    EXPECT_NEAR(s.fieldByName("Durchschnitt").asDouble(), 2.3, 1e-6);
    EXPECT_TRUE(s.fieldByName("Ueberprueft").asBool());
    EXPECT_EQ(s.fieldByName("DauerBildungsgang").type(), QMetaType::Int);
    s.next();
    EXPECT_TRUE(s.fieldByName("Geburtsdatum").isNull());
    // Row 12002 stores 0, which reads as false. The NULL in the next row is checked with isNull(),
    // since asBool() alone would not show the difference.
    EXPECT_FALSE(s.fieldByName("Ueberprueft").asBool());
    s.next();
    EXPECT_TRUE(s.fieldByName("Ueberprueft").isNull());
    // The test never names a key; the dataset takes it from the table's primary key.
    EXPECT_EQ(s.updateKeyFields(), QStringList{"SchuelerNr"});
}

TEST_F(SqlFixture, PostWritesExactlyTheChangedFieldsOfTheRowByKey)
{
    SqlDataset s(db, "SELECT * FROM schueler ORDER BY SchuelerNr");
    // With SQL text of its own the dataset has to be told which table to write to; setTable() is
    // not used here.
    s.setUpdateTable("schueler");
    s.open();
    // another writer changes a column of the same row that we do not touch
    run(db, "UPDATE schueler SET Klasse11 = 'Q1' WHERE SchuelerNr = '12002'");
    ASSERT_TRUE(s.locate("SchuelerNr", "12002"));
    s.edit();
    s.setValue("Vorname", "Benedikt");
    s.setValue("Nachname", "Berg"); // same value: not written
    s.post();
    // The dataset was opened before the other writer's change and still holds 'E1' for Klasse11.
    // That 'Q1' survives shows the UPDATE contained only the changed field and not the whole row.
    EXPECT_EQ(scalar(db, "SELECT CONCAT(Vorname,'|',Klasse11) FROM schueler WHERE SchuelerNr='12002'").toString(), "Benedikt|Q1");
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM schueler WHERE Vorname='Benedikt'").toInt(), 1);
    EXPECT_EQ(scalar(db, "SELECT Vorname FROM schueler WHERE SchuelerNr='12001'").toString(), "Anna");

    // a key change is written by the old key
    s.edit();
    s.setValue("SchuelerNr", "12009");
    s.post();
    // One hit over both keys means the row was renamed and not copied: the WHERE part used the old
    // 12002 while the SET part wrote 12009.
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM schueler WHERE SchuelerNr IN ('12002','12009')").toInt(), 1);
    EXPECT_EQ(scalar(db, "SELECT Vorname FROM schueler WHERE SchuelerNr='12009'").toString(), "Benedikt");

    // a row deleted by someone else cannot be updated
    run(db, "DELETE FROM schueler WHERE SchuelerNr='12009'");
    // The dataset still shows row 12009. Its UPDATE now matches no row, and post() has to report
    // that instead of ending as if the text had been stored.
    s.edit();
    s.setValue("Vorname", "X");
    EXPECT_THROW(s.post(), DatasetError);
    // The failed post keeps the edit open with its values, so cancel() drops the "X" before the
    // dataset moves on.
    EXPECT_EQ(s.state(), dsEdit);
    s.cancel();

    ASSERT_TRUE(s.locate("SchuelerNr", "12003"));
    s.remove();
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM schueler").toInt(), 1);
    // The two counts differ on purpose. The server lost 12009 and 12003 and has 1 row left; the
    // dataset removed only 12003 and, without a refresh, still lists 12009.
    EXPECT_EQ(s.recordCount(), 2);
}

TEST_F(SqlFixture, DuplicateKeyLeavesTheRowInEditStateWithTheServerText)
{
    SqlDataset sld(db, QString());
    sld.setTable("sld", "ID");
    sld.open();
    sld.append();
    sld.setValue("SchuelerNr", "12001");
    sld.setValue("Fach", "D");
    try {
        sld.post();
        FAIL() << "duplicate accepted";
    } catch (const DatasetError& e) {
        // 1062 is the server's code for a duplicate key; (12001, D) is already in the fixture.
        EXPECT_EQ(e.nativeCode(), "1062");
        EXPECT_TRUE(e.message().contains("Duplicate entry")) << e.message().toStdString();
    }
    EXPECT_EQ(sld.state(), dsInsert);
    EXPECT_EQ(sld.value("Fach").toString(), "D");
    // The four stored rows plus the pending one: a refused insert stays in the dataset with its
    // values.
    EXPECT_EQ(sld.recordCount(), 5);
    // Only the offending field is changed. SchuelerNr is still in the pending row, so the second
    // post succeeds without filling it again.
    sld.setValue("Fach", "PH");
    sld.post();
    EXPECT_EQ(sld.state(), dsBrowse);
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM sld").toInt(), 5);

    // Several key fields are joined by semicolons, with the values listed in the same order.
    ASSERT_TRUE(sld.locate("SchuelerNr;Fach", {"12001", "M"}));
    sld.edit();
    sld.setValue("Fach", "D");
    EXPECT_THROW(sld.post(), DatasetError);
    EXPECT_EQ(sld.state(), dsEdit);
    EXPECT_EQ(sld.value("Fach").toString(), "D");
    // While the edit is open the field carries both values, the refused "D" and the stored "M";
    // cancel() goes back to the latter.
    EXPECT_EQ(sld.fieldByName("Fach").oldValue().toString(), "M");
    sld.cancel();
    EXPECT_EQ(sld.value("Fach").toString(), "M");
}

TEST_F(SqlFixture, InsertReadsBackAutoIncrementAndServerDefaults)
{
    SqlDataset sld(db, QString());
    sld.setTable("sld", "ID");
    // Makes post() read the new row back, which brings in the values the server filled in: here ID
    // and the default of Kurs, neither of which the test sets.
    sld.setRefreshAfterInsert(true);
    sld.open();
    sld.append();
    sld.setValue("SchuelerNr", "12003");
    sld.setValue("Fach", "M");
    sld.post();
    const int id = sld.value("ID").toInt();
    // IDs up to 4 belong to the fixture rows, so a larger one must have been generated for this
    // insert.
    EXPECT_GT(id, 4);
    EXPECT_EQ(sld.value("Kurs").toString(), "offen");
    EXPECT_TRUE(sld.value("Leistung1").isNull());
    EXPECT_EQ(scalar(db, QString("SELECT Fach FROM sld WHERE ID=%1").arg(id)).toString(), "M");
    // the new row can be changed at once by its key
    sld.edit();
    sld.setValue("Leistung1", 11);
    sld.post();
    EXPECT_EQ(scalar(db, QString("SELECT Leistung1 FROM sld WHERE ID=%1").arg(id)).toInt(), 11);
}

TEST_F(SqlFixture, TrimAndEmptyAsNull)
{
    // VARCHAR keeps trailing blanks, so the table really holds 'Anna   ' and the trimming checked
    // below happens in the dataset.
    run(db, "UPDATE schueler SET Vorname = 'Anna   ' WHERE SchuelerNr = '12001'");
    SqlDataset s(db, QString());
    s.setTable("schueler", "SchuelerNr");
    s.setTrimStrings(true);
    s.setEmptyAsNull(true);
    s.open();
    EXPECT_EQ(s.value("Vorname").toString(), "Anna");
    s.edit();
    s.setValue("Klasse11", "");
    s.setValue("Nachname", "Adler-Ost  ");
    s.post();
    // The server is asked for IS NULL because a NULL and an empty string both turn into an empty
    // QString on the client.
    EXPECT_EQ(scalar(db, "SELECT Klasse11 IS NULL FROM schueler WHERE SchuelerNr='12001'").toInt(), 1);
    EXPECT_EQ(scalar(db, "SELECT Nachname FROM schueler WHERE SchuelerNr='12001'").toString(), "Adler-Ost");
}

TEST_F(SqlFixture, ParametersRoundTripAndCannotInject)
{
    // Quotes, a backslash, umlauts, characters that need four bytes in UTF-8, and texts that would
    // change the statement if they were pasted into it. Each must come back unchanged.
    const QStringList values{"O'Brien", "back\\slash", "\"quoted\"", "Müßig-Ärger", "emoji 😀 𝄞", "x' OR '1'='1",
                             "'; DROP TABLE schueler; --"};
    SqlDataset ins(db, "INSERT INTO schueler (SchuelerNr, Nachname) VALUES (:nr, :name)");
    for (int i = 0; i < values.size(); ++i) {
        ins.setParam("nr", QString("P%1").arg(i));
        // The statement says :name; parameter names are matched without regard to case.
        ins.setParam("NAME", values[i]);
        EXPECT_EQ(ins.execSql(), 1);
    }
    // The name after the two dashes lies in a comment and is no parameter, so only "name" needs a
    // value. The line break ends the comment.
    SqlDataset q(db, "SELECT SchuelerNr, Nachname FROM schueler WHERE Nachname = :name -- :ignored\n");
    for (int i = 0; i < values.size(); ++i) {
        q.setParam("name", values[i]);
        q.open();
        ASSERT_EQ(q.recordCount(), 1) << values[i].toStdString();
        EXPECT_EQ(q.value("Nachname").toString(), values[i]);
        EXPECT_EQ(q.value("SchuelerNr").toString(), QString("P%1").arg(i));
        q.close();
    }
    // Pasted into the text, this value would make the condition true for every row. Bound as a
    // value it is just a name nobody has.
    q.setParam("name", "nobody' OR '1'='1");
    q.open();
    EXPECT_TRUE(q.isEmpty());
    // 3 fixture rows and 7 inserted ones: the table still exists with 10 rows, so the DROP text
    // was stored as data.
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM schueler").toInt(), 3 + values.size());
}

TEST_F(SqlFixture, MacrosAreCheckedAndQuoted)
{
    // Macros stand for identifiers, which cannot be bound as parameters. That is why setMacro()
    // checks them when they are set, before any statement is sent.
    SqlDataset q(db, "SELECT COUNT(*) AS n FROM &db.&tab");
    EXPECT_THROW(q.setMacro("tab", "schueler; DROP TABLE sld"), DatasetError);
    EXPECT_THROW(q.setMacro("tab", "schueler`"), DatasetError);
    q.setMacro("db", scratch.name());
    q.setMacro("tab", "sld");
    q.open();
    EXPECT_EQ(q.value("n").toInt(), 4);
    q.close();
    // An empty database macro takes the dot after it away too, leaving only the table name.
    q.setMacro("db", QString()); // the connection's own database
    q.open();
    EXPECT_EQ(q.value("n").toInt(), 4);
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM sld").toInt(), 4);
}

TEST_F(SqlFixture, ServerErrorsCarryTheServerText)
{
    SqlDataset q(db, "SELECT nosuchcolumn FROM schueler");
    try {
        q.open();
        FAIL();
    } catch (const DatasetError& e) {
        // 1054 is the server's code for an unknown column.
        EXPECT_EQ(e.nativeCode(), "1054");
        EXPECT_TRUE(e.message().contains("nosuchcolumn"));
    }
    // A failed open leaves the dataset closed, not half open without rows.
    EXPECT_FALSE(q.isActive());
    SqlDataset ro(db, "SELECT * FROM schueler");
    ro.open();
    // Editing is still accepted in memory; the refusal comes at post(), where a table to write to
    // is needed.
    ro.edit();
    ro.setValue("Vorname", "X");
    EXPECT_THROW(ro.post(), DatasetError); // no update table: read only
}

TEST_F(SqlFixture, RefreshKeepsTheRowByKeyAndShowsOtherWriters)
{
    SqlDataset s(db, QString());
    s.setTable("schueler", "SchuelerNr"); // found again by its primary key
    s.open();
    ASSERT_TRUE(s.locate("SchuelerNr", "12002"));
    // Sorts before the current row, so a refresh that kept the position instead of the key would
    // end on another pupil.
    run(db, "INSERT INTO schueler (SchuelerNr, Nachname) VALUES ('12000', 'Neu')");
    run(db, "UPDATE schueler SET Vorname = 'Bea' WHERE SchuelerNr = '12002'");
    s.refresh();
    EXPECT_EQ(s.recordCount(), 4);
    EXPECT_EQ(s.value("SchuelerNr").toString(), "12002");
    EXPECT_EQ(s.value("Vorname").toString(), "Bea");
    // Record numbers start at 1: 12002 was second and is third now that 12000 precedes it.
    EXPECT_EQ(s.recNo(), 3);
}

TEST_F(SqlFixture, MasterDetailOverServerTablesAndALookup)
{
    // choices is given a pointer to pupils. Declared second, it is destroyed first, so the master
    // outlives its detail.
    SqlDataset pupils(db, QString()), choices(db, QString());
    pupils.setTable("schueler", "SchuelerNr");
    choices.setTable("sld", "SchuelerNr;Fach");
    choices.setMaster(&pupils, "SchuelerNr", "SchuelerNr");
    // Looks up the choice's SchuelerNr among the pupils and shows the Nachname found there; 12001
    // gives "Adler".
    choices.addLookupField("Name", &pupils, "SchuelerNr", "Nachname", "SchuelerNr");
    pupils.open();
    choices.open();
    EXPECT_EQ(choices.recordCount(), 2);
    EXPECT_EQ(choices.value("Name").toString(), "Adler");
    pupils.next();
    EXPECT_EQ(choices.recordCount(), 1);
    choices.append();
    // SchuelerNr is not set, though the column is NOT NULL. It comes from the master's current
    // row, as the count for 12002 below shows.
    choices.setValue("Fach", "BIO");
    choices.post();
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM sld WHERE SchuelerNr='12002'").toInt(), 2);
    pupils.last();
    EXPECT_EQ(choices.value("Fach").toString(), "E");
}

TEST_F(SqlFixture, TransactionRollsBackUnlessCommitted)
{
    SqlDataset s(db, QString());
    s.setTable("sld", "ID");
    s.open();
    {
        // The end of the block is the rollback: tx is destroyed without a commit. Inside the block
        // the same connection already sees 3 rows.
        Transaction tx(db);
        s.first();
        s.remove();
        EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM sld").toInt(), 3);
    }
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM sld").toInt(), 4);
    {
        Transaction tx(db);
        // The first block's removal was undone on the server, so the rows are read again; first()
        // then stands on a row the table really holds.
        s.refresh();
        s.first();
        s.remove();
        tx.commit();
        EXPECT_FALSE(tx.isActive());
    }
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM sld").toInt(), 3);
}

// Units of work inside another become savepoints: an inner rollback keeps
// the outer work, an inner commit is undone with the outer rollback.
TEST_F(SqlFixture, NestedTransactionsAreSavepoints)
{
    auto count = [&] { return scalar(db, "SELECT COUNT(*) FROM sld").toInt(); };
    {
        Transaction outer(db);
        // Leaves 3 of the 4 rows, the state the first inner rollback has to come back to.
        run(db, "DELETE FROM sld WHERE ID = (SELECT MIN(ID) FROM sld)");
        {
            Transaction inner(db);
            EXPECT_TRUE(inner.isSavepoint());
            run(db, "DELETE FROM sld");
            EXPECT_EQ(count(), 0);
        }
        EXPECT_EQ(count(), 3);
        {
            Transaction inner(db);
            run(db, "DELETE FROM sld WHERE ID = (SELECT MIN(ID) FROM sld)");
            inner.commit();
        }
        EXPECT_EQ(count(), 2);
        EXPECT_TRUE(Transaction::isOpen(db));
    }
    EXPECT_FALSE(Transaction::isOpen(db));
    // All 4 rows are back, including the one whose deletion the second inner unit had committed.
    EXPECT_EQ(count(), 4);
    {
        Transaction outer(db);
        EXPECT_FALSE(outer.isSavepoint());
        // Declared after outer and so destroyed before it; here both are already committed by
        // then.
        Transaction inner(db);
        run(db, "DELETE FROM sld");
        inner.commit();
        outer.commit();
    }
    EXPECT_EQ(count(), 0);
    // An inner unit its owner never finished does not outlive the outer one.
    std::unique_ptr<Transaction> liegenGeblieben;
    {
        Transaction outer(db);
        // Kept alive past the block, so outer ends while its savepoint object still exists.
        liegenGeblieben = std::make_unique<Transaction>(db);
    }
    Transaction next(db);
    // A full transaction and no savepoint: the end of outer closed everything, in spite of the
    // leftover inner object.
    EXPECT_FALSE(next.isSavepoint());
    // Destroying the leftover must not roll back next, which is a different transaction on the
    // same connection.
    liegenGeblieben.reset();
    EXPECT_TRUE(Transaction::isOpen(db));
    next.rollback();
    EXPECT_FALSE(Transaction::isOpen(db));
}

TEST_F(SqlFixture, TableWithoutKeyIsWrittenByAllOldValues)
{
    run(db, "CREATE TABLE mfp (Art INT, Pruefungsgruppe VARCHAR(10), SchuelerNr1 VARCHAR(8))");
    // Without a key a row is found by all its old values. The two equal rows test that a removal
    // takes just one of them, and the NULL tests the comparison, as "= NULL" matches nothing in
    // SQL.
    run(db, "INSERT INTO mfp VALUES (2,'de1','12001'), (2,'de1','12001'), (3,'ma2',NULL)");
    SqlDataset m(db, QString());
    m.setTable("mfp");
    m.open();
    m.last();
    m.edit();
    m.setValue("Art", 2);
    m.post();
    m.first();
    m.remove();
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM mfp WHERE Pruefungsgruppe='de1'").toInt(), 1);
    EXPECT_EQ(scalar(db, "SELECT Art FROM mfp WHERE Pruefungsgruppe='ma2'").toInt(), 2);
}

TEST_F(SqlFixture, GridEditsAreWrittenThroughTheDataset)
{
    SqlDataset s(db, QString());
    s.setTable("schueler", "SchuelerNr");
    s.open();
    s.fieldByName("Nachname").setRequired(true);
    DatasetModel model(&s);
    int nachname = -1;
    // The column is searched by field name, so the test does not depend on the column order of the
    // model.
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.fieldAt(c)->name() == "Nachname")
            nachname = c;
    ASSERT_GE(nachname, 0);
    // setData() alone brings the value to the server; no separate post is needed. Row 2 is pupil
    // 12003, as model rows count from 0.
    ASSERT_TRUE(model.setData(model.index(2, nachname), "Çelik"));
    EXPECT_EQ(scalar(db, "SELECT Nachname FROM schueler WHERE SchuelerNr='12003'").toString(), "Çelik");
    // An empty value in a required field makes setData() return false instead of throwing. The
    // reason is kept in lastError(), and both the server and the grid stay at "Berg".
    EXPECT_FALSE(model.setData(model.index(1, nachname), QVariant()));
    EXPECT_EQ(model.lastError(), "Feld 'Nachname' muss einen Wert haben.");
    EXPECT_EQ(scalar(db, "SELECT Nachname FROM schueler WHERE SchuelerNr='12002'").toString(), "Berg");
    EXPECT_EQ(model.data(model.index(1, nachname)).toString(), "Berg");
}

TEST_F(SqlFixture, LocateIgnoresCaseOfUmlautsWhenAsked)
{
    run(db, "INSERT INTO schueler (SchuelerNr, Nachname) VALUES ('12004', 'Müßig')");
    SqlDataset s(db, QString());
    s.setTable("schueler", "SchuelerNr");
    s.open();
    // Fails on two counts: the case differs, and SS is not taken for ß. The next line has the
    // right ß and still fails on the case.
    EXPECT_FALSE(s.locate("Nachname", "MÜSSIG"));
    EXPECT_FALSE(s.locate("Nachname", "müßig"));
    ASSERT_TRUE(s.locate("Nachname", "müßig", loCaseInsensitive));
    EXPECT_EQ(s.value("SchuelerNr").toString(), "12004");
    // A partial key matches the beginning of the value, here the first two letters of "Müßig" in
    // any case.
    ASSERT_TRUE(s.locate("Nachname", "MÜ", loCaseInsensitive | loPartialKey));
    EXPECT_EQ(s.value("SchuelerNr").toString(), "12004");
}

// A text the column's character set cannot hold (U+1D11E in a utf8mb3
// table): as a key it finds nothing, stored it is refused naming the field.
TEST_F(SqlFixture, TextOutsideTheCharacterSetIsNotFoundAndNotStored)
{
    run(db, "CREATE TABLE fach (Kuerzel VARCHAR(10) NOT NULL PRIMARY KEY, Name VARCHAR(40)) "
            "CHARACTER SET utf8mb3 COLLATE utf8mb3_general_ci");
    run(db, "INSERT INTO fach VALUES ('M', 'Mathematik')");
    // The character takes four bytes in UTF-8, while utf8mb3 holds at most three per character.
    const QString clef = QString::fromUcs4(U"Mus\U0001D11Eik");

    SqlDataset byKey(db, "SELECT * FROM fach WHERE Kuerzel = :k ORDER BY Name");
    byKey.setParam("k", clef);
    byKey.open();
    EXPECT_TRUE(byKey.isEmpty());
    // The empty result still has its two columns, so callers can rely on the fields being there.
    EXPECT_EQ(byKey.fieldCount(), 2);
    EXPECT_TRUE(execBound(db, "SELECT Name FROM fach WHERE Kuerzel = ?", {clef}).next() == false);

    SqlDataset t(db, QString());
    t.setTable("fach");
    t.open();
    t.append();
    t.setValue("Kuerzel", "Mu");
    t.setValue("Name", clef);
    try {
        t.post();
        ADD_FAILURE() << "stored";
    } catch (const DatasetError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Das Feld \"Name\" enthält Zeichen, die die Datenbank nicht speichern kann."));
    }
    t.cancel();
    // Unlike the SELECT above, a writing statement is refused even when the text appears only in
    // its condition.
    EXPECT_THROW(execBound(db, "UPDATE fach SET Name = 'x' WHERE Kuerzel = ?", {clef}), DatasetError);
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM fach").toInt(), 1);
}

// Statements with parameters are prepared once per dataset and executed
// again; a refused statement is not sent twice; a closed dataset lets go.
TEST_F(SqlFixture, PreparedStatementsAreReusedForEveryRow)
{
    // Reads a counter of this session; the value is the second column. The query is sent as plain
    // text, so asking does not raise the prepare and execute counters being measured.
    auto status = [&](const char* name) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SHOW SESSION STATUS LIKE '%1'").arg(QLatin1String(name)));
        return q.next() ? q.value(1).toLongLong() : -1;
    };
    SqlDataset sld(db, QString());
    sld.setTable("sld", "ID");
    sld.setRefreshAfterInsert(true);
    sld.open();
    // The counters run for the whole session, so only differences from these starting values mean
    // anything.
    const qint64 vorher = status("Com_stmt_prepare");
    const qint64 ausgefuehrt = status("Com_stmt_execute");
    for (int i = 0; i < 5; ++i) {
        sld.append();
        sld.setValue(QStringLiteral("SchuelerNr"), QStringLiteral("12003"));
        sld.setValue(QStringLiteral("Fach"), QStringLiteral("F%1").arg(i));
        sld.setValue(QStringLiteral("Leistung1"), i);
        sld.post();
    }
    const qint64 preps = status("Com_stmt_prepare") - vorher;
    EXPECT_LE(preps, 2) << "the insert and its re-read, once each";
    // One execution per inserted row at least; reading the rows back may add more, hence no exact
    // number.
    EXPECT_GE(status("Com_stmt_execute") - ausgefuehrt, 5);
    EXPECT_EQ(scalar(db, "SELECT GROUP_CONCAT(CONCAT(Fach, Leistung1) ORDER BY Fach) FROM sld WHERE SchuelerNr = '12003' AND Fach LIKE 'F%'")
                  .toString(),
              QStringLiteral("F00,F11,F22,F33,F44"));
    // a duplicate is refused once, with the server's text, and nothing changes
    const qint64 vorFehler = status("Com_stmt_execute");
    sld.append();
    sld.setValue(QStringLiteral("SchuelerNr"), QStringLiteral("12003"));
    sld.setValue(QStringLiteral("Fach"), QStringLiteral("F1"));
    sld.setValue(QStringLiteral("Leistung1"), 9);
    EXPECT_THROW(sld.post(), DatasetError);
    // Exactly one: the refused insert is neither repeated nor followed by a read-back.
    EXPECT_EQ(status("Com_stmt_execute") - vorFehler, 1);
    sld.cancel();
    sld.append();
    sld.setValue(QStringLiteral("SchuelerNr"), QStringLiteral("12003"));
    sld.setValue(QStringLiteral("Fach"), QStringLiteral("F9"));
    sld.post();
    // F0 to F4 and F9. The post after the refused one worked, and the duplicate F1 left nothing
    // behind.
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM sld WHERE SchuelerNr = '12003' AND Fach LIKE 'F%'").toInt(), 6);
    // after the connection was closed and opened again the statements are prepared anew
    sld.close();
    // Prepared statements belong to the server session and end with it. Reusing an old one after
    // the reopen would fail, so the post below must prepare its own.
    db.close();
    ASSERT_TRUE(db.open());
    sld.open();
    sld.append();
    sld.setValue(QStringLiteral("SchuelerNr"), QStringLiteral("12002"));
    sld.setValue(QStringLiteral("Fach"), QStringLiteral("G1"));
    EXPECT_NO_THROW(sld.post());
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM sld WHERE Fach = 'G1'").toInt(), 1);
}

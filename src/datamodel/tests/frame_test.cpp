// The persistence frame on the test entities: change counter, rollback,
// deletion, assignment and the write right.
#include "kolvisfixture.h"
#include "testeintrag.h"

#include "datamodel/applicationdata.h"
#include "datamodel/modelerrors.h"
#include "datamodel/persistencemanager.h"
#include "datamodel/visquery.h"

namespace orvik::test {

namespace {

// Takes the test entities through reading, changing and saving, and compares three things after
// each step: the object state, the change counter and the row in the database. SetUp creates the
// tables, stores entry 1 with two positions, logs in and connects the user, because saving needs
// the write right. Tests fetch the entry through lese, change it through its setters and call
// Save. Where a save must not reach the database, they compare TVisQuery::StatementCount() before
// and after.
class FrameTest : public KolvisFixture {
protected:
    void SetUp() override
    {
        KolvisFixture::SetUp();
        RegisterTestVisitors();
        for (const QString& sql : TestTablesSql())
            exec(sql);
        // The counter starts at 4 rather than 0, so a test can tell a value read from the row from
        // a default one.
        exec(QStringLiteral("INSERT INTO testeintrag (Id, UpdateCount, Name, Betrag, Art) VALUES (1, 4, 'Erster', 2.5, 'A')"));
        exec(QStringLiteral("INSERT INTO testposition (Id, EintragId, Text) VALUES (11, 1, 'p1'), (12, 1, 'p2')"));
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        // These assertions are preconditions of the save tests. A fatal failure in SetUp makes the
        // test framework skip the test body, so a missing right shows up here and not as a
        // puzzling save error.
        ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
        ASSERT_TRUE(ApplicationData().HatRecht(3));
        ASSERT_TRUE(TPersistenceManager::Instance().ConnectionWritable());
    }

    // The identifier has to be set before Read, as it selects the row. The caller owns the
    // returned entry.
    std::unique_ptr<TTestEintrag> lese(qint64 id)
    {
        auto e = std::make_unique<TTestEintrag>();
        e->OID() = TtiOID(id);
        e->Read();
        return e;
    }
};

TEST_F(FrameTest, ReaderFillsTheObjectAndItsListAndLeavesThemClean)
{
    auto e = lese(1);
    EXPECT_EQ(e->ObjectState(), posClean);
    EXPECT_EQ(e->Name(), QStringLiteral("Erster"));
    EXPECT_EQ(e->Art(), taA);
    EXPECT_EQ(e->UpdateCount(), 4);
    // The object carries two counters: the one found in the row, 4, and the one its next save will
    // write, 5.
    EXPECT_EQ(e->NewUpdateCount(), 5);
    ASSERT_EQ(e->Positionen()->Count(), 2);
    EXPECT_EQ(e->Positionen()->ObjectState(), posClean);
    EXPECT_EQ(e->Positionen()->Items(1)->ObjectState(), posClean);
    EXPECT_FALSE(e->Dirty());
}

TEST_F(FrameTest, RowChangedElsewhereRaisesAndKeepsTheObjectForTheSameSaveAfterAReload)
{
    auto e = lese(1);
    // The row moves from counter 4 to 5 behind the object's back, so the 4 that the object
    // remembers no longer matches when it is saved.
    exec(QStringLiteral("UPDATE testeintrag SET Name = 'anderswo', UpdateCount = UpdateCount + 1 WHERE Id = 1"));
    e->SetName(QStringLiteral("meins"));
    try {
        e->Save();
        FAIL() << "no concurrent-modification error";
    } catch (const EConcurrentDataModification& ex) {
        EXPECT_TRUE(ex.message().startsWith(QStringLiteral(
            "Der von Ihnen bearbeitete Datensatz wurde eben von einer anderen Person verändert.")));
    }
    // A failed save must change neither the state nor the counters. If the object became posClean,
    // the user's input would count as stored; if it took over the new counter, a second try would
    // overwrite the other person's change.
    EXPECT_EQ(e->ObjectState(), posUpdate);
    EXPECT_EQ(e->UpdateCount(), 4);
    EXPECT_EQ(e->NewUpdateCount(), 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM testeintrag WHERE Id = 1")).toString(), QStringLiteral("anderswo"));

    // A fresh read picks up counter 5, so this save goes through and writes 6, and the next one
    // would write 7.
    auto neu = lese(1);
    neu->SetName(QStringLiteral("meins"));
    neu->Save();
    EXPECT_EQ(neu->ObjectState(), posClean);
    EXPECT_EQ(neu->UpdateCount(), 6);
    EXPECT_EQ(neu->NewUpdateCount(), 7);
    EXPECT_EQ(scalar(QStringLiteral("SELECT UpdateCount FROM testeintrag WHERE Id = 1")).toInt(), 6);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM testeintrag WHERE Id = 1")).toString(), QStringLiteral("meins"));
}

// The first save has to move the object's own counter along with the row, from 4 to 5. If the
// object stayed at 4, the second save would take its own earlier change for someone else's and
// raise.
TEST_F(FrameTest, TwoSavesInARowBothSucceed)
{
    auto e = lese(1);
    e->SetName(QStringLiteral("eins"));
    e->Save();
    e->SetName(QStringLiteral("zwei"));
    e->Save();
    EXPECT_EQ(e->UpdateCount(), 6);
    EXPECT_TRUE(e->UpdateTime().isValid());
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat(Name, UpdateCount) FROM testeintrag WHERE Id = 1")).toString(),
              QStringLiteral("zwei6"));
}

TEST_F(FrameTest, NewObjectDeletedBeforeItsFirstSaveCausesNoStatement)
{
    std::unique_ptr<TTestEintrag> e(TBaseObject::CreateNew<TTestEintrag>());
    EXPECT_EQ(e->ObjectState(), posCreate);
    EXPECT_EQ(e->Positionen()->ObjectState(), posClean) << "lists of new objects count as loaded";
    e->SetDeleted(true);
    // posDeleted means nothing is left to do, while posDelete marks a row that still has to go. An
    // object that was never stored skips the second state.
    EXPECT_EQ(e->ObjectState(), posDeleted);
    // The count is taken after the object has been created, so that only statements of Save can
    // make a difference.
    const qint64 before = TVisQuery::StatementCount();
    e->Save();
    EXPECT_EQ(TVisQuery::StatementCount(), before);
}

TEST_F(FrameTest, DeletingAnObjectDeletesItsStoredItemsAndDropsItsNewOnes)
{
    auto e = lese(1);
    // The list now holds two stored positions and a new one, which take different ways when the
    // entry is deleted.
    auto* neu = TBaseObject::CreateNew<TTestPosition>(e->Positionen());
    e->Positionen()->Add(neu);
    e->SetDeleted(true);
    EXPECT_EQ(e->ObjectState(), posDelete);
    EXPECT_EQ(e->Positionen()->ObjectState(), posClean) << "lists keep their state";
    EXPECT_EQ(e->Positionen()->Items(0)->ObjectState(), posDelete);
    EXPECT_EQ(neu->ObjectState(), posDeleted);
    const qint64 before = TVisQuery::StatementCount();
    e->Save();
    // Both stored positions and the entry account for one statement each; the new position is
    // already posDeleted and adds none.
    EXPECT_EQ(TVisQuery::StatementCount() - before, 3) << "two position deletes and the soft delete";
    EXPECT_EQ(e->ObjectState(), posDeleted);
    // The entry's row stays in the table with its Deleted mark, whereas the rows of its positions
    // are really removed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Deleted FROM testeintrag WHERE Id = 1")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM testposition")).toInt(), 0);
}

TEST_F(FrameTest, NewObjectsAreInsertedWithIdentifiersFromTheGenerator)
{
    std::unique_ptr<TTestEintrag> a(TBaseObject::CreateNew<TTestEintrag>());
    std::unique_ptr<TTestEintrag> b(TBaseObject::CreateNew<TTestEintrag>());
    // Identifiers are given out at creation, not at the first save, so two objects created in a
    // row get neighbouring numbers.
    EXPECT_EQ(b->OID().AsInteger(), a->OID().AsInteger() + 1);
    // The stored number may be further ahead than the last identifier handed out, but it must
    // never lag behind, or an identifier could be given out twice.
    EXPECT_GE(scalar(QStringLiteral("SELECT NextOID FROM oidgenerator")).toLongLong(), b->OID().AsInteger() + 1);
    a->SetName(QStringLiteral("neu"));
    auto* p = TBaseObject::CreateNew<TTestPosition>(a->Positionen());
    p->SetText(QStringLiteral("pos"));
    a->Positionen()->Add(p);
    a->Save();
    EXPECT_EQ(a->ObjectState(), posClean);
    EXPECT_EQ(p->ObjectState(), posClean);
    EXPECT_EQ(a->UpdateCount(), 0) << "inserters write the counter and leave it";
    // The test never sets EintragId itself; the position gets it from the entry that owns its
    // list.
    EXPECT_EQ(scalar(QStringLiteral("SELECT EintragId FROM testposition WHERE Id = ?"), {p->OID().AsInteger()}).toLongLong(),
              a->OID().AsInteger());
}

TEST_F(FrameTest, ZeroAmountAndEmptyEnumerationEntryAreStoredAsNull)
{
    std::unique_ptr<TTestEintrag> e(TBaseObject::CreateNew<TTestEintrag>());
    e->SetName(QStringLiteral("leer"));
    e->SetBetrag(0.0);
    e->SetArt(taKeine);
    e->Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Betrag IS NULL AND Art IS NULL FROM testeintrag WHERE Id = ?"),
                     {e->OID().AsInteger()}).toInt(), 1);
    auto back = lese(e->OID().AsInteger());
    EXPECT_EQ(back->Art(), taKeine) << "NULL maps to the first empty entry";
}

TEST_F(FrameTest, UnknownEnumerationTextFailsTheReadAndLeavesTheObjectUnread)
{
    // The column accepts the text, but the enumeration has no entry for it, so the error comes
    // from mapping the value while reading.
    exec(QStringLiteral("UPDATE testeintrag SET Art = 'X' WHERE Id = 1"));
    TTestEintrag e;
    e.OID() = TtiOID(1);
    try {
        e.Read();
        FAIL() << "no error";
    } catch (const EModelError& ex) {
        EXPECT_EQ(ex.message(), QStringLiteral("Die Datenbank enthält den ungültigen Wert \"X\" für Feld \"Art\"."));
    }
    // The state falls back to posEmpty, so a half-filled object does not pass for a loaded one.
    EXPECT_EQ(e.ObjectState(), posEmpty);
}

TEST_F(FrameTest, FailedListReadTakesItsItemsOutAgain)
{
    // Row 1 is valid and row 2 is not. Items kept from the failed read would appear twice after
    // the repeated one, which has to end with exactly 2.
    exec(QStringLiteral("INSERT INTO testeintrag (Id, Name, Art) VALUES (2, 'Zweiter', 'X')"));
    TTestEintraege liste;
    EXPECT_THROW(liste.Read(), EModelError);
    EXPECT_EQ(liste.Count(), 0);
    EXPECT_EQ(liste.ObjectState(), posEmpty);
    exec(QStringLiteral("UPDATE testeintrag SET Art = 'B' WHERE Id = 2"));
    liste.Read();
    EXPECT_EQ(liste.Count(), 2);
}

TEST_F(FrameTest, EnsureChildrenLoadedReadsTheUnreadLists)
{
    TTestEintrag e;
    e.OID() = TtiOID(1);
    // Setting posClean by hand makes the entry count as read although its fields are empty. That
    // separates loading the lists from loading the entry.
    e.SetObjectState(posClean);
    EXPECT_EQ(e.Positionen()->ObjectState(), posEmpty);
    e.EnsureChildrenLoaded();
    EXPECT_EQ(e.Positionen()->ObjectState(), posClean);
    EXPECT_EQ(e.Positionen()->Count(), 2);
    EXPECT_EQ(e.Name(), QString()) << "the clean entry itself is not read";
}

TEST_F(FrameTest, AssignLeavesTheTargetCleanWithTheSourcesCounters)
{
    auto quelle = lese(1);
    // The source is changed and unsaved at this point, so the test shows that its state is not
    // copied along with its values.
    quelle->SetName(QStringLiteral("geändert"));
    TTestEintrag ziel;
    ziel.SetObjectState(posClean);
    ziel.Assign(*quelle);
    EXPECT_EQ(ziel.ObjectState(), posClean);
    EXPECT_EQ(ziel.Name(), QStringLiteral("geändert"));
    EXPECT_EQ(ziel.UpdateCount(), 4);
    EXPECT_EQ(ziel.NewUpdateCount(), 5);
    EXPECT_EQ(ziel.OID().AsInteger(), 1);
}

TEST_F(FrameTest, SaveWithoutWriteRightRaisesBeforeAnyStatement)
{
    // Flushing the context after the login of SetUp takes the write right away, while reading
    // still works without it.
    ApplicationData().Flush(true);
    auto e = lese(1);
    e->SetName(QStringLiteral("ohne Recht"));
    const qint64 before = TVisQuery::StatementCount();
    try {
        e->Save();
        FAIL() << "no error";
    } catch (const EBenutzerKeinSchreibrechtError& ex) {
        EXPECT_EQ(ex.message(), QStringLiteral("Fehler: Benutzer hat keine Schreibrechte"));
    }
    EXPECT_EQ(TVisQuery::StatementCount(), before);
    EXPECT_EQ(e->ObjectState(), posUpdate);
    TTestEintraege liste;
    // The list is empty, so the right is checked even when there is nothing to write.
    EXPECT_THROW(liste.Save(), EBenutzerKeinSchreibrechtError) << "a list's save needs the right too";
}

TEST_F(FrameTest, ReadOnlyAccountReadsButRefusesASaveBeforeAnyWrite)
{
    // LastLogin is cleared while the account can still write. If it is still NULL at the end, the
    // second ConnectBenutzer stored no login.
    exec(QStringLiteral("UPDATE benutzer SET LastLogin = NULL"));
    useReadOnlyAccount();
    ApplicationData().Flush(true);
    ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
    auto e = lese(1);
    EXPECT_EQ(e->Name(), QStringLiteral("Erster"));
    e->SetName(QStringLiteral("lesend"));
    try {
        e->Save();
        FAIL() << "no error";
    } catch (const EBenutzerKeinSchreibrechtError& ex) {
        // A missing user right raises the same exception type, so the text is what shows that the
        // account is the reason here.
        EXPECT_TRUE(ex.message().contains(QStringLiteral("nur das Lesen"))) << ex.message().toStdString();
    }
    EXPECT_EQ(e->ObjectState(), posUpdate);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT LastLogin IS NULL FROM benutzer WHERE Id = 1")).toBool())
        << "the login is not written on the read-only account";
}

TEST_F(FrameTest, TaskNamesIgnoreCaseAndUnknownTasksRaise)
{
    TTestEintrag e;
    e.OID() = TtiOID(1);
    TPersistenceManager::Instance().Execute(QStringLiteral("testtask_READ"), e);
    EXPECT_EQ(e.Name(), QStringLiteral("Erster"));
    EXPECT_THROW(TPersistenceManager::Instance().Execute(QStringLiteral("KeineAufgabe"), e), EVisitorRegistryError);
    EXPECT_THROW(TPersistenceManager::Instance().RegisterVisitor(QStringLiteral("TESTTASK_SAVE"),
                                                                 QStringLiteral("TVisTestEintrag_Update"), nullptr),
                 EVisitorRegistryError);
}

} // namespace

} // namespace orvik::test

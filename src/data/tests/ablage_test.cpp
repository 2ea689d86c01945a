/*
 * Moves a pupil of an example year group into the archive database and back, and checks the result
 * by counting rows over a separate root connection. The archive module gets its answers and
 * reports through hooks, so a test steers a question by setting a field before the call and reads
 * the recorded texts afterwards. Other tests set the stored schema version back to see which
 * update steps run, and delete a pupil with both answers.
 */
#include "data/ablagedm.h"
#include "lifecycle_fixture.h"
#include "platform/dataset/sqldataset.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

class Archive : public LifecycleTest {
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        // A fatal failure in the base SetUp ends just that function, so it has to be asked for
        // here before dm is used.
        if (HasFatalFailure())
            return;
        TAblageDM::Hooks h;
        // The answer is read from the field at the moment of the question, so a test can change it
        // between two calls.
        h.question = [this](const QString& t) {
            questions << t;
            return overwrite;
        };
        h.questionYesNoCancel = [this](const QString& t) {
            questions << t;
            return deleteAnswer;
        };
        h.progress = [this](const QString& t, int) { progress << t; };
        ablage = std::make_unique<TAblageDM>(*dm, h);
        ASSERT_NO_FATAL_FAILURE(openExample(1612));
        ablage->OpenJahrgang();
        // value(0) gives an empty string when the year group has no pupil with choices; the
        // assertion below then stops the test.
        nr = pupilsWithChoices(1612, 1).value(0);
        ASSERT_FALSE(nr.isEmpty());
    }
    void TearDown() override
    {
        // The module holds a reference to dm, so it goes before the base class takes dm down.
        ablage.reset();
        LifecycleTest::TearDown();
    }
    QString ablageDb() const { return QStringLiteral("sevrano_%1_ablage").arg(schoolNumber); }
    int rows(const QString& db, const QString& table)
    {
        // An empty result counts as 0, the same as a table without rows of this pupil.
        return rootColumn(QStringLiteral("SELECT COUNT(*) FROM `%1`.`%2` WHERE SchuelerNr = '%3'").arg(db, table, nr))
            .value(0)
            .toInt();
    }
    std::unique_ptr<TAblageDM> ablage;
    QString nr;
    bool overwrite = false;
    DlgAntwort deleteAnswer = DlgAntwort::Ja;
};

TEST_F(Archive, SchemaReachesVersion14)
{
    EXPECT_EQ(ablage->AblageVersion(), 14);
    // Opening the archive may have reported progress already; the list is emptied so that it shows
    // just the calls of CheckUpdate.
    progress.clear();
    ablage->CheckUpdate();
    EXPECT_TRUE(progress.isEmpty()); // at 14 nothing runs
}

TEST_F(Archive, OnlyTheStepsFromTheStoredVersionRun)
{
    // Merely the stored number goes back to 9, the tables keep their form of version 14. The steps
    // 10 to 14 therefore run on a schema that already has their changes and must cope with that;
    // each reports once, which gives 5.
    root(QStringLiteral("UPDATE `%1`.info SET Memo1 = '9' WHERE KeyValue = 'DatenVersionAblage'").arg(ablageDb()));
    progress.clear();
    ablage->CheckUpdate();
    EXPECT_EQ(progress.count(QStringLiteral("Dieser Vorgang kann einige Minuten dauern...")), 5);
    EXPECT_EQ(ablage->AblageVersion(), 14);
}

TEST_F(Archive, PupilMovesWithAllRowsAndBack)
{
    const int sld = rows(jgDb(1612), QStringLiteral("sld"));
    const int pk = rows(jgDb(1612), QStringLiteral("pkurse"));
    // Without rows to move, the comparisons below would hold even if nothing were copied.
    ASSERT_GT(sld, 0);
    ablage->SchuelerToAblage(nr);
    EXPECT_EQ(rows(ablageDb(), QStringLiteral("schueler")), 1);
    EXPECT_EQ(rows(ablageDb(), QStringLiteral("sld")), sld);
    EXPECT_EQ(rows(ablageDb(), QStringLiteral("pkurse")), pk);
    EXPECT_EQ(rootColumn(QStringLiteral("SELECT jahrgang FROM `%1`.schueler WHERE SchuelerNr = '%2'").arg(ablageDb(), nr)),
              QStringList{QStringLiteral("1612")});

    // already there and No: refused, nothing changed
    try {
        // The field overwrite is still false, so the question is answered with No and the call
        // must raise.
        ablage->SchuelerToAblage(nr);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Schüler ") + nr +
                                   QStringLiteral(" ist bereits in Ablage.\n\rEntfernen Sie den Schüler aus der Ablage"));
    }
    EXPECT_EQ(rows(ablageDb(), QStringLiteral("sld")), sld);

    // into a year group that still has the pupil: refused
    EXPECT_THROW(ablage->TransferSchuelerToDM(nr, true), Exception);

    // after the pupil left the year group he comes back with all rows
    root(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
    // Detail rows are deleted before the pupil's own row. The foreign key check is switched off
    // for this session and comes back on after the last delete.
    for (const QString& t : TAblageDM::DetailTabellen())
        root(QStringLiteral("DELETE FROM `%1`.`%2` WHERE SchuelerNr = '%3'").arg(jgDb(1612), t, nr));
    root(QStringLiteral("DELETE FROM `%1`.schueler WHERE SchuelerNr = '%2'").arg(jgDb(1612), nr));
    root(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
    // The error list is read merely when it has entries, so the message works for a plain refusal
    // too.
    EXPECT_TRUE(ablage->TransferSchuelerToDM(nr, true)) << (ablage->Fehler().isEmpty() ? std::string()
                                                                                       : ablage->Fehler()[0].join(u'|').toStdString());
    EXPECT_EQ(rows(jgDb(1612), QStringLiteral("sld")), sld);
    EXPECT_EQ(rows(jgDb(1612), QStringLiteral("pkurse")), pk);
    // The archive keeps the pupil after the return and marks him as deactivated, which is what
    // blocks the second transfer. The mark goes with the pupil when he is deleted.
    EXPECT_TRUE(ablage->istDeaktiviert(nr));
    // a second transfer is refused as deactivated
    try {
        ablage->TransferSchuelerToDM(nr, true);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Der Schüler ") + nr +
                                   QStringLiteral(" ist deaktiviert und darf nicht übernommen werden."));
    }
    ablage->DeleteSchueler(nr);
    EXPECT_FALSE(ablage->istDeaktiviert(nr));
}

TEST_F(Archive, DeletingAskesAndRemovesAllRows)
{
    ablage->SchuelerToAblage(nr);
    deleteAnswer = DlgAntwort::Nein;
    EXPECT_FALSE(ablage->LoescheSchueler(nr));
    EXPECT_EQ(rows(ablageDb(), QStringLiteral("schueler")), 1);
    deleteAnswer = DlgAntwort::Ja;
    EXPECT_TRUE(ablage->LoescheSchueler(nr));
    // Uses the module's own table list, so a detail table added there is checked here without a
    // change.
    for (const QString& t : TAblageDM::DetailTabellen())
        EXPECT_EQ(rows(ablageDb(), t), 0) << t.toStdString();
    EXPECT_EQ(rows(ablageDb(), QStringLiteral("schueler")), 0);
}

} // namespace

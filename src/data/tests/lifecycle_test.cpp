/*
 * Opens, converts, closes and switches year groups on a real test server, then compares the
 * databases, the open state and the texts shown to the user. Where a test needs a year group, the
 * example database is copied first, then its number is selected and the group opened; the order
 * matters because opening works on the selected number. Dialogs are answered from the fixture's
 * answer fields, and their texts collect in lists that the assertions read. The notification tests
 * register receivers that share one journal, which shows who was reached and in which order. The
 * last group of tests starts from a year group that is already converted and open.
 */
#include "data/jahrgangkonvertierung.h"
#include "data/registrystore.h"
#include "lifecycle_fixture.h"
#include "platform/dataset/sqldataset.h"
#include "platform/db/dberror.h"
#include "platform/db/notifications.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

class Lifecycle : public LifecycleTest {};

TEST_F(Lifecycle, SilentOpenConvertsTheExampleTo24And6)
{
    // An ASSERT inside the helper leaves only the helper, so without this wrapper the test would
    // go on with no open year group.
    ASSERT_NO_FATAL_FAILURE(openExample(1612));
    // The example starts at schema 17 without a data version, so the conversion must have written
    // both values read here.
    EXPECT_EQ(infoValue(1612, QStringLiteral("DatenVersionMySQL")), QStringLiteral("24"));
    EXPECT_EQ(infoValue(1612, QStringLiteral("DatenVersionInternal")), QStringLiteral("6"));
    // no backup question and no success message, but the data steps still speak
    EXPECT_FALSE(questions.contains(QStringLiteral("Jahrgangskonvertierung")));
    EXPECT_FALSE(messages.texts.contains(QStringLiteral("Konvertierung erfolgreich abgeschlossen.")));
    EXPECT_TRUE(std::any_of(messages.texts.begin(), messages.texts.end(), [](const QString& t) {
        return t.startsWith(QStringLiteral("Die abgeschlossenen Fächer dieses Jahrgangs"));
    }));
    // one progress text per schema step that ran (17 to 24)
    EXPECT_EQ(progress.count(QStringLiteral("Dieser Vorgang kann einige Minuten dauern...")), 7);
    // every nation of the table is there with its code
    EXPECT_EQ(rootColumn(QStringLiteral("SELECT Schluessel FROM `%1`.nationen WHERE Kuerzel = 'IT'").arg(jgDb(1612))),
              QStringList{QStringLiteral("137")});
}

// Without the silent flag both conversion tracks ask. The fixture records the title of such a
// question, not its text, so the checks look for titles. Nein does not stop the conversion, unlike
// Abbrechen in the next test: the success text comes twice, once for each track.
TEST_F(Lifecycle, ConversionAsksBothTracksAndReportsSuccess)
{
    createExample(1612);
    dm->setAktJahrgang(1612);
    answer3 = DlgAntwort::Nein;
    dm->OeffneJahrgang();
    ASSERT_TRUE(dm->isJahrgOffen());
    EXPECT_TRUE(questions.contains(QStringLiteral("Jahrgangskonvertierung")));
    EXPECT_TRUE(questions.contains(QStringLiteral("Erweiterte Jahrgangskonvertierung")));
    EXPECT_EQ(messages.texts.count(QStringLiteral("Konvertierung erfolgreich abgeschlossen.")), 2);
}

// Cancelling must undo the selection as well: the number falls back to 0 and the connection is
// closed. The version is read over the root connection with the database name spelled out, so it
// can be checked while the year group is closed, and it must still be 17.
TEST_F(Lifecycle, CancelLeavesNoYearGroupOpenAndNothingConverted)
{
    createExample(1612);
    dm->setAktJahrgang(1612);
    answer3 = DlgAntwort::Abbrechen;
    try {
        dm->OeffneJahrgang();
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below cannot swallow it.
        FAIL() << "no exception";
    } catch (const EUserAbortConversion& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Das Laden des Jahrgangs wurde durch den Benutzer abgebrochen."));
    }
    EXPECT_FALSE(dm->isJahrgOffen());
    EXPECT_EQ(dm->AktJahrgang(), 0);
    EXPECT_FALSE(dm->connectionJahrgangDB().isOpen());
    EXPECT_EQ(infoValue(1612, QStringLiteral("DatenVersionMySQL")), QStringLiteral("17"));
}

// The silent flag suppresses questions but not this refusal, which has to come before any data is
// changed.
TEST_F(Lifecycle, NewerYearGroupIsRefusedAndLeftUntouched)
{
    createExample(1612);
    // 25 is one above 24, the version a full conversion ends with, so this is the smallest value
    // that counts as newer.
    root(QStringLiteral("UPDATE `%1`.info SET Memo1 = '25' WHERE KeyValue = 'DatenVersionMySQL'").arg(jgDb(1612)));
    // All pupils get the same name, so the DISTINCT query below returns a single entry only if no
    // row was rewritten.
    root(QStringLiteral("UPDATE `%1`.schueler SET VOGO = 'VO-AK2018'").arg(jgDb(1612)));
    dm->setAktJahrgang(1612);
    try {
        dm->OeffneJahrgang(nullptr, true);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        // The text is searched for, not compared as a whole, so the message may carry more around
        // it.
        EXPECT_TRUE(e.message().contains(QStringLiteral(
            "Die Daten des Jahrgangs stammen von einer neueren Version des Programms Sevrano9.\r\nSie können mit "
            "dieser Version nicht geöffnet werden.")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(dm->isJahrgOffen());
    EXPECT_EQ(dm->AktJahrgang(), 0);
    // the regulation names of a school other than an evening school stay as they were
    EXPECT_EQ(rootColumn(QStringLiteral("SELECT DISTINCT VOGO FROM `%1`.schueler").arg(jgDb(1612))),
              QStringList{QStringLiteral("VO-AK2018")});
    EXPECT_TRUE(questions.isEmpty());
}

// The first opening brings the copy from 17 to 24. After closing, the stored version is set back
// by one, and the second opening must start from that stored value instead of running the whole
// chain again.
TEST_F(Lifecycle, OnlyTheStepsFromTheStoredVersionRun)
{
    createExample(1612);
    dm->setAktJahrgang(1612);
    dm->OeffneJahrgang(nullptr, true);
    dm->SchliesseJahrgang();
    // back to 23: exactly one script runs
    root(QStringLiteral("UPDATE `%1`.info SET Memo1 = '23' WHERE KeyValue = 'DatenVersionMySQL'").arg(jgDb(1612)));
    // Drops the seven progress texts of the first conversion; otherwise the count below would be 8
    // instead of 1.
    progress.clear();
    dm->setAktJahrgang(1612);
    dm->OeffneJahrgang(nullptr, true);
    EXPECT_EQ(progress.count(QStringLiteral("Dieser Vorgang kann einige Minuten dauern...")), 1);
    EXPECT_EQ(infoValue(1612, QStringLiteral("DatenVersionMySQL")), QStringLiteral("24"));
}

// Calls a single schema step directly, with no year group open. For 40 to 41 no script is expected
// to exist, and the step must report that as a database error instead of passing silently. Only
// the start of the message is compared; what follows the line break is left open.
TEST_F(Lifecycle, AMissingScriptFailsTheStep)
{
    try {
        dm->DoConvertMySQL(40, 41);
        FAIL() << "no exception";
    } catch (const EDBError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Konvertierung fehlgeschlagen:\r\n")));
    }
}

// Adds numbered receivers to the lifecycle fixture. The vector owns them while
// ApplicationComponents is handed plain pointers, so they must be taken out there before the
// vector is destroyed.
class Notifications : public LifecycleTest {
protected:
    void TearDown() override
    {
        // This must come before the base tear-down, which closes the year group: a receiver set to
        // refuse the close query would otherwise still be asked and throw. Some receivers may
        // already have been removed by the test itself, so removing one twice has to be harmless.
        for (auto& r : receivers)
            ApplicationComponents::instance().remove(r.get());
        // A test may register a local object as target, which no longer exists when this runs, so
        // the pointer is cleared before the base class closes anything.
        ApplicationComponents::instance().setCommandTarget(nullptr);
        LifecycleTest::TearDown();
    }
    // Receivers are named by their index and registered in that order. The default index -1
    // matches none of them, so nobody refuses. For example, (3, 1, code) makes 0, 1 and 2, of
    // which 1 throws on that code.
    void addReceivers(int n, int failingIndex = -1, int failOn = 0)
    {
        for (int i = 0; i < n; ++i) {
            receivers.push_back(std::make_unique<JournalReceiver>(QString::number(i), &journal,
                                                                  i == failingIndex ? failOn : 0));
            // The pointer leads to the heap object, so it stays valid when the vector grows and
            // moves its elements.
            ApplicationComponents::instance().add(receivers.back().get());
        }
    }
    // Reduces the journal to the names of the receivers that got one code, in order of arrival.
    // The colon is part of the compared ending: "2:2046" yields "2" for code 2046, while code 46
    // does not match it.
    QStringList only(int code) const
    {
        QStringList out;
        for (const QString& e : journal)
            if (e.endsWith(u':' + QString::number(code)))
                out << e.section(u':', 0, 0);
        return out;
    }
    std::vector<std::unique_ptr<JournalReceiver>> receivers;
    QStringList journal;
};

// The receiver passed as sender is left out of the open and close notices but still gets the
// change notice. Here 1 opens, so the open notice reaches 0 and 2; later 0 closes, so the query
// and the close reach 2 and 1. Direction matters too: opening and filter notices go in order of
// registration, closing and change notices in reverse.
TEST_F(Notifications, OpenAndCloseReachEveryComponentInOrder)
{
    createExample(1612);
    addReceivers(3);
    dm->setAktJahrgang(1612);
    dm->OeffneJahrgang(receivers[1].get(), true);
    EXPECT_EQ(only(msgOpenJahrgang), (QStringList{QStringLiteral("0"), QStringLiteral("2")}));
    EXPECT_EQ(only(msgJahrgangChanged), (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(only(msgSchuelerFilterChanged),
              (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    // The change notice is sent on opening and on closing, so the journal has to be emptied for
    // the second comparison to see one round.
    journal.clear();
    dm->SchliesseJahrgang(receivers[0].get());
    EXPECT_EQ(only(msgQueryCloseJahrgang), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(only(msgCloseJahrgang), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(only(msgJahrgangChanged), (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_FALSE(dm->isJahrgOffen());
    // nothing more when closed
    journal.clear();
    dm->SchliesseJahrgang();
    EXPECT_TRUE(journal.isEmpty());
}

TEST_F(Notifications, TheExamPlanEditorsOpeningAndEndReachAllButTheSender)
{
    createExample(1612);
    addReceivers(3, 1, msgQueryCloseForPPEditor);
    dm->setAktJahrgang(1612);
    dm->OeffneJahrgang(nullptr, true);
    journal.clear();
    // a refusal of 2044 stops before 2045
    EXPECT_THROW(dm->SchliesseFuerPPEditor(receivers[0].get()), Exception);
    // Receiver 1 appears although it refused, because a receiver writes its journal entry before
    // it throws.
    EXPECT_EQ(only(msgQueryCloseForPPEditor), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_TRUE(only(msgCloseForPPEditor).isEmpty());
    // without the refusing receiver and the last one
    ApplicationComponents::instance().remove(receivers[1].get());
    ApplicationComponents::instance().remove(receivers[2].get());
    journal.clear();
    // Receiver 1 is no longer registered, so naming it as sender excludes nobody who is left, and
    // 0 gets both the query and the close.
    dm->SchliesseFuerPPEditor(receivers[1].get());
    EXPECT_EQ(only(msgQueryCloseForPPEditor), QStringList{QStringLiteral("0")});
    EXPECT_EQ(only(msgCloseForPPEditor), QStringList{QStringLiteral("0")});
    journal.clear();
    dm->PPEditorBeendet(receivers[1].get());
    // The whole journal is compared, so the end notice must be the only one sent.
    EXPECT_EQ(journal, QStringList{QStringLiteral("0:2046")});
}

// Receiver 5 is the last to be told and throws on the open notice, when 0, 1, 3 and 4 have already
// accepted it. The close notice then goes out in reverse order, again without the sender 2 but
// including 5 itself. The exception still reaches the caller, and the selection and the year group
// table are reset.
TEST_F(Notifications, AFailingReceiverOf2026GetsTheOthersClosedAgain)
{
    createExample(1612);
    addReceivers(6, 5, msgOpenJahrgang);
    dm->setAktJahrgang(1612);
    EXPECT_THROW(dm->OeffneJahrgang(receivers[2].get(), true), Exception);
    EXPECT_EQ(only(msgCloseJahrgang), (QStringList{QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3"),
                                                   QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_FALSE(dm->isJahrgOffen());
    EXPECT_EQ(dm->AktJahrgang(), 0);
    EXPECT_FALSE(info->JahrgTable()->isActive());
}

// Changing to 0 means closing without opening another year group. The refusal must leave both the
// open state and the number as they were, not just one of them.
TEST_F(Notifications, ARefusedCloseKeepsTheYearGroupOpen)
{
    createExample(1612);
    addReceivers(2, 1, msgQueryCloseJahrgang);
    dm->setAktJahrgang(1612);
    dm->OeffneJahrgang(nullptr, true);
    EXPECT_THROW(dm->changeJahrgang(0), Exception);
    EXPECT_TRUE(dm->isJahrgOffen());
    EXPECT_EQ(dm->AktJahrgang(), 1612);
}

// Keeps the codes in order of arrival and ignores the argument that comes with a command.
class CommandRecorder : public CommandTarget {
public:
    void handleCommand(int code, const QVariant&) override { codes << code; }
    QList<int> codes;
};

// Here one call selects and opens, where other tests need two. The codes are compared before the
// change back to 0, so they cover the opening alone: exactly one command.
TEST_F(Notifications, ChangeJahrgangOpensTheNewOneAndPosts2124)
{
    createExample(1612);
    CommandRecorder target;
    ApplicationComponents::instance().setCommandTarget(&target);
    dm->changeJahrgang(1612, nullptr, true);
    EXPECT_TRUE(dm->isJahrgOffen());
    EXPECT_EQ(GetSevranoInfoData().GetAktuellerJahrgangNr(), 1612);
    EXPECT_EQ(target.codes, QList<int>{cmdOpenJahrgang});
    dm->changeJahrgang(0);
    EXPECT_FALSE(dm->isJahrgOffen());
    EXPECT_EQ(dm->AktJahrgang(), 0);
}

// The value is read while the year group is still open, so it must have been written on opening
// and not on closing.
TEST_F(Notifications, TheOpenedYearGroupIsStoredAtOnceForTheNextStart)
{
    createExample(1612);
    dm->changeJahrgang(1612, nullptr, true);
    ASSERT_TRUE(dm->isJahrgOffen());
    // read from the file by a fresh store, as a start after a crash would
    EXPECT_EQ(RegistryStore().readInteger(QStringLiteral("Letzte Einstellungen"), QStringLiteral("letzter_jahrgang")), 1612);
    dm->changeJahrgang(0);
}

} // namespace

namespace {

using namespace orvik;
using namespace orvik::testing;

// Starts each test with the example converted and open as 1612.
class OpenYearGroup : public LifecycleTest {
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        // A fatal failure in the base set-up ends just that function. Without this check the next
        // line could use a data module that was not created.
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(openExample(1612));
        // The silent conversion may already have asked about the key tables; the tests count their
        // own questions only.
        questions.clear();
    }
};

// JaAlle holds for the rest of one table and is not carried over to the next. With all nation and
// religion keys made wrong, exactly one question per table remains, and both tables are corrected.
TEST_F(OpenYearGroup, YesToAllStopsTheNationQuestionsButTheReligionsAskAgain)
{
    // INSERT IGNORE skips codes that are already there, so afterwards the rows exist either way
    // and the updates below make them differ.
    root(QStringLiteral("INSERT IGNORE INTO `%1`.nationen (Kuerzel, Bez, Schluessel) VALUES ('AL', 'x', 1), ('DE', 'y', "
                        "1)")
             .arg(jgDb(1612)));
    root(QStringLiteral("INSERT IGNORE INTO `%1`.religionen (Kuerzel, Bez, Schluessel) VALUES ('OA', 'x', 9), ('EV', "
                        "'y', 9)")
             .arg(jgDb(1612)));
    root(QStringLiteral("UPDATE `%1`.nationen SET Schluessel = 1").arg(jgDb(1612)));
    // rows equal to the table ask nothing: the religions differ as well
    root(QStringLiteral("UPDATE `%1`.religionen SET Schluessel = 9").arg(jgDb(1612)));
    answerAll = DlgAntwort::JaAlle;
    TJahrgangKonvertierung::Statistikschluessel(dm->connectionJahrgangDB(), [this](const QString& t) {
        questions << t;
        return answerAll;
    });
    EXPECT_EQ(questions.filter(QStringLiteral("Nationentabelle")).size(), 1);
    EXPECT_EQ(questions.filter(QStringLiteral("Religionstabelle")).size(), 1);
    EXPECT_EQ(rootColumn(QStringLiteral("SELECT Schluessel FROM `%1`.nationen WHERE Kuerzel = 'DE'").arg(jgDb(1612))),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(rootColumn(QStringLiteral("SELECT Bez FROM `%1`.religionen WHERE Kuerzel = 'EV'").arg(jgDb(1612))),
              QStringList{QStringLiteral("evangelisch")});
}

TEST_F(OpenYearGroup, OneQuestionPerTableNamesTheChangedCodesOnly)
{
    // An answer and the key that DE must have afterwards: Ja restores 0, Nein keeps the altered 7.
    struct Fall {
        DlgAntwort antwort;
        QString schluesselDE;
    };
    const Fall faelle[] = {{DlgAntwort::Ja, QStringLiteral("0")}, {DlgAntwort::Nein, QStringLiteral("7")}};
    // Emptying the list first means it holds the questions of the latest run only.
    const auto konvertieren = [this] {
        questions.clear();
        TJahrgangKonvertierung::Statistikschluessel(dm->connectionJahrgangDB(), [this](const QString& t) {
            questions << t;
            return answerAll;
        });
    };
    for (const Fall& f : faelle) {
        // the tables as the conversion leaves them: nothing to ask
        answerAll = DlgAntwort::JaAlle;
        // The first run repairs whatever the previous case left behind and may ask; the second
        // must find nothing to do.
        konvertieren();
        konvertieren();
        EXPECT_TRUE(questions.isEmpty()) << questions.join(u'\n').toStdString();

        // Three nations and one religion are altered, which covers both wordings: the plural with
        // count and list, and the singular.
        root(QStringLiteral("UPDATE `%1`.nationen SET Schluessel = 7 WHERE Kuerzel IN ('DE', 'FR', 'TR')").arg(jgDb(1612)));
        root(QStringLiteral("UPDATE `%1`.religionen SET Bez = 'evang.' WHERE Kuerzel = 'EV'").arg(jgDb(1612)));
        answerAll = f.antwort;
        konvertieren();
        EXPECT_EQ(questions,
                  (QStringList{QStringLiteral("Wollen Sie die Bezeichner der 3 Kürzel \"DE\", \"FR\", \"TR\" für die "
                                              "Nationentabelle aktualisieren?"),
                               QStringLiteral("Wollen Sie den Bezeichner des Kürzels \"EV\" für die Religionstabelle "
                                              "aktualisieren?")}));
        EXPECT_EQ(rootColumn(QStringLiteral("SELECT Schluessel FROM `%1`.nationen WHERE Kuerzel = 'DE'").arg(jgDb(1612))),
                  QStringList{f.schluesselDE});
    }
}

// The last backup is first set to 14 days less one hour ago, about 13 days and 23 hours, which is
// not yet the whole period, so nothing is asked. The hour leaves room for the running time of the
// test. One day earlier makes it about 14 days and 23 hours, and the question comes once.
TEST_F(OpenYearGroup, BackupReminderWaitsForTheWholePeriod)
{
    dm->setDatenSicherungsZeitraum(14);
    const QDateTime last = QDateTime::currentDateTime().addDays(-14).addSecs(3600);
    info->SetJahrgInfoDateTime(QStringLiteral("LetzteDatensicherung"), last);
    EXPECT_FALSE(dm->DatensicherungNoetig());
    EXPECT_TRUE(questions.isEmpty());
    info->SetJahrgInfoDateTime(QStringLiteral("LetzteDatensicherung"), last.addDays(-1));
    // The default answer is no; the reminder returns true here because the user agrees.
    answerYes = true;
    EXPECT_TRUE(dm->DatensicherungNoetig());
    EXPECT_EQ(questions.size(), 1);
}

} // namespace

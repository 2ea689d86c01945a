/*
 * Checks the key and value stores of TInfoDM for base data, year group and archive, together with
 * the settings built on them. The tests compare two routes to the same info table: the module's
 * getters and setters, and plain SQL through stored and store. Where they write with SQL, the
 * module has to refresh its tables before it sees the change. The last test puts the rule settings
 * on top of the same stores.
 */
#include "data/infodmrulesettings.h"
#include "infodm_fixture.h"
#include "platform/dataset/sqldataset.h"
#include "platform/util/exception.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

struct InfoDMTest : ::testing::Test {
    // inst comes first because dm works on its connections until it is destroyed; messages must
    // exist before InfoDMCreate shows the first notices.
    InstallationFixture inst;
    RecordingMessages messages;
    TInfoDM dm{inst, nullptr};
    void SetUp() override { ASSERT_TRUE(dm.InfoDMCreate()); }
    QString stored(QSqlDatabase db, const QString& key)
    {
        return inst.text(db, QStringLiteral("SELECT Memo1 FROM info WHERE KeyValue = '%1'").arg(key));
    }
    void store(QSqlDatabase db, const QString& key, const QString& value)
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("REPLACE INTO info (KeyValue, Memo1) VALUES (?, ?)"));
        q.addBindValue(key);
        q.addBindValue(value);
        ASSERT_TRUE(q.exec());
        // The row was changed behind the module's back, so its tables are refreshed before the
        // next getter runs.
        dm.refreshAllTables();
    }
};

// The base data writes -1 and 0, the year group writes WAHR and FALSCH.
TEST_F(InfoDMTest, BooleansUseTheEncodingOfTheirStore)
{
    dm.SetAllgInfoBoolean(QStringLiteral("B1"), true);
    dm.SetAllgInfoBoolean(QStringLiteral("B0"), false);
    dm.SetJahrgInfoBoolean(QStringLiteral("J1"), true);
    dm.SetJahrgInfoBoolean(QStringLiteral("J0"), false);
    EXPECT_EQ(stored(inst.base, QStringLiteral("B1")), QStringLiteral("-1"));
    EXPECT_EQ(stored(inst.base, QStringLiteral("B0")), QStringLiteral("0"));
    EXPECT_EQ(stored(inst.jahrg, QStringLiteral("J1")), QStringLiteral("WAHR"));
    EXPECT_EQ(stored(inst.jahrg, QStringLiteral("J0")), QStringLiteral("FALSCH"));

    struct Case {
        const char* text;
        bool def;
        bool base;
        bool jahrg;
    };
    // The two stores also read differently. The base data knows True, 1, -1, false and 0 and
    // returns the default for other texts, so "ja" gives true or false depending on def. The year
    // group takes exactly WAHR as true and all the other texts here as false, even when the
    // default is true: "wahr" with default true gives true from the base data and false from the
    // year group.
    const Case cases[] = {
        {"True", false, true, false}, {"1", false, true, false},   {"-1", false, true, false},
        {"false", true, false, false}, {"0", true, false, false},  {"ja", true, true, false},
        {"ja", false, false, false},  {"WAHR", false, false, true}, {"wahr", true, true, false},
    };
    for (const Case& c : cases) {
        store(inst.base, QStringLiteral("X"), QString::fromLatin1(c.text));
        store(inst.jahrg, QStringLiteral("X"), QString::fromLatin1(c.text));
        EXPECT_EQ(dm.GetAllgInfoBoolean(QStringLiteral("X"), c.def), c.base) << c.text;
        EXPECT_EQ(dm.GetJahrgInfoBoolean(QStringLiteral("X"), c.def), c.jahrg) << c.text;
    }
}

TEST_F(InfoDMTest, MissingOrUnreadableValuesYieldTheDefault)
{
    EXPECT_EQ(dm.GetAllgInfoString(QStringLiteral("gibtsnicht"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(dm.GetJahrgInfoInteger(QStringLiteral("gibtsnicht"), 7), 7);
    EXPECT_TRUE(dm.GetJahrgInfoBoolean(QStringLiteral("gibtsnicht"), true));
    // A text that is not a number counts as missing, so the caller's 5 comes back; the same holds
    // for the unreadable date below.
    store(inst.jahrg, QStringLiteral("Zahl"), QStringLiteral("zwölf"));
    EXPECT_EQ(dm.GetJahrgInfoInteger(QStringLiteral("Zahl"), 5), 5);
    store(inst.jahrg, QStringLiteral("Datum"), QStringLiteral("kein Datum"));
    const QDateTime def(QDate(2020, 1, 2), QTime(3, 4));
    EXPECT_EQ(dm.GetJahrgInfoDateTime(QStringLiteral("Datum"), def), def);
    // The seconds are set on purpose: the value must survive writing and reading to the second.
    const QDateTime when(QDate(2026, 12, 16), QTime(21, 5, 7));
    dm.SetJahrgInfoDateTime(QStringLiteral("Datum"), when);
    EXPECT_EQ(dm.GetJahrgInfoDateTime(QStringLiteral("Datum"), def), when);
    dm.SetAblageInfoInteger(QStringLiteral("DatenVersionAblage"), 14);
    EXPECT_EQ(dm.GetAblageInfoInteger(QStringLiteral("DatenVersionAblage"), 0), 14);
    // Nothing has been stored for these settings, so the values are the built-in defaults.
    EXPECT_EQ(dm.GetVorschlagVersKonferenz(), 2);
    EXPECT_TRUE(dm.GetKSCheckStunden());
    EXPECT_TRUE(dm.GetVSCheckStunden());
    EXPECT_FALSE(dm.GetZaehlBegonneneFSBelegung());
}

TEST_F(InfoDMTest, KeysAreFoundWithoutRegardToCaseAndWritesEmptyTheOtherSlots)
{
    QSqlQuery q(inst.jahrg);
    ASSERT_TRUE(q.exec(QStringLiteral("REPLACE INTO info VALUES ('Anpass', 'A1,B2', 'zwei', 'drei')")));
    dm.refreshAllTables();
    EXPECT_TRUE(dm.AnpassungAktiv(QStringLiteral("B2")));
    // The value is a comma-separated list whose entries are compared as a whole; B is only a part
    // of B2 and is not active.
    EXPECT_FALSE(dm.AnpassungAktiv(QStringLiteral("B")));
    // The other spelling of the key hits the existing row. Its texts "zwei" and "drei" must
    // disappear, otherwise parts of the old value would remain beside the new one.
    dm.SetJahrgInfoString(QStringLiteral("ANPASS"), QStringLiteral("C3"));
    EXPECT_EQ(dm.GetAnpassung(), QStringList{QStringLiteral("C3")});
    EXPECT_EQ(inst.exec(inst.jahrg, QStringLiteral("SELECT COUNT(*) FROM info WHERE KeyValue = 'Anpass' AND Memo2 = '' "
                                                   "AND Memo3 = ''")),
              1);
    dm.DeleteJahrgInfo(QStringLiteral("anpass"));
    EXPECT_TRUE(dm.GetAnpassung().isEmpty());
}

TEST_F(InfoDMTest, BelBeruecksichtigungDefaultsToTwoAndAChangeIsBroadcast)
{
    EXPECT_EQ(dm.GetBelBeruecksichtigung(), 2);
    // An explicit -1 is treated like a missing value and yields 2 as well.
    store(inst.jahrg, QStringLiteral("BelBeruecksichtigung"), QStringLiteral("-1"));
    EXPECT_EQ(dm.GetBelBeruecksichtigung(), 2);
    messages.texts.clear();
    // The new value is compared with the effective one: 2 equals the default read for -1, so
    // neither a broadcast nor a message follows.
    dm.SetBelBeruecksichtigung(2);
    EXPECT_EQ(inst.broadcasts2037, 0);
    EXPECT_TRUE(messages.texts.isEmpty());
    dm.SetBelBeruecksichtigung(1);
    EXPECT_EQ(inst.broadcasts2037, 1);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("EPhase geändert\n\rDamit")));
    EXPECT_EQ(dm.GetBelBeruecksichtigung(), 1);
}

TEST_F(InfoDMTest, PupilNumbersCountOnFromTheStoredValue)
{
    // The prefix 12 matches the last two digits of the fixture's year group 1612, followed by the
    // counter with at least three digits. No stored value counts as 0, so the first number ends in
    // 001.
    EXPECT_EQ(dm.GetNextSchuelerNr(), QStringLiteral("12001"));
    store(inst.jahrg, QStringLiteral("LastSchuelerNr"), QStringLiteral("41"));
    EXPECT_EQ(dm.GetNextSchuelerNr(), QStringLiteral("12042"));
    EXPECT_EQ(stored(inst.jahrg, QStringLiteral("LastSchuelerNr")), QStringLiteral("42"));
    store(inst.jahrg, QStringLiteral("LastSchuelerNr"), QStringLiteral("1204"));
    // Three digits are a minimum, not a limit: 1204 counts on to 1205 and gives 12 followed by
    // 1205.
    EXPECT_EQ(dm.GetNextSchuelerNr(), QStringLiteral("121205"));
    dm.ResetSchuelerNr();
    EXPECT_EQ(stored(inst.jahrg, QStringLiteral("LastSchuelerNr")), QStringLiteral("0"));
    store(inst.jahrg, QStringLiteral("LastSchuelerNr"), QStringLiteral("x"));
    // Unlike the getters with a default, an unreadable counter throws, and the stored text is left
    // alone. Starting again at 1 would hand out numbers already in use.
    EXPECT_THROW(dm.GetNextSchuelerNr(), Exception);
    EXPECT_EQ(stored(inst.jahrg, QStringLiteral("LastSchuelerNr")), QStringLiteral("x"));
}

TEST_F(InfoDMTest, ColoursAreCachedAndBlackIsSavedOnAnUnreadSlot)
{
    EXPECT_EQ(dm.GetFarben(aclP5, ackHG), 0xFF0000);
    EXPECT_EQ(dm.GetFarben(aclUnimportant, ackHG), clDefault);
    // This slot has not been read yet, and black is 0. The value must still reach the table and
    // not be mistaken for an unchanged one.
    dm.SetFarben(aclUnimportant, ackVG, 0);
    EXPECT_EQ(stored(inst.base, QStringLiteral("FarbeVG0")), QStringLiteral("0"));
    store(inst.base, QStringLiteral("FarbeVG0"), QStringLiteral("255"));
    // The 255 written with SQL is not seen, although store refreshes the tables: the colour cache
    // is separate from them.
    EXPECT_EQ(dm.GetFarben(aclUnimportant, ackVG), 0); // cached
}

TEST_F(InfoDMTest, TimePointFollowsTheGuidAndFallsBackToTheNumber)
{
    // Only the number is stored at first, without a GUID, so the number decides.
    store(inst.jahrg, QStringLiteral("Zeitpunkt"), QStringLiteral("5"));
    EXPECT_EQ(dm.Zeitpunkt(), 5);
    dm.SetZeitpunkt(9);
    EXPECT_EQ(stored(inst.jahrg, QStringLiteral("Zeitpunkt_GUID")), QStringLiteral("{guid-9}"));
    // Setting the time point writes the GUID and leaves the old number 5 in place. Reading 9
    // afterwards therefore proves that the GUID wins.
    EXPECT_EQ(stored(inst.jahrg, QStringLiteral("Zeitpunkt")), QStringLiteral("5"));
    EXPECT_EQ(dm.Zeitpunkt(), 9);
    EXPECT_EQ(dm.ZeitPunktText(), QStringLiteral("Zeitpunkt 9"));
}

TEST_F(InfoDMTest, ReportLayoutIsResetOncePerYearGroup)
{
    dm.SetJahrgInfoString(QStringLiteral("Layout Zeugnis"), QStringLiteral("eigen.fr3"));
    dm.resetLayoutFilename(QStringLiteral("Zeugnis"));
    EXPECT_TRUE(dm.GetJahrgInfoString(QStringLiteral("Layout Zeugnis")).isEmpty());
    // This entry marks the reset as done. Because of it the second call below leaves the newly
    // chosen layout alone.
    EXPECT_EQ(stored(inst.jahrg, QStringLiteral("ResetLayout Zeugnis")), QStringLiteral("FALSCH"));
    dm.SetJahrgInfoString(QStringLiteral("Layout Zeugnis"), QStringLiteral("eigen.fr3"));
    dm.resetLayoutFilename(QStringLiteral("Zeugnis"));
    EXPECT_EQ(dm.GetJahrgInfoString(QStringLiteral("Layout Zeugnis")), QStringLiteral("eigen.fr3"));
}

TEST_F(InfoDMTest, ClosedYearGroupReadsDefaultsAndDropsWrites)
{
    // Both values are stored as the opposite of what a default would give, so the test can tell a
    // stored value from a default once the year group is closed.
    dm.SetJahrgInfoBoolean(QStringLiteral("DirekteUeberp"), false);
    dm.SetAllgInfoBoolean(QStringLiteral("StartJGOeffnen"), false);
    dm.CloseJahrgang();
    EXPECT_TRUE(dm.DirekteUeberp());
    dm.SetJahrgInfoString(QStringLiteral("Weg"), QStringLiteral("x"));
    EXPECT_EQ(stored(inst.jahrg, QStringLiteral("Weg")), QStringLiteral("<none>"));
    // the base data does not belong to the year group and stays usable
    EXPECT_FALSE(dm.JahrgangBeimStartOeffnen());
    dm.OpenJahrgang();
    EXPECT_FALSE(dm.DirekteUeberp());
}

TEST_F(InfoDMTest, FirstStartNoticesRunOnce)
{
    // The notices come from InfoDMCreate in SetUp, which ran on a new installation.
    ASSERT_FALSE(messages.texts.isEmpty());
    EXPECT_TRUE(messages.texts.last().contains(QStringLiteral("Benutzer: admin\r\nKennwort: ")));
    EXPECT_TRUE(messages.texts.last().endsWith(QStringLiteral("Bitte ändern Sie anschließend das Passwort.")));
    EXPECT_FALSE(dm.GetAllgInfoBoolean(QStringLiteral("LoggedInFirstTime"), true));
    EXPECT_EQ(stored(inst.jahrg, QStringLiteral("Verhalten11")), QStringLiteral("FALSCH"));
    messages.texts.clear();
    // A second module on the same databases stands for the next program start: it finds the stored
    // marks and stays silent.
    TInfoDM again(inst, nullptr);
    ASSERT_TRUE(again.InfoDMCreate());
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(InfoDMTest, RuleSettingsReadTheStores)
{
    int jg = 1612;
    // The lambda captures jg by reference, so the assignments further down change the year group
    // that rs sees without building it again.
    TInfoDMRuleSettings rs(dm, [&] { return jg; }, [] { return QDate(2026, 12, 16); });
    EXPECT_EQ(rs.GetSchulart(), 0);
    EXPECT_TRUE(rs.GetVSCheckStunden());
    EXPECT_TRUE(rs.GetKSCheckStunden());
    EXPECT_FALSE(rs.GetZaehlBegonneneFSBelegung());
    dm.SetSchulart(2);
    dm.SetVSCheckStunden(false);
    dm.SetJahrgInfoBoolean(QStringLiteral("ZaehlBegonneneFSBelegung"), true);
    // rs exists since before the setters ran, so it has to ask the stores at each call and not
    // keep values from its construction.
    EXPECT_EQ(rs.GetSchulart(), 2);
    EXPECT_FALSE(rs.GetVSCheckStunden());
    EXPECT_TRUE(rs.GetKSCheckStunden());
    EXPECT_TRUE(rs.GetZaehlBegonneneFSBelegung());
    EXPECT_FALSE(rs.istJahrgang2019Ab2018());
    // 2019 is the first number for which the rule holds; 1612 above and 2018 below give false, and
    // larger numbers such as 3019 are included.
    for (int n : {2019, 3019, 2099}) {
        jg = n;
        EXPECT_TRUE(rs.istJahrgang2019Ab2018()) << n;
        EXPECT_TRUE(rs.istJahrgang2016Ab2019()) << n;
    }
    jg = 2018;
    EXPECT_FALSE(rs.istJahrgang2019Ab2018());
    setRuleSettings(&rs);
    EXPECT_EQ(ruleSettings().GetSchulart(), 2);
    // rs is a local object, so the global pointer must be cleared before the test ends; later
    // users would otherwise follow it to a destroyed object.
    setRuleSettings(nullptr);
}

} // namespace

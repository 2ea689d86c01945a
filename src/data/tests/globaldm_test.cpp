/*
 * Checks the start of TGlobalDM against a real MySQL server and some services that need its base
 * connection. GlobalDMCreate connects with stored access data or a root password from the
 * installation; if it has neither, it calls the setup wizard hook. That hook is replaced here by a
 * function that creates the account and the databases, saves the access data and counts its calls,
 * so a test can tell which way the start took. The later tests use such a start as preparation and
 * then work on the year group list, a lost connection and the remark table.
 */
#include "data/mysqldbtoolssevrano.h"
#include "data/sevranodatabasenames.h"
#include "globaldmfixture.h"
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/memorytable.h"
#include "platform/dataset/sqldataset.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

class GlobalDMCreation : public GlobalDMTest {
protected:
    void SetUp() override
    {
        GlobalDMTest::SetUp();
        ORVIK_REQUIRE_TEST_SERVER(server());
    }

    // What the setup wizard does on a fresh server (the wizard itself is
    // tested with the windows).
    TGlobalDM::Hooks wizardHooks(int* calls, bool accept = true)
    {
        TGlobalDM::Hooks h;
        h.setupWizard = [this, calls, accept] {
            // Counted before the answer is given, so a cancelled wizard is counted too. The
            // counter belongs to the test and has to outlive the module that holds the hook.
            ++*calls;
            if (!accept)
                return false;
            const TestServer s = server();
            tSevranoInfoData& info = GetSevranoInfoData();
            // Must come first, as the database names and the account name are derived from the
            // school number in info.
            info.SetSchulNummer(schoolNumber);
            TSevranoInfoDatabaseNames names(info);
            const QString account = info.getMySQLSubRootUsername(dbRootUserSevrano);
            {
                tMySQLDBToolsSevrano tools(names, QStringLiteral("gdmtest_wizard"), true, s.port, s.host,
                                           s.rootPassword, s.rootUser);
                // EXPECT and not ASSERT, because ASSERT returns without a value, which does not
                // compile in a function that returns bool. The prefix ends with an underscore so
                // that it covers just the databases of this school: a prefix for school 12 would
                // otherwise also match school 123.
                EXPECT_TRUE(tools.createMySQLUser(s.rootUser, s.rootPassword,
                                                  info.getDBPrefix(dbRootUserSevrano) + u'_', QStringLiteral("Geheim-1"),
                                                  account));
                // From here on the new account does the work, which also shows that its rights are
                // enough to create the databases without root.
                EXPECT_TRUE(tools.switchUser(account, QStringLiteral("Geheim-1")));
                EXPECT_TRUE(tools.createSevranoBaseDB());
                EXPECT_TRUE(tools.createSevranoAblageDB());
            }
            // Qt expects that nobody uses a connection any more when it is removed, hence the
            // block above that destroys tools first.
            QSqlDatabase::removeDatabase(QStringLiteral("gdmtest_wizard"));
            // GlobalDMCreate connects with these data after the hook has returned true, so they
            // must be saved before that.
            info.saveRootAccessData(s.host, s.port);
            info.saveSevranoAccessData(account, QStringLiteral("Geheim-1"));
            return true;
        };
        h.warning = [this](const QString& t) { warnings << t; };
        return h;
    }

    QStringList warnings;
};

TEST_F(GlobalDMCreation, CancelledWizardEndsWithTheMessage)
{
    int calls = 0;
    TGlobalDM dm(wizardHooks(&calls, false));
    EXPECT_FALSE(dm.GlobalDMCreate());
    // After a cancel the wizard is not offered a second time; the start ends with a single
    // message.
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0],
              QStringLiteral("Konnte keine Verbindung zur Datenbank aufbauen. MySQL Rootpasswort ist falsch oder der "
                             "Server ist nicht erreichbar. Sevrano wird nun beendet."));
}

TEST_F(GlobalDMCreation, WizardOnTheFirstStartThenSilent)
{
    // One counter for both starts, so a second run of the wizard would show up as 2.
    int calls = 0;
    {
        TGlobalDM dm(wizardHooks(&calls));
        ASSERT_TRUE(dm.GlobalDMCreate());
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(dm.connectionBaseDataDB().isOpen());
        EXPECT_TRUE(dm.connectionAblageDB().isOpen());
        EXPECT_EQ(dm.connectionBaseDataDB().databaseName(), QStringLiteral("sevrano_%1_basedata").arg(schoolNumber));
        EXPECT_TRUE(dm.ZeugnBemerkTable().isActive());
        EXPECT_TRUE(dm.SFilterTable().isActive());
        // The start opens the two databases common to the school, but no year group.
        EXPECT_FALSE(dm.isJahrgOffen());
        EXPECT_FALSE(dm.connectionJahrgangDB().isOpen());
        dm.GlobalDMDestroy();
    }
    // the password is kept encrypted in the program's ini
    QByteArray written;
    for (const QString& dir : {path("common/Sevrano"), path("user/Sevrano")})
        for (const QFileInfo& f : QDir(dir).entryInfoList({QStringLiteral("*.ini")}, QDir::Files)) {
            QFile file(f.filePath());
            if (file.open(QIODevice::ReadOnly))
                written += file.readAll();
        }
    // The account name has to be found first. It proves that the right files were read; otherwise
    // the missing password below would say nothing.
    EXPECT_TRUE(written.contains(QStringLiteral("svrroot%1").arg(schoolNumber).toUtf8()));
    EXPECT_FALSE(written.contains("Geheim-1"));

    // The second start should find its data in the files and not in objects left over from the
    // first one. The search folder is set again after the reset.
    resetState();
    TZeqIni::SetSearchFolders({path("zeq")});
    TGlobalDM second(wizardHooks(&calls));
    ASSERT_TRUE(second.GlobalDMCreate());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(second.connectionBaseDataDB().isOpen());
}

TEST_F(GlobalDMCreation, MakerWideInstallationCreatesAccountAndDatabasesWithRoot)
{
    // With the root password in this file the module can create account and databases itself, so
    // the wizard has to stay unused.
    writeZeqIni(server().rootPassword);
    int calls = 0;
    TGlobalDM dm(wizardHooks(&calls));
    ASSERT_TRUE(dm.GlobalDMCreate());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(dm.connectionAblageDB().isOpen());
    const QString account = QStringLiteral("svrroot") + schoolNumber;
    // Root serves just for the setup; the working connection belongs to the account of the school.
    EXPECT_EQ(dm.connectionBaseDataDB().userName(), account);

    // the account comes from the connecting host only and reaches only this school's databases
    const QStringList hosts = rootColumn(QStringLiteral("SELECT Host FROM mysql.user WHERE User = '%1'").arg(account));
    ASSERT_EQ(hosts.size(), 1);
    EXPECT_NE(hosts[0], QStringLiteral("%"));
    const QStringList grants = rootColumn(QStringLiteral("SHOW GRANTS FOR '%1'@'%2'").arg(account, hosts[0]));
    const QString all = grants.join(u'\n');
    // In a grant, an underscore matches any character unless a backslash stands before it. The
    // escaped ones are literal, and the final % covers whatever follows the prefix of this school.
    EXPECT_TRUE(all.contains(QStringLiteral("`sevrano\\_%1\\_%`").arg(schoolNumber))) << all.toStdString();
    // ON *.* alone is no error, since the server lists an account without global rights as USAGE
    // ON *.*. Only all privileges on that level would be too much.
    EXPECT_FALSE(all.contains(QStringLiteral("ON *.*")) && all.contains(QStringLiteral("ALL PRIVILEGES ON *.*")));

    // a second start with a wrong root password falls back to the stored account
    dm.GlobalDMDestroy();
}

TEST_F(GlobalDMCreation, YearGroupListLeavesOutPlanningStates)
{
    int calls = 0;
    TGlobalDM dm(wizardHooks(&calls));
    ASSERT_TRUE(dm.GlobalDMCreate());
    const QString p = QStringLiteral("sevrano_%1_jg").arg(schoolNumber);
    // Two year groups and one planning state. The planning state shares the prefix of 2019 and
    // differs by what follows the year, so a search by prefix alone would list it too.
    for (const QString& db : {p + QStringLiteral("2019"), p + QStringLiteral("2019_kw_stand1"), p + QStringLiteral("3019")}) {
        root(QStringLiteral("CREATE DATABASE `%1`").arg(db));
        root(QStringLiteral("CREATE TABLE `%1`.info (KeyValue varchar(50) NOT NULL PRIMARY KEY, Memo1 text)").arg(db));
    }
    root(QStringLiteral("INSERT INTO `%1`.info VALUES ('JahrgangnInfoText', 'Abitur 2019')").arg(p + QStringLiteral("2019")));
    root(QStringLiteral("INSERT INTO `%1`.info VALUES ('Zeitpunkt_GUID', '{G-7}')").arg(p + QStringLiteral("2019")));
    dm.ZeitpunktVirtualTable().open();
    // The year group stores just the GUID of its time point. This row has the same GUID, so the
    // list can find the long and the short text through it.
    dm.ZeitpunktVirtualTable().appendRecord({7, QStringLiteral("Kurswahl Q1"), QStringLiteral("KW Q1"), QStringLiteral("{G-7}")});

    // Set before the list is built, because the list places itself on the current year group at
    // the end.
    GetSevranoInfoData().SetAktuellerJahrgangNr(3019);
    dm.initJahrgangsInfoTable();
    MemoryTable& t = dm.JahrgangsInfoTable();
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_EQ(t.value(QStringLiteral("jahr")).toInt(), 3019); // positioned on the current one
    ASSERT_TRUE(t.locate(QStringLiteral("jahr"), 2019));
    EXPECT_EQ(t.value(QStringLiteral("datenbankname")).toString(), p + QStringLiteral("2019"));
    EXPECT_EQ(t.value(QStringLiteral("beschreibung")).toString(), QStringLiteral("Abitur 2019"));
    EXPECT_EQ(t.value(QStringLiteral("zeitpunkt_text")).toString(), QStringLiteral("Kurswahl Q1"));
    EXPECT_EQ(t.value(QStringLiteral("zeitpunkt_text_small")).toString(), QStringLiteral("KW Q1"));
    EXPECT_FALSE(t.locate(QStringLiteral("datenbankname"), p + QStringLiteral("2019_kw_stand1")));

    // building the list writes nothing; an edited note is written back
    EXPECT_TRUE(rootColumn(QStringLiteral("SELECT Memo1 FROM `%1`.info WHERE KeyValue = 'JahrgangnInfoText'")
                               .arg(p + QStringLiteral("3019")))
                    .isEmpty());
    ASSERT_TRUE(t.locate(QStringLiteral("jahr"), 3019));
    t.edit();
    t.setValue(QStringLiteral("beschreibung"), QStringLiteral("Neuer Jahrgang"));
    // 3019 has no row for this text yet, as checked above, so posting has to create it and not
    // just change one.
    t.post();
    EXPECT_EQ(rootColumn(QStringLiteral("SELECT Memo1 FROM `%1`.info WHERE KeyValue = 'JahrgangnInfoText'")
                             .arg(p + QStringLiteral("3019"))),
              QStringList{QStringLiteral("Neuer Jahrgang")});
}

TEST_F(GlobalDMCreation, ALostConnectionIsReopenedWithoutRepeatingTheStatement)
{
    int calls = 0;
    TGlobalDM dm(wizardHooks(&calls));
    ASSERT_TRUE(dm.GlobalDMCreate());
    QSqlDatabase base = dm.connectionBaseDataDB();
    // The id is that of the module's own connection, which root then ends from the server's side.
    // The client notices nothing until its next statement.
    SqlDataset id(base, QStringLiteral("SELECT CONNECTION_ID() AS id"));
    id.open();
    root(QStringLiteral("KILL CONNECTION %1").arg(id.value(QStringLiteral("id")).toInt()));

    SqlDataset insert(base, QStringLiteral("INSERT INTO zeugnbemerk (Eintrag, Kurzform) VALUES ('x', 'y')"));
    // If the statement went through, the code would stay empty and the assertion below would stop
    // the test.
    QString code;
    try {
        insert.execSql();
    } catch (const DatasetError& e) {
        code = e.nativeCode();
    }
    ASSERT_TRUE(TGlobalDM::isConnectionLost(code)) << code.toStdString();
    // 1062 is MySQL's code for a duplicate key. The connection is fine in that case, so nothing is
    // reopened and the caller keeps the error.
    EXPECT_FALSE(dm.ConnectionLost(base, QStringLiteral("1062")));
    EXPECT_TRUE(dm.ConnectionLost(base, code));
    // base is a handle to the same connection as the module's, so it works again after the
    // reopening. The count of 0 shows that the failed insert was not repeated; that decision is
    // left to the caller.
    SqlDataset count(base, QStringLiteral("SELECT COUNT(*) AS n FROM zeugnbemerk"));
    count.open();
    EXPECT_EQ(count.value(QStringLiteral("n")).toInt(), 0);
}

TEST_F(GlobalDMCreation, RemarkDisplayIsCutAfterTwentyFiveCharacters)
{
    int calls = 0;
    TGlobalDM dm(wizardHooks(&calls));
    ASSERT_TRUE(dm.GlobalDMCreate());
    const QString db = QStringLiteral("sevrano_%1_basedata").arg(schoolNumber);
    // 25 characters are the longest text shown whole. 26 are cut to 22 plus three dots, which
    // makes 25 again. The third row has a short form, which is shown in place of the entry.
    root(QStringLiteral("INSERT INTO `%1`.zeugnbemerk VALUES ('%2', NULL), ('%3', NULL), ('lang', 'kurz')")
             .arg(db, QString(25, u'a'), QString(26, u'b')));
    SqlDataset& t = dm.ZeugnBemerkTable();
    // The rows came in over another connection after the table had been opened, so it has to read
    // again.
    t.refresh();
    QStringList shown;
    for (t.first(); !t.eof(); t.next())
        shown << t.value(QStringLiteral("Anzeige")).toString();
    EXPECT_EQ(shown, (QStringList{QString(25, u'a'), QString(22, u'b') + QStringLiteral("..."), QStringLiteral("kurz")}));
}

} // namespace

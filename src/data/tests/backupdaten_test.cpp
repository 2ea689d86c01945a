/*
 * Runs backups and restores of a small database on a real server, with every dialog of the module
 * replaced by a hook that answers from fixture fields. A test sets the target file and the
 * passwords, makes a backup, changes the data, restores, and then compares table checksums, the
 * version in info, the users and the collected messages. Hand-written dumps cover the cases a real
 * backup does not produce, such as a broken statement. The server's state is read over a root
 * connection apart from the module's own.
 */
#include "data/backupdatenmodul.h"
#include "globaldmfixture.h"
#include "platform/files/ziparchive.h"
#include "platform/settings/options.h"
#include "testsupport/testserver.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <memory>

using namespace orvik;
using namespace orvik::testing;

namespace {

class BackupDaten : public GlobalDMTest {
protected:
    void SetUp() override
    {
        GlobalDMTest::SetUp();
        ORVIK_REQUIRE_TEST_SERVER(server());
        scratch = std::make_unique<ScratchDatabase>(QStringLiteral("kolvisbak"));
        db = scratch->name();
        // The pupils hold what a dump can easily spoil: umlauts, a character outside the 16-bit
        // range, a quote, binary data with a zero byte, and NULL beside an empty value. The
        // starting version is 3/7 and LetztesBackup is NULL; later checks rely on both.
        const char* schema[] = {
            "CREATE TABLE info (id INT PRIMARY KEY, LetztesBackup DATETIME NULL, DBVersionMajor INT, "
            "DBVersionMinor INT)",
            "INSERT INTO info VALUES (1, NULL, 3, 7)",
            "CREATE TABLE benutzer (ID INT PRIMARY KEY, Name VARCHAR(40), Passwort VARCHAR(80))",
            "INSERT INTO benutzer VALUES (1, 'admin', 'x1'), (2, 'sekretariat', 'x2')",
            "CREATE TABLE rolle (ID INT PRIMARY KEY, Bezeichnung VARCHAR(40))",
            "INSERT INTO rolle VALUES (1, 'Administrator')",
            "CREATE TABLE recht (ID INT PRIMARY KEY, Element VARCHAR(40))",
            "INSERT INTO recht VALUES (1, 'miSchueler')",
            "CREATE TABLE rollerecht (ID INT PRIMARY KEY, RolleID INT, RechtID INT)",
            "INSERT INTO rollerecht VALUES (1, 1, 1)",
            "CREATE TABLE konfig (Eigenschaft VARCHAR(40), Mitarbeiter INT, Wert TEXT, "
            "PRIMARY KEY (Eigenschaft, Mitarbeiter))",
            "INSERT INTO konfig VALUES ('Farbe', 1, 'blau')",
            "CREATE TABLE schueler (ID INT PRIMARY KEY, Nachname VARCHAR(60), Foto BLOB)",
            "INSERT INTO schueler VALUES (1, 'Müller', x'00FF10'), (2, 'Straße 😀', NULL), (3, 'O''Brien', '')",
            "CREATE TABLE log (ID INT AUTO_INCREMENT PRIMARY KEY, DateTime DATETIME, Text VARCHAR(80))",
            "INSERT INTO log (DateTime, Text) VALUES ('2020-01-01 10:00:00', 'alt')",
            "CREATE TABLE laufbahndaten (ID INT)",
            "CREATE TABLE unterrichtsgruppen (ID INT)",
        };
        for (const char* s : schema)
            exec(QString::fromUtf8(s));
        TOptions& o = GetOptions();
        o.SetServerName(server().host);
        o.SetServerPort(server().port);
        o.SetDatabaseName(db);
        o.SetUserName(server().rootUser);
        o.SetUserPassword(server().rootPassword);
        o.SetSchulnummer(QStringLiteral("12345"));
        // The folder lies in the fixture's own directory and is created below, before the first
        // dump is written.
        o.SetBackupPath(path("sicherung"));
        o.SetLogMitsichern(false);
        QDir().mkpath(path("sicherung"));

        // The ending of target chooses between archive and plain dump, so a test switches by the
        // file name alone.
        hooks.saveDialog = [this](const QString&, const QString& name, QString& file, bool& zip) {
            proposed = name;
            file = target;
            zip = target.endsWith(QStringLiteral(".zip"));
            return true;
        };
        // An empty zipPw answers with mrIgnore, which stands for an archive without a password;
        // otherwise the password is handed over with mrOk.
        hooks.zipPassword = [this](QString& pw) {
            pw = zipPw;
            return zipPw.isEmpty() ? TBackupDatenModul::mrIgnore : TBackupDatenModul::mrOk;
        };
        hooks.openDialog = [this](const QString&, QString& file) {
            file = target;
            return true;
        };
        hooks.zusatzWarnung = [](const QString&, const QString&) { return true; };
        hooks.authorizedSubUser = [](QString& u, QString& p) {
            u = server().rootUser;
            p = server().rootPassword;
            return true;
        };
        // Counts the questions, since the module asks again after a wrong password.
        hooks.unzipPassword = [this](QString& pw) {
            ++unzipAsked;
            pw = unzipPw;
            return TBackupDatenModul::mrOk;
        };
        // Answers with Cancel, so a restore that has to ask first ends there. The texts land in
        // the same list as warnings and errors, in the order they come.
        hooks.warningOkCancel = [this](const QString& t) {
            messages << t;
            return false;
        };
        hooks.warning = [this](const QString& t) { messages << t; };
        hooks.error = [this](const QString& t) { messages << t; };
    }
    void TearDown() override
    {
        // the restore ended the scratch object's own connection
        if (scratch)
            root(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
        scratch.reset();
        GlobalDMTest::TearDown();
    }
    // On a connection of its own, so that no kept connection uses the database.
    void exec(const QString& sql)
    {
        {
            // The inner block ends the query and the connection handle before removeDatabase,
            // which must not find them in use.
            QSqlDatabase c = server().connectRoot(QStringLiteral("backupdaten_exec"), db);
            QSqlQuery q(c);
            EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("backupdaten_exec"));
    }
    QString value(const QString& sql)
    {
        // Takes the statement without its SELECT and puts the scratch name in for $db, so the
        // checks can name the schema although it differs from run to run.
        return rootColumn(QStringLiteral("SELECT %1").arg(QString(sql).replace(QStringLiteral("$db"), db))).value(0);
    }
    QString checksum(const QString& table)
    {
        // The server sums up the content of the table in one number, in the second column of the
        // result. Equal numbers before and after a restore stand for equal rows.
        QSqlQuery q(rootDb());
        q.exec(QStringLiteral("CHECKSUM TABLE `%1`.`%2`").arg(db, table));
        return q.next() ? q.value(1).toString() : QString();
    }
    // Reads as "3/7" at the start, "4/0" after aendern() and "-1/-1" while a restore is marked as
    // running.
    QString version() { return value("CONCAT(DBVersionMajor, '/', DBVersionMinor) FROM `$db`.info WHERE id = 1"); }
    bool backup()
    {
        // A new module for each call, so nothing but the files and the database carries over from
        // backup to restore.
        TBackupDatenModul m(hooks);
        return m.ExecuteBackup(bdmAuto);
    }
    bool restore(bool benutzerAusSicherung = false)
    {
        // With false the users present before the restore are kept, with true those of the dump
        // replace them.
        TBackupDatenModul m(hooks);
        return m.ExecuteRestore(bdmAuto, benutzerAusSicherung);
    }
    // The data change after the backup: pupils, a new user, a version.
    void aendern()
    {
        // Each change has its own check later: the pupils must come back, the user neu stays or
        // goes depending on the flag, the version returns to 3/7 after a good restore, and the row
        // in laufbahndaten survives because that table is not in the dump.
        exec(QStringLiteral("DELETE FROM schueler WHERE ID = 1"));
        exec(QStringLiteral("UPDATE schueler SET Nachname = 'anders'"));
        exec(QStringLiteral("INSERT INTO benutzer VALUES (3, 'neu', 'x3')"));
        exec(QStringLiteral("UPDATE info SET DBVersionMajor = 4, DBVersionMinor = 0"));
        exec(QStringLiteral("INSERT INTO laufbahndaten VALUES (42)"));
    }

    std::unique_ptr<ScratchDatabase> scratch;
    QString db;
    TBackupDatenModul::Hooks hooks;
    QString target;
    QString proposed;
    QString zipPw;
    QString unzipPw;
    int unzipAsked = 0;
    QStringList messages;
};

TEST_F(BackupDaten, PasswordZipRoundTripKeepsCurrentUsers)
{
    target = path("sicherung/kolvis.zip");
    zipPw = QStringLiteral("geheim42");
    const QString schueler = checksum(QStringLiteral("schueler"));
    ASSERT_TRUE(backup()) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(proposed.startsWith(db + u'_'));
    // The dump inside is named after the archive, kolvis.zip giving kolvis.sql.
    EXPECT_EQ(ZipArchive::entryNames(target), QStringList{QStringLiteral("kolvis.sql")});
    EXPECT_TRUE(ZipArchive::isEncrypted(target));
    const QByteArray comment = ZipArchive::comment(target);
    EXPECT_TRUE(comment.startsWith("KolViS-Datensicherung: kolvis.sql\r\n")) << comment.toStdString();
    EXPECT_TRUE(comment.contains("\r\nSchulnummer=12345"));
    EXPECT_FALSE(QFileInfo::exists(path("sicherung/kolvis.sql"))); // the dump is wiped
    EXPECT_FALSE(value("LetztesBackup FROM `$db`.info").isEmpty());

    aendern();
    // Set after the backup, so the restore succeeds through its own question for the password,
    // which comes exactly once.
    unzipPw = zipPw;
    EXPECT_TRUE(restore()) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(unzipAsked, 1);
    EXPECT_EQ(checksum(QStringLiteral("schueler")), schueler);
    EXPECT_EQ(value("Nachname FROM `$db`.schueler WHERE ID = 2"), QStringLiteral("Straße 😀"));
    EXPECT_EQ(version(), QStringLiteral("3/7"));
    // users as they were just before the restore, with their keys
    EXPECT_EQ(value("GROUP_CONCAT(Name ORDER BY ID) FROM `$db`.benutzer"), QStringLiteral("admin,sekretariat,neu"));
    // STATISTICS has one row for each column of an index. The key of konfig covers Eigenschaft and
    // Mitarbeiter, hence 2; a table rebuilt from its rows alone would have lost the key and give
    // 0.
    EXPECT_EQ(value("COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = '$db' AND "
                    "TABLE_NAME = 'konfig' AND INDEX_NAME = 'PRIMARY'"),
              QStringLiteral("2"));
    // No helper copy of a table may be left behind after the restore.
    EXPECT_EQ(value("COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '$db' AND TABLE_NAME LIKE "
                    "'%kopie'"),
              QStringLiteral("0"));
    // tables left out of the dump stay as they are
    EXPECT_EQ(value("COUNT(*) FROM `$db`.laufbahndaten"), QStringLiteral("1"));
}

TEST_F(BackupDaten, UsersFromTheDumpWhenAsked)
{
    target = path("sicherung/kolvis.sql");
    ASSERT_TRUE(backup());
    aendern();
    // The user neu was added after the backup and therefore disappears.
    EXPECT_TRUE(restore(true));
    EXPECT_EQ(value("GROUP_CONCAT(Name ORDER BY ID) FROM `$db`.benutzer"), QStringLiteral("admin,sekretariat"));
}

TEST_F(BackupDaten, WrongPasswordChangesNothingAndSetsVersionBack)
{
    target = path("sicherung/kolvis.zip");
    zipPw = QStringLiteral("richtig1");
    ASSERT_TRUE(backup());
    aendern();
    // Taken after the changes, unlike in the round trip: a refused restore has to leave the
    // present data alone, not bring the old data back.
    const QString schueler = checksum(QStringLiteral("schueler"));
    unzipPw = QStringLiteral("falsch12");
    EXPECT_FALSE(restore());
    // Three wrong answers end the restore, and they lead to a single message, not one for each
    // attempt.
    EXPECT_EQ(unzipAsked, 3);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Bei der Datenwiederherstellung sind Fehler aufgetreten.\r\n"
                                                      "Es wurde ein falsches Passwort eingegeben.\r\n")))
        << messages[0].toStdString();
    EXPECT_EQ(checksum(QStringLiteral("schueler")), schueler);
    // 4/0 is the version from just before the restore; the 3/7 of the backup would mean that part
    // of the dump had been applied.
    EXPECT_EQ(version(), QStringLiteral("4/0"));
    EXPECT_EQ(value("GROUP_CONCAT(Name ORDER BY ID) FROM `$db`.benutzer"), QStringLiteral("admin,sekretariat,neu"));
}

TEST_F(BackupDaten, FailingDumpSetsVersionMarksBack)
{
    target = path("sicherung/kaputt.sql");
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first statement succeeds and empties the users, the second fails. The restore thus
    // breaks off with damage already done, which it has to repair from the users it kept.
    f.write("DELETE FROM benutzer;\nTHIS IS NO SQL;\n");
    f.close();
    EXPECT_FALSE(restore());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Bei der Datenwiederherstellung sind Fehler aufgetreten.")));
    EXPECT_EQ(version(), QStringLiteral("3/7"));
    // the users that the broken dump deleted are back
    EXPECT_EQ(value("GROUP_CONCAT(Name ORDER BY ID) FROM `$db`.benutzer"), QStringLiteral("admin,sekretariat"));
}

TEST_F(BackupDaten, RestoreMarkedAsRunningAsksFirst)
{
    target = path("sicherung/kolvis.sql");
    ASSERT_TRUE(backup());
    // -1/-1 is the mark of a running restore.
    exec(QStringLiteral("UPDATE info SET DBVersionMajor = -1, DBVersionMinor = -1"));
    EXPECT_FALSE(restore());
    EXPECT_EQ(messages,
              (QStringList{QStringLiteral("Es ist bereits eine Datenwiederherstellung aktiv. \r\nFahren Sie nur fort, "
                                          "wenn Sie sicher sind, dass die aktive Wiederherstellung fehlgeschlagen ist."),
                           QStringLiteral("Die Wiederherstellung wurde abgebrochen.")}));
    // The cancelled call must not clear a mark it did not set, as the other restore might still be
    // at work.
    EXPECT_EQ(version(), QStringLiteral("-1/-1"));
}

TEST_F(BackupDaten, PlainDumpTablesAndLog)
{
    struct Case {
        bool logMitsichern;
        bool hasLog;
    };
    // The case with the log comes last on purpose of the part below: it leaves the option on, so
    // the next backup contains the log.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.logMitsichern);
        GetOptions().SetLogMitsichern(c.logMitsichern);
        target = path("sicherung/plain.sql");
        zipPw.clear();
        ASSERT_TRUE(backup());
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray dump = f.readAll();
        EXPECT_TRUE(dump.contains("CREATE TABLE `schueler`"));
        EXPECT_EQ(dump.contains("CREATE TABLE `log`"), c.hasLog);
        EXPECT_FALSE(dump.contains("CREATE TABLE `laufbahndaten`"));
        EXPECT_FALSE(dump.contains("CREATE TABLE `unterrichtsgruppen`"));
        // A plain dump must not leave an archive of the same name beside it.
        EXPECT_FALSE(QFileInfo::exists(path("sicherung/plain.zip")));
    }
    // with the log saved, a restore removes the rows dated from the dump's moment on
    exec(QStringLiteral("INSERT INTO log (DateTime, Text) VALUES (NOW() + INTERVAL 1 DAY, 'zukunft')"));
    // The row dated tomorrow is part of this dump and lies after its moment, so the restore first
    // brings it in and then removes it. The row from 2020 stays.
    ASSERT_TRUE(backup());
    EXPECT_TRUE(restore());
    EXPECT_EQ(value("GROUP_CONCAT(Text) FROM `$db`.log"), QStringLiteral("alt"));
}

TEST_F(BackupDaten, LogRowsFromTheDumpMomentOnAreRemoved)
{
    GetOptions().SetLogMitsichern(true);
    // The hour of the closing line may be padded with a blank or with a zero; both have to give
    // the same moment.
    for (const char* ende : {"-- Dump completed on 2026-12-17  0:12:37", "-- Dump completed on 2026-12-17 00:12:37"}) {
        SCOPED_TRACE(ende);
        target = path("sicherung/hand.sql");
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The rows lie one second before, exactly at and well after 00:12:37. The limit itself
        // counts as removed, so just davor is left. The dump sets the version in info by itself
        // because it does not bring that table along.
        f.write("DROP TABLE IF EXISTS log;\n"
                "CREATE TABLE log (ID INT AUTO_INCREMENT PRIMARY KEY, DateTime DATETIME, Text VARCHAR(80));\n"
                "INSERT INTO log (DateTime, Text) VALUES ('2026-12-17 00:12:36', 'davor'),\n"
                "  ('2026-12-17 00:12:37', 'gleich'), ('2027-01-01 00:00:00', 'danach');\n"
                "UPDATE info SET DBVersionMajor = 3, DBVersionMinor = 7;\n");
        f.write(ende);
        // The closing line must be found although empty lines follow it.
        f.write("\n\n");
        f.close();
        EXPECT_TRUE(restore()) << messages.join(u'\n').toStdString();
        EXPECT_EQ(value("GROUP_CONCAT(Text) FROM `$db`.log"), QStringLiteral("davor"));
    }
}

TEST_F(BackupDaten, ZipWithoutPasswordIsNotEncrypted)
{
    target = path("sicherung/offen.zip");
    zipPw.clear(); // "Kein Passwort"
    ASSERT_TRUE(backup());
    EXPECT_FALSE(ZipArchive::isEncrypted(target));
    // The empty password opens an archive that has no encryption.
    EXPECT_TRUE(ZipArchive::testPassword(target, QString()));
    EXPECT_TRUE(ZipArchive::comment(target).startsWith("KolViS-Datensicherung: offen.sql"));
}

TEST_F(BackupDaten, NoPasswordInAnyClientArgument)
{
    // wrappers record the arguments the real clients get
    const QString log = path("args.txt");
    // Builds a script that appends its arguments to the log, one per line, and then becomes the
    // real client with the same arguments. The first program found from the list is taken, so the
    // MariaDB name goes before the MySQL one.
    const auto wrap = [&](const char* name, const QStringList& real) {
        QString program;
        for (const QString& r : real)
            if (program.isEmpty())
                program = QStandardPaths::findExecutable(r);
        const QString w = path(QString::fromUtf8(name));
        QFile f(w);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\nexec '%2' \"$@\"\n").arg(log, program).toUtf8());
        f.close();
        // Without the execute right the module could not start the script.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return w;
    };
    hooks.saveDialog = [&](const QString&, const QString&, QString& file, bool& zip) {
        file = path("sicherung/args.sql");
        zip = false;
        return true;
    };
    target = path("sicherung/args.sql");
    {
        TBackupDatenModul m(hooks);
        // The dump program comes first, the client that reads the dump back second; both have to
        // be set before the first run.
        m.setClientPrograms(wrap("dump.sh", {QStringLiteral("mariadb-dump"), QStringLiteral("mysqldump")}),
                            wrap("client.sh", {QStringLiteral("mariadb"), QStringLiteral("mysql")}));
        ASSERT_TRUE(m.ExecuteBackup(bdmExe));
        ASSERT_TRUE(m.ExecuteRestore(bdmAuto, false)) << messages.join(u'\n').toStdString();
    }
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString args = QString::fromUtf8(f.readAll());
    // --skip-opt comes from the dump program and --batch from the client, so these two lines prove
    // that both scripts ran. Without them the checks for a missing password would also pass on an
    // empty log.
    EXPECT_TRUE(args.contains(QStringLiteral("--skip-opt")));
    EXPECT_TRUE(args.contains(QStringLiteral("--batch")));
    EXPECT_FALSE(args.contains(server().rootPassword));
    EXPECT_FALSE(args.contains(QStringLiteral("--password")));
    for (const QString& a : args.split(u'\n')) {
        if (a.startsWith(QStringLiteral("--defaults-file="))) {
            // 16 is the length of "--defaults-file=", so the rest of the argument is the path. The
            // file has to exist while the client runs and be deleted once it has ended.
            EXPECT_FALSE(QFileInfo::exists(a.mid(16))); // the option file is gone
        }
    }
}

} // namespace

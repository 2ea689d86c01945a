/*
 * Saves year groups to zip archives and restores them on a real test server, and tests which SQL
 * statements a dump may contain. A fixture creates year group 1612, the archive database, a
 * planning state and two plan files, and replaces the dialogs by hooks that take their answers
 * from members and record what they were asked. A typical test sets the choice and password,
 * saves, changes the data, points oeffnen at an archive, restores and compares table fingerprints
 * from before and after. The recording lists grow across save and restore, so a test that looks at
 * one step has to clear them first.
 */
#include "data/datensicherungdm.h"
#include "data/dumpcheck.h"
#include "platform/db/dberror.h"
#include "platform/util/fehlersammler.h"
#include "testnames.h"
#include "testsupport/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

// Row count and checksum of every table of a database.
QMap<QString, QString> fingerprint(tMySQLDBToolsBase& tools, const QString& db)
{
    // Keyed by table name without the database, so fingerprints of two different databases can be
    // compared directly. A table with 2 rows and checksum 77 gives the value "2/77". A database
    // without tables gives an empty map, the same as one that does not exist.
    QMap<QString, QString> result;
    QSqlQuery tables(tools.connection());
    tables.prepare(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?"));
    tables.addBindValue(db);
    // EXPECT instead of ASSERT, because ASSERT returns without a value and would not compile in a
    // function that returns a map.
    EXPECT_TRUE(tables.exec());
    while (tables.next()) {
        const QString t = QStringLiteral("`%1`.`%2`").arg(db, tables.value(0).toString());
        QSqlQuery q(tools.connection());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + t) && q.next());
        // The count must be read before the next exec, which replaces the result held by q.
        // CHECKSUM TABLE answers with the table name in column 0 and the checksum in column 1.
        const QString count = q.value(0).toString();
        EXPECT_TRUE(q.exec(QStringLiteral("CHECKSUM TABLE ") + t) && q.next());
        result.insert(tables.value(0).toString(), count + QLatin1Char('/') + q.value(1).toString());
    }
    return result;
}

// A failed ASSERT leaves only this helper: the test is marked as failed, but its body runs on with
// the next statement.
void exec(tMySQLDBToolsBase& tools, const QString& sql)
{
    QSqlQuery q(tools.connection());
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
}

// Returns -1 for a failed query or an empty result, which no COUNT(*) can yield. An SQL NULL would
// come out as 0.
int scalar(tMySQLDBToolsBase& tools, const QString& sql)
{
    QSqlQuery q(tools.connection());
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

// Progress display for the tests. busy is a balance, +1 for each switch-on and -1 for each
// switch-off, so 0 after an operation means that the two were paired, also when the operation was
// broken off.
class CountingProgress : public TFortschritt {
public:
    void setInfo(const QString& text) override { infos.append(text); }
    void beschaeftigt(bool an) override { busy += an ? 1 : -1; }
    QStringList infos;
    int busy = 0;
};

// Members from auswahl to antwort are the answers of the simulated user, those from modi to
// progress are the record of what happened. The hooks capture this and read the answers when they
// are called, so a test may change them up to the moment of save() or restore().
class Datensicherung : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORVIK_REQUIRE_TEST_SERVER(TestServer::fromEnvironment());
        ASSERT_TRUE(files.isValid());
        ASSERT_TRUE(temp.isValid());
        ASSERT_TRUE(f.tools->createNewJahrgang(1612));
        db = f.names.jahrgangDBName(1612);
        // The umlauts and the ß travel through dump, archive and import, so a wrong character set
        // on that way would change the checksum of schueler.
        exec(*f.tools, QStringLiteral("INSERT INTO `%1`.schueler (SchuelerNr, Nachname, Vorname) VALUES "
                                      "('16001', 'Kühne', 'Jörg'), ('16002', 'Straße', 'Zoë')").arg(db));
        ASSERT_TRUE(f.tools->createSevranoAblageDB());
        exec(*f.tools, QStringLiteral("INSERT INTO `%1`.schueler (SchuelerNr, Nachname) VALUES ('9001', 'Ablage')")
                           .arg(f.names.ablageDBName()));
        ASSERT_TRUE(f.tools->createDatabase(db + QStringLiteral("_kw_stand1"), tMySQLDBToolsSevrano::GetSevranoCreateStatement()));
        // This row makes the planning state recognisable by its count: a test adds a second one
        // after saving and can then tell the restored state (1) from the untouched one (2).
        exec(*f.tools, QStringLiteral("INSERT INTO `%1_kw_stand1`.schueler (SchuelerNr, Nachname) VALUES ('1', 'Plan')").arg(db));
        // Its name lacks the second underscore of the prefix "_kw_", so it is no planning state
        // and must not turn up in an archive.
        ASSERT_TRUE(f.tools->createDatabase(db + QStringLiteral("_kwx"), QString()));
        namen = namenFuer(1612);
        // Only the first and last of the four plan files exist. The two absent ones must be left
        // out of the archive without an error.
        writeFile(namen.pruefungsplaene[0], "P4 Plan 1612");
        writeFile(namen.pruefungsplaene[3], "Zusatz allgemein");

        hooks.auswahl = [this](TBackupTypeSet& s) { s = auswahl; return true; };
        // An empty passwort member stands for the answer "no password", anything else for a
        // confirmed entry. Each call adds its mode to modi, which lets a test count how often the
        // user was asked.
        hooks.passwort = [this](TZipModus m, const QString& caption, QString& pw) {
            modi.append(m);
            EXPECT_EQ(caption, QStringLiteral("Datensicherung"));
            pw = passwort;
            return passwort.isEmpty() ? TPasswortErgebnis::Ohne : TPasswortErgebnis::Ok;
        };
        // The number 9999 marks the archive database, any other is a year group. The suggestion is
        // recorded as for example "1612:AbiBackup_...", but the file gets a fixed name, since the
        // suggested one contains the current date.
        hooks.speichern = [this](int akt, const QString& vorschlag, QString& datei) {
            vorschlaege.append(QStringLiteral("%1:%2").arg(akt).arg(vorschlag));
            datei = files.filePath(akt == 9999 ? QStringLiteral("ablage.sv9m") : QStringLiteral("jahrgang.sv9m"));
            return true;
        };
        hooks.oeffnen = [this](int, QString& datei) { datei = oeffnen; return true; };
        // bestaetigen agrees at all times, while frage follows the antwort member. Both write to
        // fragen, so its order is the order in which the user saw the questions.
        hooks.bestaetigen = [this](const QString& t) { fragen.append(t); return true; };
        hooks.frage = [this](const QString& t) { fragen.append(t); return antwort; };
        // Errors and warnings share one list, so a test for a single message also notices a second
        // one of the other kind.
        hooks.fehler = [this](const QString& t) { meldungen.append(t); };
        hooks.warnung = [this](const QString& t) { meldungen.append(t); };
        hooks.beep = [this] { ++beeps; };
        hooks.information = [this](const QString& t) { informationen.append(t); };
        hooks.fortschritt = &progress;
        // Work files get a folder of their own, apart from the archives in files, so that a test
        // can demand that it is empty after an operation.
        hooks.tempDir = temp.path();
    }

    // Builds the names that belong to a year group. Restoring into another one needs its own set,
    // because the databases, the planning prefix and the plan files all carry the year group's
    // database name.
    TDatensicherungDM::Namen namenFuer(int jahrgang) const
    {
        TDatensicherungDM::Namen n;
        n.schulNummer = QStringLiteral("123456");
        n.jahrgangDB = f.names.jahrgangDBName(jahrgang);
        n.ablageDB = f.names.ablageDBName();
        n.kursWahlenPrefix = n.jahrgangDB + QStringLiteral("_kw_");
        const QString plans = files.filePath(QStringLiteral("plaene/"));
        // The order matters, as the tests address the files by index: 0 and 1 are the two "Jahrg"
        // plans, 2 and 3 the two "Allg" plans.
        n.pruefungsplaene = {plans + "P4PlanJahrg_" + n.jahrgangDB, plans + "ZusatzplanJahrg_" + n.jahrgangDB,
                             plans + "P4PlanAllg_" + n.jahrgangDB, plans + "ZusatzplanAllg_" + n.jahrgangDB};
        return n;
    }
    static void writeFile(const QString& path, const QByteArray& data)
    {
        ASSERT_TRUE(orvik::testing::writeFile(path, data));
    }
    static QByteArray readFile(const QString& path) { return orvik::testing::readFile(path, "<missing>"); }
    // An archive of year group 1612 that holds only the dump.
    QString archiveWithDump(const QString& name, const QByteArray& sql)
    {
        // The folder is deleted when this function returns, so the archive has to be complete by
        // then. Everything that is to go into it must lie in this folder before CreateArchive
        // runs.
        QTemporaryDir src;
        writeFile(src.filePath(db + ".sql"), sql);
        TArchiveInfo ai;
        ai.Jahrgang = 1612;
        ai.Zeitpunkt = QDateTime::currentDateTime();
        // The archive's comment names the entry that holds the year group's dump, so this must be
        // the same name under which the SQL was written above.
        ai.FileName = db + ".sql";
        TZipMasterHandler().CreateArchive(files.filePath(name), {}, ai, src.path());
        return files.filePath(name);
    }
    // A new object for each call, so that changes a test made to namen or hooks since the last one
    // take effect.
    void save()
    {
        TDatensicherungDM dm(namen, hooks);
        dm.Save(*f.tools, 1612);
    }
    // Year group 0 stands for "none open". Exceptions are not caught here but reach the test,
    // which checks their type.
    void restore(int jahrgang = 1612)
    {
        TDatensicherungDM dm(namen, hooks);
        dm.Restore(*f.tools, jahrgang);
    }
    // One row goes and one comes, so the row count of schueler stays the same and only its
    // checksum shows the change. The added table checks that a restore also removes tables the
    // archive does not know.
    void damage()
    {
        exec(*f.tools, QStringLiteral("DELETE FROM `%1`.schueler WHERE SchuelerNr = '16001'").arg(db));
        exec(*f.tools, QStringLiteral("INSERT INTO `%1`.schueler (SchuelerNr, Nachname) VALUES ('16099', 'Neu')").arg(db));
        exec(*f.tools, QStringLiteral("CREATE TABLE `%1`.extra (x INT)").arg(db));
    }
    // Finds the work databases of a restore by their endings: for a year group database these are
    // its name plus "_rst" or "_alt". After a restore, finished or failed, the list has to be
    // empty.
    QStringList leftoverDatabases()
    {
        QStringList all;
        f.tools->getAllDBNames(all);
        // only this test's databases: other tests run on the same server at once
        return all.filter(QRegularExpression(QStringLiteral("^%1.*_(rst|alt)$")
                                                 .arg(QRegularExpression::escape(f.names.stem()))));
    }

    ToolsFixture f;
    QTemporaryDir files;
    QTemporaryDir temp;
    QString db;
    TDatensicherungDM::Namen namen;
    TDatensicherungDM::Hooks hooks;
    TBackupTypeSet auswahl{bupJahrgang, bupAblage, bupPlanungsstand, bupP5Plan};
    QString passwort;
    QString oeffnen;
    bool antwort = true;
    QList<TZipModus> modi;
    QStringList vorschlaege, fragen, meldungen, informationen;
    int beeps = 0;
    CountingProgress progress;
};

} // namespace

TEST(DatensicherungRules, ChoiceAndNames)
{
    // Plans and planning states belong to a year group, so choosing one of them adds bupJahrgang.
    // The archive database stands alone and adds nothing.
    EXPECT_EQ(TDatensicherungDM::AuswahlRegel({bupP5Plan}), (TBackupTypeSet{bupJahrgang, bupP5Plan}));
    EXPECT_EQ(TDatensicherungDM::AuswahlRegel({bupPlanungsstand, bupAblage}),
              (TBackupTypeSet{bupJahrgang, bupAblage, bupPlanungsstand}));
    EXPECT_EQ(TDatensicherungDM::AuswahlRegel({bupAblage}), (TBackupTypeSet{bupAblage}));
    // The year group is padded to four digits, 42 becoming JG0042, and the date is written as
    // year, month, day, so 6 December 2026 becomes 20261206.
    EXPECT_EQ(TDatensicherungDM::JahrgangVorschlag("123456", 42, QDate(2026, 12, 6)),
              QStringLiteral("AbiBackup_Schulnummer123456_JG0042_20261206"));
    EXPECT_EQ(TDatensicherungDM::AblageVorschlag("123456", QDate(2026, 12, 6)),
              QStringLiteral("AbiBackupAblage_Schulnummer123456_20261206"));
    // Only the end of the name decides, whatever its case. "a.sv9m.bak" therefore counts as the
    // old format although it contains the new extension.
    for (const char* name : {"a.sv9m", "a.SV9M", "x/a.Sv9M"})
        EXPECT_FALSE(TDatensicherungDM::IstAltesFormat(name)) << name;
    for (const char* name : {"a.sv9", "a.zip", "a.sv9m.bak"})
        EXPECT_TRUE(TDatensicherungDM::IstAltesFormat(name)) << name;
}

TEST(DatensicherungDump, OnlyTableStatementsOfTheTargetPass)
{
    // The values contain semicolons, a backtick, an escaped backslash, a doubled quote and the
    // words DROP DATABASE and USE, all inside quoted texts. The check must follow the quoting as
    // the server does; a plain search for words or a split at semicolons would refuse this valid
    // dump.
    const QString dump = QStringLiteral(
        "/*M!999999\\- enable the sandbox mode */ \n"
        "-- MariaDB dump 10.19\n--\n"
        "/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */;\n"
        "/*!40101 SET NAMES utf8mb4 */;\n/*!40103 SET TIME_ZONE='+00:00' */;\n"
        "/*!40014 SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0 */;\n"
        "DROP TABLE IF EXISTS `t`;\n"
        "CREATE TABLE `t` (\n  `a` int(11) NOT NULL,\n  `d` datetime DEFAULT current_timestamp(),\n"
        "  PRIMARY KEY (`a`)\n) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;\n"
        "LOCK TABLES `t` WRITE;\n/*!40000 ALTER TABLE `t` DISABLE KEYS */;\n"
        "INSERT INTO `t` VALUES\n(1,'x\\ny;\\\\DROP DATABASE x; `',0x00FF,-1.5e-05,_binary 'a'),\n(2,NULL,NULL,0,'');\n"
        "INSERT INTO schueler(SchuelerNr, Nachname) VALUES ('1', 'O''Neil; USE x');\n"
        "/*!40000 ALTER TABLE `t` ENABLE KEYS */;\nUNLOCK TABLES;\n-- Dump completed\n");
    // An empty result means that no statement was refused.
    EXPECT_EQ(TDatensicherungDM::UnzulaessigeAnweisung(dump), QString());

    // Each entry must be refused. The modes matter because they move the end of a text: normally
    // '\');DROP DATABASE x;-- ' is one text, as the backslash escapes the quote, but under
    // NO_BACKSLASH_ESCAPES the text ends after the backslash and DROP becomes a statement. In
    // big5, sjis and gbk the second byte of a character can be a backslash, with a similar effect.
    // Texts and comments left open are refused too, and so is a mode taken from a variable that
    // was not set from the server's own mode.
    for (const char* bad : {"USE other;", "DROP DATABASE x;", "INSERT INTO `o`.`t` VALUES (1);",
                            "GRANT ALL ON *.* TO x;", "SELECT * INTO OUTFILE '/tmp/x' FROM t;",
                            "/*!50000 DROP DATABASE x */;", "INSERT INTO t VALUES ((SELECT 1));",
                            "INSERT INTO t VALUES (LOAD_FILE('/etc/passwd'));", "INSERT INTO t VALUES (sleep(5));",
                            "CREATE TABLE t (a INT) ENGINE=CONNECT;", "CREATE TABLE t (a int) DATA DIRECTORY='/tmp';",
                            "CREATE TABLE t AS SELECT * FROM x;", "\\! rm -rf /\n", "SET PASSWORD = 'x';",
                            "SET GLOBAL general_log = 1;", "CREATE USER x;", "ALTER TABLE t ADD c INT;",
                            "INSERT INTO t VALUES ('offen);", "DELIMITER ;;", "DROP TABLE x; CALL p();",
                            "LOCK TABLES t WRITE; DROP TABLE `a`.`b`;",
                            // read differently by the server than by a naive reader
                            "SET SQL_MODE='NO_BACKSLASH_ESCAPES';\nINSERT INTO t VALUES ('\\');DROP DATABASE x;-- ');",
                            "SET sql_mode := 'ANSI_QUOTES';", "SET SESSION sql_mode='ANSI';",
                            "SET @m='NO_BACKSLASH_ESCAPES'; SET SQL_MODE=@m;", "SET SQL_MODE=@never_set;",
                            "SET sql_mode='' 'ANSI_QUOTES';", "SET STATEMENT sql_mode='' FOR DROP DATABASE x;",
                            "INSERT INTO t VALUES (1 --\u00a0,'a'); UPDATE `b`.`benutzer` SET p='x';",
                            "SET NAMES big5;", "SET character_set_client = sjis;", "/*!40101 SET NAMES gbk */;",
                            "INSERT INTO t VALUES (1) --\x01 '\n; DROP DATABASE x; -- '",
                            "/*M!999999 ' */ DROP DATABASE x; -- '", "/*!40101 SET a=1 # */\nDROP DATABASE x; */;",
                            "/*!400 DROP DATABASE x */;", "/*!40101 /* x */ SET a=1 */;", "/*M!100100 SET a=1 */",
                            "SET @a=1;\n/*M!999999\\- enable the sandbox mode */", "INSERT INTO t VALUES (1); \u00e9",
                            "INSERT INTO t VALUES ('a' /* offen", "/*!40101 SET SQL_MODE=''"})
        EXPECT_NE(TDatensicherungDM::UnzulaessigeAnweisung(QString::fromUtf8(bad)), QString()) << bad;

    // The byte 0xC3 opens a two-byte UTF-8 character, but a quote follows. This needs the byte
    // interface, because a conversion to QString would already have replaced the broken character.
    EXPECT_FALSE(DumpCheck::check(QByteArray("INSERT INTO t VALUES ('\xc3');")).ok());
    // The result names the reason for the user and the refused statement, the latter without its
    // closing semicolon.
    const DumpCheck::Result mode = DumpCheck::check(QByteArray("SET SQL_MODE='NO_BACKSLASH_ESCAPES';"));
    EXPECT_EQ(mode.reason, QStringLiteral("SQL-Modus \"NO_BACKSLASH_ESCAPES\", der das Lesen der Texte ändert"));
    EXPECT_EQ(mode.statement, QStringLiteral("SET SQL_MODE='NO_BACKSLASH_ESCAPES'"));
}

TEST(DatensicherungDump, WhatMariadbDumpWritesAroundTablesPasses)
{
    // Counterparts to the refused samples: the mode may be set back from a variable that was
    // filled from @@SQL_MODE before, utf8mb4 is accepted as character set, and comment signs,
    // control characters or a no-break space may stand inside quotes. A "--" at the very end of
    // the input is a comment as well.
    const char* good[] = {
        "/*!40101 SET @saved_cs_client     = @@character_set_client */;\n/*!40101 SET character_set_client = utf8mb4 */;\n"
        "CREATE TABLE `a` (`x` int(11) DEFAULT NULL) ENGINE=InnoDB;\n/*!40101 SET character_set_client = @saved_cs_client */;",
        "/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */;\n/*!40101 SET SQL_MODE=@OLD_SQL_MODE */;",
        "/*!40101 SET @OLD_COLLATION_CONNECTION=@@COLLATION_CONNECTION */;\n/*!40101 SET COLLATION_CONNECTION=@OLD_COLLATION_CONNECTION */;",
        "SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci; SET TIME_ZONE='+00:00'; SET @x = -1;",
        // newer dumps switch the notes off in a comment for MariaDB 10.6.16 and later
        "/*M!100616 SET @OLD_NOTE_VERBOSITY=@@NOTE_VERBOSITY, NOTE_VERBOSITY=0 */;\n"
        "/*M!100616 SET NOTE_VERBOSITY=@OLD_NOTE_VERBOSITY */;",
        "INSERT INTO `t` VALUES (1,'a -- b /* c */ d # e','\t\x01'); -- end",
        "INSERT INTO `t` VALUES ('\xc2\xa0 \xf0\x9d\x84\x9e');--",
    };
    for (const char* g : good)
        EXPECT_TRUE(DumpCheck::check(QByteArray(g)).ok()) << g << " " << DumpCheck::check(QByteArray(g)).reason.toStdString();
}

TEST_F(Datensicherung, RoundTripWithPasswordBringsEveryTableBack)
{
    passwort = QStringLiteral("Geheim-1");
    // Both fingerprints must be taken before the save and the damage, as they are the measure for
    // the restored state.
    const auto before = fingerprint(*f.tools, db);
    const auto stateBefore = fingerprint(*f.tools, db + "_kw_stand1");
    save();
    // One password question serves both archives, the year group's and the archive database's.
    EXPECT_EQ(modi, (QList<TZipModus>{zmZip}));
    EXPECT_EQ(vorschlaege.size(), 2);
    EXPECT_TRUE(vorschlaege[0].startsWith(QStringLiteral("1612:AbiBackup_Schulnummer123456_JG1612_")));
    // the second dialog starts in the folder of the first
    EXPECT_TRUE(vorschlaege[1].startsWith(QStringLiteral("9999:") + files.path() + QStringLiteral("/AbiBackupAblage_Schulnummer123456_")))
        << vorschlaege[1].toStdString();
    EXPECT_EQ(informationen,
              (QStringList{QStringLiteral("Der Jahrgang 1612 wurde in der Datei \"%1\" gesichert.").arg(files.filePath("jahrgang.sv9m")),
                           QStringLiteral("Die Rückgängerdaten (Ablage) wurden in der Datei \"%1\" gesichert.")
                               .arg(files.filePath("ablage.sv9m"))}));

    const QString archive = files.filePath("jahrgang.sv9m");
    // The order of entries within the archive is not part of the rule, so both lists are sorted.
    // Expected are the dump, the one planning state and the two plan files that exist; the "_kwx"
    // database and the two absent plans are missing on purpose.
    QStringList entries = ZipArchive::entryNames(archive);
    entries.sort();
    QStringList expected{db + ".sql", db + "_kw_stand1.sql", "P4PlanJahrg_" + db, "ZusatzplanAllg_" + db};
    expected.sort();
    EXPECT_EQ(entries, expected);
    EXPECT_TRUE(ZipArchive::isEncrypted(archive));
    // The comment is read here without a password although the entries are encrypted, so year
    // group and dump name are known before the user is asked. The time stamp in the middle varies,
    // hence the comparison of start and end only.
    const QByteArray comment = ZipArchive::comment(archive);
    EXPECT_TRUE(comment.startsWith("Jahrgang=1612\r\nZeitpunkt="));
    EXPECT_TRUE(comment.endsWith("\r\nJahrgangsdatei=" + db.toLatin1() + ".sql\r\nPassword=true\r\n"));
    EXPECT_EQ(ZipArchive::entryNames(files.filePath("ablage.sv9m")), QStringList{f.names.ablageDBName() + ".sql"});
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());

    damage();
    // With the planning state gone the restore has to create it anew, and the question whether to
    // replace an existing one must not come. That is why exactly one question is expected further
    // down.
    exec(*f.tools, QStringLiteral("DROP DATABASE `%1_kw_stand1`").arg(db));
    writeFile(namen.pruefungsplaene[0], "geändert");
    // Makes sure the damage shows in the fingerprint; otherwise the later equality would prove
    // nothing.
    ASSERT_NE(fingerprint(*f.tools, db), before);

    oeffnen = archive;
    // Drops what the save recorded. meldungen is kept, so its check at the end covers the save as
    // well as the restore.
    fragen.clear();
    modi.clear();
    informationen.clear();
    restore();
    EXPECT_EQ(informationen,
              QStringList{QStringLiteral("Der Jahrgang 1612 wurde aus der Datei \"%1\" wiederhergestellt.").arg(archive)});
    EXPECT_EQ(modi, (QList<TZipModus>{zmUnzip}));
    EXPECT_EQ(fragen, QStringList{"Mit dieser Operation überschreiben Sie die Daten\n\rdes gesamten aktiven Jahrgangs.\n\rFortfahren?"});
    EXPECT_EQ(fingerprint(*f.tools, db), before);
    EXPECT_EQ(fingerprint(*f.tools, db + "_kw_stand1"), stateBefore);
    EXPECT_EQ(readFile(namen.pruefungsplaene[0]), QByteArray("P4 Plan 1612"));
    EXPECT_EQ(readFile(namen.pruefungsplaene[3]), QByteArray("Zusatz allgemein"));
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join('|').toStdString();
    EXPECT_TRUE(leftoverDatabases().isEmpty());
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

TEST_F(Datensicherung, OnlyPlanningStatesOfThePrefixAreSavedAndExistingOnesAreAsked)
{
    // The rule for the choice adds the year group, so its dump is in the archive next to the
    // planning state.
    auswahl = {bupPlanungsstand};
    save();
    EXPECT_EQ(vorschlaege.size(), 1); // the year group came back, the archive database did not
    QStringList entries = ZipArchive::entryNames(files.filePath("jahrgang.sv9m"));
    entries.sort();
    EXPECT_EQ(entries, (QStringList{db + ".sql", db + "_kw_stand1.sql"}));
    EXPECT_TRUE(ZipArchive::comment(files.filePath("jahrgang.sv9m")).endsWith("Password=false\r\n"));

    // From here the database has two rows and the archive one.
    exec(*f.tools, QStringLiteral("INSERT INTO `%1_kw_stand1`.schueler (SchuelerNr, Nachname) VALUES ('2', 'Plan')").arg(db));
    oeffnen = files.filePath("jahrgang.sv9m");
    antwort = false;
    // While the archive is open its entries sit in one private folder.
    QStringList extracted;
    QFile::Permissions permissions;
    // Replaces the fixture's hook to look into the work folder at the moment of the question, when
    // the entries are already unpacked. The overwrite question does not pass here, as it goes
    // through bestaetigen. The lambda refers to local variables and must not be called after the
    // test body ends.
    hooks.frage = [&](const QString& t) {
        fragen.append(t);
        const QFileInfoList dirs = QDir(temp.path()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (dirs.size() == 1) {
            permissions = dirs[0].permissions();
            extracted = QDir(dirs[0].filePath()).entryList(QDir::Files, QDir::Name);
        }
        return antwort;
    };
    restore();
    EXPECT_EQ(extracted, (QStringList{db + ".sql", db + "_kw_stand1.sql"}));
    // Masks out the owner's rights: no bit for the group or others may remain, since the unpacked
    // dumps hold pupils' data in plain text.
    EXPECT_EQ(permissions & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther
                             | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_EQ(fragen.last(), QStringLiteral("Der Planungsstand \"stand1\" existiert bereits, wollen Sie diesen ersetzen?"));
    // After the refusal the two rows are still there, so the state in the database was kept.
    EXPECT_EQ(scalar(*f.tools, QStringLiteral("SELECT COUNT(*) FROM `%1_kw_stand1`.schueler").arg(db)), 2);

    antwort = true;
    fragen.clear();
    // Restores the planning states alone, with its own overwrite question. The replacing hook
    // still reads antwort, so it now agrees, and the count falls back to the one row of the
    // archive.
    TDatensicherungDM dm(namen, hooks);
    dm.RestorePlanungsdaten(*f.tools, 1612);
    EXPECT_EQ(fragen, (QStringList{"Mit dieser Operation überschreiben Sie die Planungsdaten\n\rFortfahren?",
                                   "Der Planungsstand stand1 existiert bereits, wollen Sie diesen ersetzen?"}));
    EXPECT_EQ(scalar(*f.tools, QStringLiteral("SELECT COUNT(*) FROM `%1_kw_stand1`.schueler").arg(db)), 1);
}

TEST_F(Datensicherung, WrongPasswordStopsAndChangesNothing)
{
    passwort = QStringLiteral("richtig");
    auswahl = {bupJahrgang};
    save();
    damage();
    // The state to be kept is the damaged one, not the saved one: if any part of the archive were
    // restored, the fingerprint would differ.
    const auto damaged = fingerprint(*f.tools, db);
    passwort = QStringLiteral("falsch");
    oeffnen = files.filePath("jahrgang.sv9m");
    // The save has left its success message here, which would hide whether the restore adds one.
    informationen.clear();
    // one message: the warning, no error after it and no success
    EXPECT_NO_THROW(restore());
    EXPECT_EQ(meldungen, QStringList{QString::fromUtf8(TDatensicherungDM::PasswortFalschMessage)});
    EXPECT_TRUE(informationen.isEmpty());
    EXPECT_EQ(meldungen[0], QStringLiteral("Das eingegebene Passwort war nicht korrekt. Die Wiederherstellung wird abgebrochen."));
    EXPECT_EQ(fingerprint(*f.tools, db), damaged);
    // The busy display must be switched off again on the way out after the wrong password too.
    EXPECT_EQ(progress.busy, 0);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

TEST_F(Datensicherung, CorruptOrFailingArchiveLeavesTheYearGroupIntact)
{
    // Makes the current state different from a freshly created year group, so that a partial
    // restore would be noticed. All cases below are measured against it.
    damage();
    const auto current = fingerprint(*f.tools, db);

    // A dump that fails half-way: the first statements would already wipe
    // the tables of a database restored in place.
    QTemporaryDir src;
    // These statements are of permitted kinds, so the dump is run and fails on the server at the
    // third one, because the table fehlt does not exist. By then schueler has already been
    // replaced, which must not reach the real year group.
    writeFile(src.filePath(db + ".sql"), "DROP TABLE IF EXISTS schueler;\nCREATE TABLE schueler (x INT);\nINSERT INTO fehlt VALUES (1);\n");
    TArchiveInfo ai;
    ai.Jahrgang = 1612;
    ai.Zeitpunkt = QDateTime::currentDateTime();
    ai.FileName = db + ".sql";
    TZipMasterHandler().CreateArchive(files.filePath("failing.sv9m"), {}, ai, src.path());
    oeffnen = files.filePath("failing.sv9m");
    EXPECT_THROW(restore(), EDBError);
    EXPECT_EQ(fingerprint(*f.tools, db), current);

    // A dump that reaches beyond its database is not run at all.
    ASSERT_TRUE(f.tools->createDatabase(f.names.stem() + "_fremd", QString()));
    writeFile(src.filePath(db + ".sql"), QStringLiteral("DROP DATABASE `%1_fremd`;\n").arg(f.names.stem()).toUtf8());
    TZipMasterHandler().CreateArchive(files.filePath("fremd.sv9m"), {}, ai, src.path());
    oeffnen = files.filePath("fremd.sv9m");
    // EFileError shows that the statement check refused the dump before the import; a failure on
    // the server appears as EDBError, as in the case above.
    EXPECT_THROW(restore(), EFileError);
    EXPECT_TRUE(f.tools->existDatabase(f.names.stem() + "_fremd"));
    EXPECT_EQ(fingerprint(*f.tools, db), current);

    // Damaged compressed data behind a valid comment.
    writeFile(src.filePath(db + ".sql"), QByteArray("INSERT INTO schueler VALUES ();\n").repeated(400));
    TZipMasterHandler().CreateArchive(files.filePath("corrupt.sv9m"), {}, ai, src.path());
    QByteArray bytes = readFile(files.filePath("corrupt.sv9m"));
    // XOR with a non-zero value is sure to change the byte. A local zip header has 30 fixed bytes
    // followed by name and extra field, so offset 80 lies in the compressed data as long as these
    // two take at most 50 bytes. A much longer database name would move the damage into the
    // header.
    bytes[80] = static_cast<char>(bytes[80] ^ 0x5a);
    writeFile(files.filePath("corrupt.sv9m"), bytes);
    oeffnen = files.filePath("corrupt.sv9m");
    EXPECT_THROW(restore(), EFileError);
    EXPECT_EQ(fingerprint(*f.tools, db), current);

    // An archive of the earlier table format cannot be taken over.
    QFile::copy(files.filePath("failing.sv9m"), files.filePath("alt.sv9"));
    oeffnen = files.filePath("alt.sv9");
    EXPECT_THROW(restore(), EDBError);
    EXPECT_EQ(fingerprint(*f.tools, db), current);
    // One check for all the failures above: none of them may leave a work database behind.
    EXPECT_TRUE(leftoverDatabases().isEmpty());
}

TEST_F(Datensicherung, UpperCaseExtensionAndOtherYearGroup)
{
    auswahl = {bupJahrgang, bupP5Plan};
    save();
    const auto saved = fingerprint(*f.tools, db);
    // The extension in capitals must still be recognised as the current format.
    QFile::rename(files.filePath("jahrgang.sv9m"), files.filePath("JAHRGANG.SV9M"));

    ASSERT_TRUE(f.tools->createNewJahrgang(1613));
    // From here the names are those of the target. The plan files from the archive carry 1612 in
    // their names and have to arrive under those of 1613.
    namen = namenFuer(1613);
    oeffnen = files.filePath("JAHRGANG.SV9M");
    restore(1613);
    // The overwrite question and the one about the other year group. The list was not cleared, so
    // this also shows that saving asked nothing.
    EXPECT_EQ(fragen.size(), 2);
    EXPECT_EQ(fragen[1], QStringLiteral("Das Archiv, aus dem Sie wiederherstellen wollen, stammt aus einem anderen "
                                        "Jahrgang.\n\rWollen Sie wirklich fortfahren?"));
    // Comparable despite the different databases, because the fingerprint's keys are bare table
    // names.
    EXPECT_EQ(fingerprint(*f.tools, f.names.jahrgangDBName(1613)), saved);
    EXPECT_EQ(readFile(namen.pruefungsplaene[0]), QByteArray("P4 Plan 1612"));
    EXPECT_EQ(readFile(namen.pruefungsplaene[3]), QByteArray("Zusatz allgemein"));
}

// With no year group open a year-group archive goes into the year group the
// user names (proposed: the archive's), never into year group 0.
TEST_F(Datensicherung, WithoutAnOpenYearGroupTheTargetIsAsked)
{
    auswahl = {bupJahrgang, bupP5Plan};
    save();
    const auto saved = fingerprint(*f.tools, db);
    oeffnen = files.filePath("jahrgang.sv9m");
    namen = namenFuer(0);

    // no hook, or a cancelled question: nothing is restored
    restore(0);
    hooks.zielJahrgang = [](int, int&, TDatensicherungDM::Namen&) { return false; };
    restore(0);
    // Not even the overwrite question may come before a target is known.
    EXPECT_TRUE(fragen.isEmpty());

    QList<int> vorgeschlagen;
    // Receives the archive's year group as a proposal and hands back both the target and its
    // names, which have to match each other. Year group 1614 does not exist yet, so the restore
    // must also create its database.
    hooks.zielJahrgang = [&](int archiv, int& ziel, TDatensicherungDM::Namen& n) {
        vorgeschlagen.append(archiv);
        ziel = 1614;
        n = namenFuer(1614);
        return true;
    };
    restore(0);
    EXPECT_EQ(vorgeschlagen, QList<int>{1612});
    EXPECT_EQ(fragen.size(), 2) << "overwrite, and the archive's other year group";
    EXPECT_EQ(fingerprint(*f.tools, f.names.jahrgangDBName(1614)), saved);
    EXPECT_FALSE(f.tools->existDatabase(f.names.jahrgangDBName(0)));
    EXPECT_TRUE(leftoverDatabases().isEmpty()) << leftoverDatabases().join(u' ').toStdString();
}

TEST_F(Datensicherung, ArchiveDatabaseTakesOnlyArchiveBackups)
{
    auswahl = {bupJahrgang, bupAblage};
    save();
    const auto ablage = fingerprint(*f.tools, f.names.ablageDBName());
    // Empties the table so that the equality at the end can only come from a real restore.
    exec(*f.tools, QStringLiteral("DELETE FROM `%1`.schueler").arg(f.names.ablageDBName()));

    oeffnen = files.filePath("jahrgang.sv9m");
    // A year group's archive is turned down by its kind, before the user is asked to overwrite
    // anything.
    TDatensicherungDM(namen, hooks).RestoreAblage(*f.tools, 1612);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(fragen.isEmpty());

    oeffnen = files.filePath("ablage.sv9m");
    TDatensicherungDM(namen, hooks).RestoreAblage(*f.tools, 1612);
    EXPECT_EQ(fragen, QStringList{"Mit dieser Operation überschreiben Sie die Rückgängerdaten (Ablage)\n\rFortfahren?"});
    EXPECT_EQ(fingerprint(*f.tools, f.names.ablageDBName()), ablage);

    // Not a zip file at all. It goes through the ordinary restore, which must refuse it with a
    // beep and a message instead of an exception.
    writeFile(files.filePath("ohne.sv9m"), "kein Archiv");
    oeffnen = files.filePath("ohne.sv9m");
    restore();
    // The count runs through the whole test: one beep for each refused file and none for the
    // successful restore in between.
    EXPECT_EQ(beeps, 2);
    // each refusal names the file in German
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen[0], QStringLiteral("Die Datei \"%1\" ist eine Sicherung eines Jahrgangs, keine Sicherung "
                                           "der Rückgängerdaten (Ablage).").arg(files.filePath("jahrgang.sv9m")));
    EXPECT_EQ(meldungen[1], QStringLiteral("Die Datei \"%1\" ist keine Sevrano-Datensicherung.").arg(oeffnen));
}

TEST_F(Datensicherung, CancelledPasswordQuestionCancelsTheRestore)
{
    passwort = QStringLiteral("geheim1");
    auswahl = {bupJahrgang};
    save();
    damage();
    const auto damaged = fingerprint(*f.tools, db);
    // Cancelling is an answer of its own, different from a wrong password: the restore ends
    // quietly, with neither message nor exception.
    hooks.passwort = [](TZipModus, const QString&, QString&) { return TPasswortErgebnis::Abbrechen; };
    oeffnen = files.filePath("jahrgang.sv9m");
    EXPECT_NO_THROW(restore());
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'\n').toStdString();
    EXPECT_EQ(fingerprint(*f.tools, db), damaged);
}

TEST_F(Datensicherung, DeclinedQuestionsChangeNothing)
{
    auswahl = {bupJahrgang};
    save();
    damage();
    const auto current = fingerprint(*f.tools, db);
    hooks.bestaetigen = [this](const QString& t) { fragen.append(t); return false; };
    oeffnen = files.filePath("jahrgang.sv9m");
    restore();
    // The first refusal ends the restore, so no further question follows.
    EXPECT_EQ(fragen.size(), 1);
    EXPECT_EQ(fingerprint(*f.tools, db), current);

    hooks.auswahl = [](TBackupTypeSet&) { return false; };
    // Removes the archive of the first save, so that a file found afterwards could only come from
    // the cancelled one.
    QFile::remove(files.filePath("jahrgang.sv9m"));
    save();
    EXPECT_FALSE(QFileInfo::exists(files.filePath("jahrgang.sv9m")));
}

TEST_F(Datensicherung, DumpOfTheExampleYearGroupPassesTheCheck)
{
    // Tests the check against a dump the backup really writes, with the example data, not against
    // samples written by hand.
    ASSERT_TRUE(f.tools->createNewTestDatenJahrgang(1700));
    const QString file = files.filePath("beispiel.sql");
    f.tools->BackUpData(file, f.names.jahrgangDBName(1700));
    const QString sql = QString::fromUtf8(readFile(file));
    // A missing or nearly empty dump would pass the check trivially, so a minimum size is demanded
    // first.
    EXPECT_GT(sql.size(), 10000);
    EXPECT_EQ(TDatensicherungDM::UnzulaessigeAnweisung(sql), QString());
}

// Two archives that a reader without the server's lexical rules takes for
// table dumps: one hides a DROP DATABASE behind NO_BACKSLASH_ESCAPES, one an
// UPDATE of the base data's users behind "--" and a non-breaking space.
TEST_F(Datensicherung, CraftedDumpsChangeNoDatabase)
{
    const QString fremd = f.names.stem() + "_fremd";
    const QString basis = f.names.baseDataDBName();
    ASSERT_TRUE(f.tools->createDatabase(fremd, QStringLiteral("CREATE TABLE x (a INT); INSERT INTO x VALUES (7);")));
    ASSERT_TRUE(f.tools->createDatabase(basis, QStringLiteral(
        "CREATE TABLE benutzer (id INT PRIMARY KEY, name VARCHAR(20), passwort VARCHAR(255));"
        "INSERT INTO benutzer VALUES (1, 'admin', 'hash-alt');")));
    // Takes the state of all databases of this test, with keys such as "database.table". The extra
    // entry "databases" lists the names, because a database without tables, like "_kwx", has no
    // other key and its loss would go unnoticed.
    const auto everything = [this] {
        QStringList all;
        f.tools->getAllDBNames(all);
        // this test's databases only: other tests run on the same server at once
        all = all.filter(QRegularExpression("^" + QRegularExpression::escape(f.names.stem())));
        QMap<QString, QString> prints;
        for (const QString& d : all)
            for (auto [table, print] : fingerprint(*f.tools, d).asKeyValueRange())
                prints.insert(d + "." + table, print);
        prints.insert("databases", all.join(','));
        return prints;
    };
    const auto before = everything();
    // In the first dump the changed mode ends the text after the backslash, so the server would
    // run the DROP. In the second the server needs a blank or control character after "--" to see
    // a comment, and a no-break space is neither: it reads 1 minus minus the column of that name,
    // which the CREATE TABLE provides, and then the UPDATE. A reader that sees a comment there
    // would skip the rest of the line.
    const QStringList dumps{
        QStringLiteral("CREATE TABLE t (a TEXT);\nSET SQL_MODE='NO_BACKSLASH_ESCAPES';\n"
                       "INSERT INTO t VALUES ('\\');DROP DATABASE `%1`;-- ');\n").arg(fremd),
        QStringLiteral("CREATE TABLE t (`\u00a0` INT DEFAULT 0, a TEXT);\n"
                       "INSERT INTO t VALUES (1 --\u00a0,'a'); UPDATE `%1`.`benutzer` SET passwort='gehackt'; "
                       "INSERT INTO t VALUES (1 --\u00a0\n,'b');\n").arg(basis)};
    for (const QString& sql : dumps) {
        oeffnen = archiveWithDump(QStringLiteral("crafted.sv9m"), sql.toUtf8());
        // Stays empty if restore() throws nothing, and then the check for the message text fails.
        QString message;
        try {
            restore();
        } catch (const Exception& e) {
            message = e.message();
        }
        EXPECT_TRUE(message.contains(QStringLiteral("unzulässige Anweisung"))) << message.toStdString();
        // Compares all databases of the test, not just the year group, as the statements aim at
        // the two others.
        EXPECT_EQ(everything(), before) << sql.toStdString();
        EXPECT_TRUE(leftoverDatabases().isEmpty());
    }
}

// What a restore killed half-way leaves goes at the next start; the year
// groups and what a running process holds stay.
TEST_F(Datensicherung, NextStartRemovesWhatAKilledRestoreLeft)
{
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ended.waitForFinished();
    const QString deadFolder = QStringLiteral("orvik-sicherung-%1-abcdef").arg(ended.processId());
    // The folder name contains a process number. This one belongs to the running test, so the
    // clean-up must take the folder as still in use.
    const QString ownFolder = QStringLiteral("orvik-sicherung-%1-abcdef").arg(QCoreApplication::applicationPid());
    // The subfolder checks that the removal works on folders that are not empty.
    ASSERT_TRUE(QDir(temp.path()).mkpath(deadFolder + "/sub"));
    ASSERT_TRUE(QDir(temp.path()).mkpath(ownFolder));
    // One leftover of each ending, one beside the year group and one beside the archive database,
    // as both can be the target of a restore.
    ASSERT_TRUE(f.tools->createDatabase(db + "_rst", QString()));
    ASSERT_TRUE(f.tools->createDatabase(f.names.ablageDBName() + "_alt", QString()));
    const auto yearGroup = fingerprint(*f.tools, db);

    // Called directly in place of a program start. The returned lines tell what was removed.
    const QStringList log = TDatensicherungDM::AltlastenEntfernen(*f.tools, namen, temp.path());
    EXPECT_TRUE(log.contains("Übrig gebliebene Arbeitsdatei entfernt: " + deadFolder)) << log.join('|').toStdString();
    EXPECT_TRUE(log.contains("Übrig gebliebene Wiederherstellung entfernt: Datenbank " + db + "_rst"));
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{ownFolder});
    EXPECT_TRUE(leftoverDatabases().isEmpty());
    EXPECT_EQ(fingerprint(*f.tools, db), yearGroup);
    // A planning state also carries the year group's name with an addition, but its ending is not
    // one of a work database, so it has to stay.
    EXPECT_TRUE(f.tools->existDatabase(db + "_kw_stand1"));
}

TEST_F(Datensicherung, DecompressionBombsAndLyingArchivesLeaveEveryDatabaseAsItWas)
{
    damage();
    const auto current = fingerprint(*f.tools, db);
    const auto ablage = fingerprint(*f.tools, f.names.ablageDBName());
    // 16 MiB of zeros that deflate to some 16 KiB, behind a valid comment
    const QString bomb = archiveWithDump(QStringLiteral("bombe.sv9m"), QByteArray(16 * 1024 * 1024, '\0'));
    // an honest dump whose archive declares it smaller than it is
    const QString lying = archiveWithDump(QStringLiteral("luegt.sv9m"),
                                          QByteArray("INSERT INTO schueler (SchuelerNr) VALUES ('1');\n").repeated(500));
    // The dump has 500 lines of 48 bytes, 24000 bytes in all, while the archive now claims 100.
    // Unpacking must notice the contradiction instead of relying on the stated size.
    ASSERT_TRUE(orvik::testing::setDeclaredZipSize(lying, 100));
    struct Case {
        QString archive;
        const char* says;
    };
    // The first archive grows about 1000-fold, 16 MiB from some 16 KiB, and exceeds the limit of
    // 250. The second is caught by its false size, so its single file counts as not unpacked.
    const Case cases[] = {
        {bomb, "würde beim Entpacken auf mehr als das 250-fache wachsen"},
        {lying, "Es konnten nur 0 von 1 Dateien entpackt werden."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive.toStdString());
        oeffnen = c.archive;
        try {
            restore();
            // Reached only if the restore went through, which would be wrong for both archives.
            ADD_FAILURE() << "restored";
        } catch (const EFileError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Beim Entpacken der Dateien ist ein Fehler aufgetreten.")));
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << e.message().toStdString();
        }
        EXPECT_EQ(fingerprint(*f.tools, db), current);
        EXPECT_EQ(fingerprint(*f.tools, f.names.ablageDBName()), ablage);
        // Whatever was unpacked up to the refusal must be gone from the work folder as well.
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
    EXPECT_TRUE(leftoverDatabases().isEmpty());
}

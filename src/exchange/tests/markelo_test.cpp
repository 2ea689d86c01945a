/*
 * Tests the exchange of grades with teachers through encrypted files. TMarkeloExport writes one
 * file per teacher into the year-group folder, locked with a password stored beside the teacher;
 * the tests change rows in it through GradeFile and rename it to the edited state. TMarkeloImport
 * then merges such files into the database, where a grade changed after the export wins over the
 * file, and renames what it has read. Later tests hold the files against the sqlcipher shell and
 * against a second, simpler export.
 */
#include "markelofixture.h"

#include "exchange/markelo/markeloexport.h"
#include "exchange/markelo/markeloexportstamps.h"
#include "exchange/markelo/markeloimport.h"
#include "platform/gradefile/gradefilereader.h"
#include "exchange/testing/markeloseed.h"
#include "platform/dataset/boundquery.h"
#include "platform/gradefile/gradefilename.h"

#include <QDateTime>
#include <QSqlRecord>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTimeZone>

namespace orvik::testing {
namespace {

QString neu(const QString& k) { return GradeFileName(k, GradeFileState::New); }

// Rows of a selection of the year group as text, sorted.
QStringList dbRows(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = execBound(db, sql, binds);
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        // NULL is spelled out so that it stays distinct from an empty text.
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        rows << cells.join(QLatin1Char('|'));
    }
    // SQL promises no order without ORDER BY; sorting makes the comparison with the file's rows
    // independent of it.
    rows.sort();
    return rows;
}

// Exports the year group once and compares BEC's file with selections written separately here, so
// an error in the export's own queries cannot hide in the expected rows.
TEST_F(MarkeloTest, ExportWritesOneFilePerTeacherWithItsRowsOnly)
{
    const int lehrer = scalar(QStringLiteral("SELECT COUNT(*) FROM lehrer")).toInt();
    TMarkeloExport exp(ctx);
    const auto r = exp.run(folder.path());
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(r.written, lehrer);
    EXPECT_EQ(ctx.info.value(QStringLiteral("MarkeloExportPath")), folder.path());
    EXPECT_EQ(ctx.log.size(), lehrer);
    EXPECT_EQ(ctx.log.first(), QStringLiteral("0/5/ABR/Notenexport"));
    EXPECT_EQ(ctx.lastProgress, 100);
    // No partly written file may be left behind under its working name.
    EXPECT_EQ(QDir(jgFolder()).entryList({QStringLiteral("*.part")}, QDir::Files).size(), 0);

    // every generated password: 10 characters of the alphabet, stored with the teacher
    const QString pw = password(QStringLiteral("BEC"));
    EXPECT_EQ(pw.size(), 10);
    for (QChar c : pw)
        EXPECT_TRUE(TMarkeloExport::passwordAlphabet().contains(c));

    const QString file = QDir(jgFolder()).filePath(neu(QStringLiteral("BEC")));
    // the teacher's course rows, by a join of its own
    EXPECT_EQ(fileRows(file, pw, QStringLiteral("SELECT SchuelerNr, ID, Fach, Kurs, Leistung1, Leistung2, Leistung3, Leistung4 FROM sld")),
              dbRows(ctx.db,
                     QStringLiteral("SELECT d.SchuelerNr, d.ID, d.Fach, d.Kurs, d.Leistung1, d.Leistung2, d.Leistung3, "
                                    "d.Leistung4 FROM sld d, kurse k WHERE k.Kuerzel = d.Kurs AND k.Lehrer = ?"),
                     {QStringLiteral("BEC")}));
    // class teaching: only pupils of the classes the teacher is entered for
    EXPECT_EQ(fileRows(file, pw, QStringLiteral("SELECT SchuelerNr, ID, Fach, Leistung1, Leistung2 FROM leistg11")),
              dbRows(ctx.db,
                     QStringLiteral("SELECT l.SchuelerNr, l.ID, l.Fach, l.Leistung1, l.Leistung2 FROM leistg11 l, "
                                    "schueler s, leistg11lehrer t WHERE s.SchuelerNr = l.SchuelerNr AND t.Klasse = "
                                    "s.Klasse11 AND t.Fach = l.Fach AND (t.Lehrer1 = ? OR t.Lehrer2 = ?)"),
                     {QStringLiteral("BEC"), QStringLiteral("BEC")}));
    // pupils: every pupil of the year group
    EXPECT_EQ(fileRows(file, pw, QStringLiteral("SELECT SchuelerNr FROM schueler")),
              dbRows(ctx.db, QStringLiteral("SELECT SchuelerNr FROM schueler"), {}));
    // one time base in the file: leistg11 carries the year group's stamp as
    // local time text, as the column defaults (sld's stamp is its default)
    const QStringList stamp = fileRows(file, pw, QStringLiteral("SELECT ID, lastmodified FROM leistg11 ORDER BY ID LIMIT 1"));
    ASSERT_EQ(stamp.size(), 1);
    const QStringList parts = stamp.first().split(QLatin1Char('|'));
    // A text without a zone is read as local time. Turning it into seconds since the epoch, as
    // UNIX_TIMESTAMP does on the server's side, compares two instants instead of two spellings.
    const QDateTime dt = QDateTime::fromString(parts[1], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(dt.toSecsSinceEpoch(),
              scalar(QStringLiteral("SELECT UNIX_TIMESTAMP(lastmodified) FROM leistg11 WHERE ID = ?"), {parts[0].toInt()}).toLongLong());
    const QStringList sldStamp = fileRows(file, pw, QStringLiteral("SELECT lastmodified FROM sld LIMIT 1"));
    ASSERT_EQ(sldStamp.size(), 1);
    const QDateTime written = QDateTime::fromString(sldStamp.first(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Two minutes leave room for the run of the export between the writing of the row and this
    // check.
    EXPECT_LE(std::abs(written.secsTo(QDateTime::currentDateTime())), 120);
}

TEST_F(MarkeloTest, OverwriteQuestionNoKeepsTheFileYesToAllAsksNoMoreCancelEnds)
{
    // The first run merely puts the files in place that the second one will ask about.
    TMarkeloExport(ctx).run(folder.path());
    const QString first = QDir(jgFolder()).filePath(neu(QStringLiteral("ABR")));
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    // No answers for the first file and Yes to all for the second; the remaining files are
    // replaced without a question. That gives two questions and one skipped file.
    ctx.answers = {DlgAntwort::Nein, DlgAntwort::JaAlle};
    const auto r = TMarkeloExport(ctx).run(folder.path());
    EXPECT_EQ(ctx.questions.size(), 2);
    EXPECT_EQ(ctx.questions.first(), QStringLiteral("Es ist bereits eine Notendatei ") + QDir::toNativeSeparators(first)
                                         + QStringLiteral(" vorhanden. Soll diese nun überschrieben werden?"));
    EXPECT_EQ(r.skipped, 1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared byte by byte, so rewriting the file with other content would be noticed.
    EXPECT_EQ(f.readAll(), before);
    f.close();

    ctx.questions.clear();
    // Cancelling at the first question ends the run before a file is written, which is why the log
    // stays empty.
    ctx.answers = {DlgAntwort::Abbrechen};
    ctx.log.clear();
    EXPECT_TRUE(TMarkeloExport(ctx).run(folder.path()).cancelled);
    EXPECT_EQ(ctx.questions.size(), 1);
    EXPECT_TRUE(ctx.log.isEmpty());
}

TEST_F(MarkeloTest, TelvarIsCopiedFromBesideOrvikIntoTheExportFolder)
{
    QTemporaryDir programme;
    ctx.telvar = programme.filePath(QStringLiteral("Telvar"));
    QFile t(ctx.telvar);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("telvar");
    t.close();
    TMarkeloExport(ctx).run(folder.path());
    // The copy belongs in the chosen folder itself, not in the year-group folder below it.
    QFile copy(folder.filePath(QStringLiteral("Telvar")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("telvar"));
}

// The abbreviation becomes part of a file name, and "../X" would lead out of the year-group
// folder. Such a teacher is listed as refused, while the others still get their files.
TEST_F(MarkeloTest, AbbreviationWithAPathSeparatorGetsNoFile)
{
    execBound(ctx.db, QStringLiteral("INSERT INTO lehrer (Kuerzel, Nachname, Geschlecht) VALUES ('../X', 'Pfad', 'M')"));
    const auto r = TMarkeloExport(ctx).run(folder.path());
    EXPECT_EQ(r.refused, QStringList{QStringLiteral("../X")});
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("X_neu.adb"))));
    EXPECT_TRUE(QFile::exists(QDir(jgFolder()).filePath(neu(QStringLiteral("ABR")))));
}

TEST_F(MarkeloTest, PasswordIsStoredAlsoWhenTheFileIsSkipped)
{
    TMarkeloExport(ctx).run(folder.path());
    execBound(ctx.db, QStringLiteral("UPDATE lehrer SET markelo_passwort = NULL WHERE Kuerzel = 'ABR'"));
    // The run ends at the question for ABR's existing file, yet a password is there afterwards: it
    // is stored before the question is asked.
    ctx.answers = {DlgAntwort::Abbrechen};
    TMarkeloExport(ctx).run(folder.path());
    EXPECT_EQ(password(QStringLiteral("ABR")).size(), 10);
}

// Export, then edit BEC's file as Telvar does and finish it.
class MarkeloImportTest : public MarkeloTest {
protected:
    void SetUp() override
    {
        MarkeloTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that method alone, so the failure has to
        // be queried before going on without a database.
        if (HasFatalFailure())
            return;
        TMarkeloExport(ctx).run(folder.path());
        pw = password(QStringLiteral("BEC"));
        // Ordered by ID, so ids[0] and ids[1] name the same two rows in each run. The tests change
        // them differently to tell a taken grade from a kept one.
        QSqlQuery q = execBound(ctx.db, QStringLiteral("SELECT d.ID, d.SchuelerNr, d.Fach FROM sld d, kurse k WHERE "
                                                       "k.Kuerzel = d.Kurs AND k.Lehrer = 'BEC' AND d.Von = 1 ORDER BY d.ID LIMIT 2"));
        while (q.next())
            ids << q.value(0).toInt();
        ASSERT_EQ(ids.size(), 2);
        edited = QDir(jgFolder()).filePath(GradeFileName(QStringLiteral("BEC"), GradeFileState::Edited));
        GradeFile g;
        g.setDatabase(QDir(jgFolder()).filePath(neu(QStringLiteral("BEC"))));
        g.setKey(pw);
        g.connect();
        for (int id : ids)
            g.exec(QStringLiteral("UPDATE sld SET Leistung1 = 14 WHERE ID = ?"), {id});
        // The connection is closed before the rename, so the file is complete and no longer held
        // open.
        g.disconnect();
        // The name carries the state: files still named as new are left alone by the import, which
        // is why the tests count a single file read.
        ASSERT_TRUE(QFile::rename(g.database(), edited));
    }
    int grade(int id) { return scalar(QStringLiteral("SELECT Leistung1 FROM sld WHERE ID = ?"), {id}).toInt(); }
    // A change time after the export by the year group's clock (the example's
    // rows may be stamped a little ahead of it).
    QVariant afterExport()
    {
        // Takes the later of now and the newest stamp and adds a second, which lies after both.
        // With NOW at 10:00:00 and a row stamped 10:00:05 the result is 10:00:06.
        return scalar(QStringLiteral("SELECT GREATEST(NOW(), MAX(lastmodified)) + INTERVAL 1 SECOND FROM sld"));
    }

    QString pw;
    QList<int> ids;
    QString edited;
};

// Both rows hold 14 in the file. The second one is changed to 3 in the database after the export,
// so the import takes the first grade, keeps the 3 and lists the conflict.
TEST_F(MarkeloImportTest, GradeChangedInOrvikMeanwhileIsKeptAndListedTheOthersAreTaken)
{
    execBound(ctx.db, QStringLiteral("UPDATE sld SET Leistung1 = 3, lastmodified = ? WHERE ID = ?"), {afterExport(), ids[1]});
    // SetUp has already exported and filled the log; cleared, it holds the import's entry alone.
    ctx.log.clear();
    const auto r = TMarkeloImport(ctx).run(folder.path());
    // A kept grade counts as a listed remark and not as a failure, so the message still reports
    // success.
    EXPECT_EQ(r.message, QStringLiteral("Alle Daten erfolgreich importiert."));
    EXPECT_EQ(r.filesRead, 1);
    EXPECT_EQ(grade(ids[0]), 14);
    EXPECT_EQ(grade(ids[1]), 3);
    ASSERT_EQ(r.fehler.size(), 1u);
    EXPECT_EQ(r.fehler[0].orvik.left(1), QStringLiteral("3"));
    EXPECT_EQ(r.fehler[0].datei.left(2), QStringLiteral("14"));
    EXPECT_FALSE(QFile::exists(edited));
    EXPECT_TRUE(QFile::exists(QDir(jgFolder()).filePath(GradeFileName(QStringLiteral("BEC"), GradeFileState::ReadBack))));
    EXPECT_EQ(ctx.log, QStringList{QStringLiteral("0/4/%1/Notenimport").arg(edited)});
    EXPECT_EQ(ctx.refreshes, 1);
    EXPECT_EQ(ctx.info.value(QStringLiteral("MarkeloImportPath")), folder.path());
}

// Two kinds of trouble in one run: a bad grade is refused row by row while its file counts as
// read, and a file that does not open goes to failedFiles as a whole.
TEST_F(MarkeloImportTest, OutOfRangeGradesAreRefusedAndAFileThatCannotBeOpenedIsListed)
{
    {
        GradeFile g;
        g.setDatabase(edited);
        g.setKey(pw);
        g.connect();
        // 16 lies just above the highest grade allowed. The other edited row keeps its 14 and has
        // to arrive in spite of its neighbour.
        g.exec(QStringLiteral("UPDATE sld SET Leistung1 = 16 WHERE ID = ?"), {ids[1]});
    }
    // a second teacher's edited file under another key
    const QString abr = QDir(jgFolder()).filePath(GradeFileName(QStringLiteral("ABR"), GradeFileState::Edited));
    ASSERT_TRUE(QFile::rename(QDir(jgFolder()).filePath(neu(QStringLiteral("ABR"))), abr));
    // The file keeps its old key while the stored password changes, so the import cannot open it.
    execBound(ctx.db, QStringLiteral("UPDATE lehrer SET markelo_passwort = 'ANDERS' WHERE Kuerzel = 'ABR'"));
    const auto r = TMarkeloImport(ctx).run(jgFolder()); // the year-group folder itself
    EXPECT_EQ(r.filesRead, 1);
    ASSERT_EQ(r.failedFiles.size(), 1);
    EXPECT_TRUE(r.failedFiles[0].contains(abr));
    EXPECT_NE(r.message, QStringLiteral("Alle Daten erfolgreich importiert."));
    EXPECT_TRUE(r.message.contains(QStringLiteral("konnten nicht")));
    // A file that could not be read keeps its name and will be picked up again by a later import.
    EXPECT_TRUE(QFile::exists(abr));
    EXPECT_EQ(grade(ids[0]), 14);
    EXPECT_NE(grade(ids[1]), 16);
    ASSERT_EQ(r.fehler.size(), 1u);
    EXPECT_TRUE(r.fehler[0].grund.contains(QStringLiteral("0 bis 15")));
}

// Puts one unusual file after another in BEC's place. The first is read, but its far-off stamp
// must not win over the grade changed in the database; the others are refused as a whole, with
// their reason, and leave the grades as they were.
TEST_F(MarkeloImportTest, HostileFilesChangeNothingAndAreListedWithTheirReason)
{
    const int changed = ids[1];
    // the office changes a grade after the export
    execBound(ctx.db, QStringLiteral("UPDATE sld SET Leistung1 = 3, lastmodified = ? WHERE ID = ?"), {afterExport(), changed});
    // One text of all grades by ID, for comparison before and after. IFNULL is needed because a
    // NULL part makes the whole entry NULL, and GROUP_CONCAT leaves such entries out.
    const QString sldText = QStringLiteral("SELECT GROUP_CONCAT(ID, ':', IFNULL(Leistung1, '-') ORDER BY ID) FROM sld");
    const struct {
        const char* name;
        const char* sql;
        // Part of the text expected in failedFiles; empty where the file is read.
        const char* reason;
        // True where the import gets as far as the rows. The row-count case stays false: its 60000
        // rows exceed the limit of 50000, so nothing is taken from it.
        bool readsRows;
    } cases[] = {
        // a stamp far in the future does not make the file newer than the office's change
        {"a 2099 stamp", "UPDATE sld SET lastmodified = '2099-12-31 23:59:59';", "", true},
        {"a view named like the table",
         "DROP TABLE sld; CREATE VIEW sld AS SELECT 1 AS ID, 1 AS Leistung1, 1 AS Leistung2, 1 AS Leistung3, "
         "1 AS Leistung4, '2099-01-01 00:00:00' AS lastmodified;",
         "sld ist keine Tabelle", false},
        {"a huge row count",
         "WITH RECURSIVE c(x) AS (SELECT 900000 UNION ALL SELECT x + 1 FROM c LIMIT 60000) "
         "INSERT INTO sld (SchuelerNr, ID, Fach) SELECT '1', x, 'D' FROM c;",
         "mehr als 50000 Zeilen", false},
        {"a file of no recorded export", "PRAGMA user_version = 12345;", "aus keinem Export", false},
    };
    // The edited file's bytes are kept so that each case starts from the same content and the
    // changes do not add up.
    const QByteArray pristine = [&] {
        QFile f(edited);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile f(edited);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(pristine);
        }
        {
            // The inner block ends the life of g before the import opens the same file.
            GradeFile g;
            g.setDatabase(edited);
            g.setKey(pw);
            g.connect();
            g.exec(c.sql);
            // the hostile rows also try to overwrite the office's change
            if (c.readsRows)
                g.exec(QStringLiteral("UPDATE sld SET Leistung1 = 15 WHERE ID = ?"), {changed});
        }
        const QString before = scalar(sldText).toString();
        const auto r = TMarkeloImport(ctx).run(folder.path());
        if (c.readsRows) {
            // The export time decides, not the stamp in the file: 2099 notwithstanding, the 3
            // entered after the export stays and the 15 is listed.
            EXPECT_EQ(grade(changed), 3);
            ASSERT_EQ(r.fehler.size(), 1u);
            EXPECT_EQ(r.fehler[0].grund, QStringLiteral("in Orvik nach dem Export geändert"));
            // Having been read, the file now bears the name for read-back files; it is moved back
            // to where the next case expects it.
            QFile::rename(QDir(jgFolder()).filePath(GradeFileName(QStringLiteral("BEC"), GradeFileState::ReadBack)), edited);
            continue;
        }
        EXPECT_EQ(r.filesRead, 0);
        ASSERT_EQ(r.failedFiles.size(), 1);
        EXPECT_TRUE(r.failedFiles[0].contains(QString::fromUtf8(c.reason))) << r.failedFiles[0].toStdString();
        EXPECT_TRUE(r.message.contains(QStringLiteral("konnten nicht eingelesen werden")));
        EXPECT_EQ(scalar(sldText).toString(), before);
        EXPECT_TRUE(QFile::exists(edited));
    }
}

TEST_F(MarkeloTest, TheExportKeepsItsTimeAndNumberPerTeacher)
{
    TMarkeloExport(ctx).run(folder.path());
    TMarkeloExport(ctx).run(folder.path());
    const QString stored = ctx.info.value(TMarkeloExportStamps::key(QStringLiteral("BEC")));
    // Two exports leave two entries, parted by a single semicolon.
    EXPECT_EQ(stored.count(QLatin1Char(';')), 1) << stored.toStdString();
    GradeFile g;
    g.setDatabase(QDir(jgFolder()).filePath(neu(QStringLiteral("BEC"))));
    g.setKey(password(QStringLiteral("BEC")));
    g.connect();
    const qint64 number = GradeFileReader(g).exportNumber();
    // The number inside the file is the key to its export time, which the import can thus take
    // from the database instead of trusting the file.
    const std::optional<qint64> time = TMarkeloExportStamps::find(stored, number);
    ASSERT_TRUE(time.has_value());
    EXPECT_LE(std::abs(*time - scalar(QStringLiteral("SELECT UNIX_TIMESTAMP()")).toLongLong()), 60);
    // only the latest exports are kept
    QString many;
    // Adds the numbers 1 to 12 with the times 1001 to 1012. Number 4 has already been dropped and
    // 12 gives 1012, so at most the latest eight remain.
    for (int i = 1; i <= 12; ++i)
        many = TMarkeloExportStamps::add(many, i, 1000 + i);
    EXPECT_EQ(TMarkeloExportStamps::find(many, 4), std::nullopt);
    EXPECT_EQ(TMarkeloExportStamps::find(many, 12), 1012);
    // Zero was not among the numbers added and must not be taken for an export.
    EXPECT_EQ(TMarkeloExportStamps::find(many, 0), std::nullopt);
}

TEST_F(MarkeloImportTest, FileNameFoundWithoutRegardToCase)
{
    // The abbreviation is in lower case and the state in capitals. The import still has to find
    // the file and match it to BEC, whose password opens it, even on a file system that
    // distinguishes case.
    const QString lower = QDir(jgFolder()).filePath(QStringLiteral("markelodb_bec_BEARBEITET.adb"));
    ASSERT_TRUE(QFile::rename(edited, lower));
    EXPECT_EQ(TMarkeloImport(ctx).run(folder.path()).filesRead, 1);
    EXPECT_EQ(grade(ids[0]), 14);
}

// The file as the independent SQLCipher shell reads it: tables, their
// columns and keys, and the pupils, against the layout the file promises.
TEST_F(MarkeloTest, TheSqlcipherShellReadsTheFileInItsPublishedLayout)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    if (shell.isEmpty())
        GTEST_SKIP() << "the sqlcipher shell (Debian package sqlcipher) is not installed";
    TMarkeloExport(ctx).run(folder.path());
    const QString file = QDir(jgFolder()).filePath(neu(QStringLiteral("BEC")));
    const auto run = [&](const QString& sql) {
        QProcess p;
        p.start(shell, {file});
        p.write(QStringLiteral("PRAGMA key = '%1';\n%2\n").arg(QString::fromUtf8(GradeFileKey(password(QStringLiteral("BEC")))), sql).toUtf8());
        // Closing the input tells the shell that no more statements follow; otherwise it would
        // wait and run into the time limit.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    // Sorted by rowid, the tables appear in the order in which they were created.
    EXPECT_EQ(run(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid;")),
              (QStringList{QStringLiteral("schueler"), QStringLiteral("sld"), QStringLiteral("kurse"), QStringLiteral("info"),
                           QStringLiteral("leistg11"), QStringLiteral("leistvorkurse")}));
    const struct {
        const char* table;
        int columns;
        const char* keys; // the primary key's columns in order
        const char* column; // one column: name|type|notnull|default
    } layout[] = {
        {"schueler", 112, "SchuelerNr", "lastmodified|timestamp|0|datetime('now','localtime')"},
        {"sld", 33, "SchuelerNr,ID", "Typ|smallint(6)|0|6"},
        {"kurse", 38, "Kuerzel", "MaxSchueler12|smallint(6)|0|40"},
        {"info", 4, "KeyValue", "KeyValue|varchar(50)|1|''"},
        {"leistg11", 9, "ID", "Von|smallint(6)|0|'1'"},
        {"leistvorkurse", 12, "ID", "fachart|int(11)|1|0"},
    };
    for (const auto& t : layout) {
        SCOPED_TRACE(t.table);
        const QStringList cols = run(QStringLiteral("PRAGMA table_info(%1);").arg(QLatin1String(t.table)));
        EXPECT_EQ(cols.size(), t.columns);
        // SQLite's pk value is 0 for ordinary columns and otherwise the position in the key,
        // counted from 1. The map sorts by it, so a compound key such as "SchuelerNr,ID" comes out
        // in key order, whatever the order of the columns.
        QMap<int, QString> keys;
        QStringList described;
        for (const QString& c : cols) {
            // cid|name|type|notnull|dflt_value|pk
            const QStringList f = c.split(QLatin1Char('|'));
            ASSERT_EQ(f.size(), 6) << c.toStdString();
            if (f[5].toInt() > 0)
                keys.insert(f[5].toInt(), f[1]);
            // Parentheses are removed here and from the expected text, so a default expression
            // compares equal with or without a pair around it.
            described << QStringList{f[1], f[2], f[3], f[4]}.join(QLatin1Char('|')).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
        }
        EXPECT_EQ(keys.values().join(QLatin1Char(',')), QString::fromLatin1(t.keys));
        EXPECT_TRUE(described.contains(QString::fromLatin1(t.column).remove(QLatin1Char('(')).remove(QLatin1Char(')'))))
            << described.join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_EQ(run(QStringLiteral("SELECT count(*) FROM schueler;")),
              QStringList{scalar(QStringLiteral("SELECT COUNT(*) FROM schueler")).toString()});
    // Both tables exist in the file but are delivered empty.
    EXPECT_EQ(run(QStringLiteral("SELECT count(*) FROM kurse; SELECT count(*) FROM info;")),
              (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
}

// The year-group folder is appended when the chosen path does not already end in it, so a user may
// pick either one. A missing folder and an empty one are told apart by folderMissing, and neither
// may report success.
TEST_F(MarkeloTest, ImportFolderRuleAndMissingFolder)
{
    EXPECT_EQ(TMarkeloImport::importFolder(QStringLiteral("/x"), QStringLiteral("sev_jg1612")), QStringLiteral("/x/sev_jg1612/"));
    EXPECT_EQ(TMarkeloImport::importFolder(QStringLiteral("/x/sev_jg1612"), QStringLiteral("sev_jg1612")),
              QStringLiteral("/x/sev_jg1612/"));
    const auto r = TMarkeloImport(ctx).run(folder.filePath(QStringLiteral("fehlt")));
    EXPECT_TRUE(r.folderMissing);
    EXPECT_EQ(r.message, QStringLiteral("Der Ordner %1/%2/ existiert nicht. Der Import wird abgebrochen.")
                             .arg(folder.filePath(QStringLiteral("fehlt")), ctx.dbName));
    QDir().mkpath(jgFolder());
    const auto none = TMarkeloImport(ctx).run(folder.path());
    EXPECT_EQ(none.filesRead, 0);
    EXPECT_NE(none.message, QStringLiteral("Alle Daten erfolgreich importiert."));
}

} // namespace
} // namespace orvik::testing

namespace orvik::testing {
namespace {

TEST_F(MarkeloTest, FilesEqualTheLiteralPerPupilExportTableByTable)
{
    // An empty text means the seeding worked; otherwise it holds the error, which is printed.
    const QString seeded = markeloSeed(ctx.db, 40, 12, 8, 4711);
    ASSERT_TRUE(seeded.isEmpty()) << seeded.toStdString();
    TMarkeloExport exp(ctx);
    exp.run(folder.path());
    const int lehrer = scalar(QStringLiteral("SELECT COUNT(*) FROM lehrer")).toInt();
    // lists; per teacher three selections, the server's clock and one password
    EXPECT_EQ(exp.statements(), 2 + 4 * lehrer + lehrer);
    QTemporaryDir ref;
    for (const QString& k : {QStringLiteral("T001"), QStringLiteral("T005"), QStringLiteral("T008"), QStringLiteral("BEC")}) {
        SCOPED_TRACE(k.toStdString());
        const QString pw = password(k);
        const QString literal = ref.filePath(k + QStringLiteral(".adb"));
        // The reference file gets the same password and lies in a folder of its own, so it cannot
        // touch the exported one.
        markeloReferenzExport(ctx.db, k, literal, pw);
        const QStringList expected = markeloDateiInhalt(literal, pw);
        EXPECT_EQ(markeloDateiInhalt(QDir(jgFolder()).filePath(neu(k)), pw), expected);
        // Two empty listings would be equal as well. The file has six tables, so more than six
        // lines are demanded.
        EXPECT_GT(expected.size(), 6);
    }
}

} // namespace
} // namespace orvik::testing

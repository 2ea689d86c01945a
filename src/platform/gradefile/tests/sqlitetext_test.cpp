/*
 * Checks the German messages given for errors of the database library. One test provokes a real
 * failure on a file and follows it through both ways of running SQL; the other passes error codes
 * and library texts straight to SqliteText::german. Both expect the library's own text in
 * parentheses at the end.
 */
#include "platform/gradefile/gradefile.h"
#include "platform/gradefile/gradefileerror.h"
#include "platform/gradefile/sqlitetext.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

namespace orvik {
namespace {

// Returns the message of an EGradeFileError, or an empty string when fn throws nothing. Since the
// callers expect a non-empty ending, a missing failure also fails their checks. Other exceptions
// pass through.
QString failureOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const EGradeFileError& e) {
        return e.message();
    }
    return {};
}

// A full disk during an export, made with a page limit of the file itself.
TEST(GradeFileMessages, AFullDiskIsReportedInGermanWithTheLibrarysText)
{
    QTemporaryDir dir;
    GradeFile file;
    file.setDatabase(dir.filePath(QStringLiteral("MarkeloDB_MUE_neu.adb")));
    file.setKey(QStringLiteral("geheim"));
    file.setCreateMissing(true);
    file.connect();
    file.exec("CREATE TABLE t (x BLOB);");
    // Set after CREATE TABLE, which still needs room. With pages of 4096 bytes, four pages hold
    // 16384 bytes, far less than the 100000 inserted below.
    file.exec("PRAGMA max_page_count = 4;");
    const QString expected = QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei. Geben Sie Speicherplatz "
                                            "frei und wiederholen Sie den Vorgang. (Meldung der Datenbankbibliothek: "
                                            "database or disk is full)");
    const QString viaScript = failureOf([&] { file.exec("INSERT INTO t VALUES (randomblob(100000));"); });
    EXPECT_TRUE(viaScript.endsWith(expected)) << viaScript.toStdString();
    EXPECT_TRUE(viaScript.contains(file.database())) << "the file is named";
    // The same overflow with a bound value instead of script text, since both overloads of exec
    // must report it alike.
    const QString viaStatement =
        failureOf([&] { file.exec(QStringLiteral("INSERT INTO t VALUES (?)"), {QByteArray(100000, 'x')}); });
    EXPECT_TRUE(viaStatement.endsWith(expected)) << viaStatement.toStdString();
    file.disconnect();
}

TEST(GradeFileMessages, EachLibraryErrorGetsAGermanSentence)
{
    // SQLITE_IOERR_WRITE is an extended code, 778, whose low byte is SQLITE_IOERR, 10. The last
    // row expects the general sentence.
    const struct {
        int code;
        const char* library;
        const char* german;
    } cases[] = {
        {SQLITE_FULL, "database or disk is full", "Auf dem Datenträger ist kein Platz mehr frei."},
        {SQLITE_IOERR_WRITE, "disk I/O error", "Die Datei kann nicht gelesen oder geschrieben werden."},
        {SQLITE_READONLY, "attempt to write a readonly database", "Die Datei darf nicht geändert werden."},
        {SQLITE_CANTOPEN, "unable to open database file", "Die Datei kann nicht geöffnet werden."},
        {SQLITE_BUSY, "database is locked", "Die Datei wird gerade von einem anderen Programm benutzt."},
        {SQLITE_NOMEM, "out of memory", "Der Arbeitsspeicher reicht nicht aus."},
        {SQLITE_NOTADB, "file is encrypted or is not a database", "Die Datei ist beschädigt oder keine Notendatei."},
        {SQLITE_ERROR, "no such table: sld", "Die Datenbankbibliothek meldet einen Fehler."},
    };
    for (const auto& c : cases) {
        const QString m = SqliteText::german(c.code, QString::fromUtf8(c.library));
        EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.german))) << m.toStdString();
        EXPECT_TRUE(m.endsWith(QStringLiteral("(Meldung der Datenbankbibliothek: %1)").arg(QString::fromUtf8(c.library))))
            << m.toStdString();
    }
}

} // namespace
} // namespace orvik

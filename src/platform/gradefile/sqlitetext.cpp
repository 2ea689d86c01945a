/*
 * Turns an SQLite failure into a German message for the user. The overload for a connection
 * fetches the extended code and the library's text and passes both to the other one, which picks a
 * sentence by the kind of error and appends that text. It has to be called right after the
 * failure, since later calls on the same connection can replace the stored error.
 */
#include "platform/gradefile/sqlitetext.h"

#include <sqlcipher/sqlite3.h>

namespace orvik {

QString SqliteText::german(sqlite3* db)
{
    // Opening a database leaves a null handle when SQLite cannot allocate the connection, so null
    // is reported as lack of memory.
    if (!db)
        return german(SQLITE_NOMEM, QStringLiteral("out of memory"));
    return german(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

QString SqliteText::german(int code, const QString& libraryText)
{
    const QString library = QStringLiteral(" (Meldung der Datenbankbibliothek: %1)").arg(libraryText);
    QString text;
    // The low byte of an extended code is its primary code: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff is 10, SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_FULL:
        text = QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei. Geben Sie Speicherplatz frei und "
                              "wiederholen Sie den Vorgang.");
        break;
    case SQLITE_IOERR:
        text = QStringLiteral("Die Datei kann nicht gelesen oder geschrieben werden. Prüfen Sie den Datenträger "
                              "und den freien Speicherplatz und wiederholen Sie den Vorgang.");
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        text = QStringLiteral("Die Datei darf nicht geändert werden. Prüfen Sie die Schreibrechte für die Datei "
                              "und ihren Ordner.");
        break;
    case SQLITE_CANTOPEN:
        text = QStringLiteral("Die Datei kann nicht geöffnet werden. Prüfen Sie, ob der Ordner vorhanden ist und "
                              "Sie darin lesen und schreiben dürfen.");
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        text = QStringLiteral("Die Datei wird gerade von einem anderen Programm benutzt. Schließen Sie es und "
                              "wiederholen Sie den Vorgang.");
        break;
    case SQLITE_NOMEM:
        text = QStringLiteral("Der Arbeitsspeicher reicht nicht aus. Schließen Sie andere Programme und "
                              "wiederholen Sie den Vorgang.");
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        text = QStringLiteral("Die Datei ist beschädigt oder keine Notendatei. Lassen Sie die Notendatei neu "
                              "exportieren.");
        break;
    case SQLITE_TOOBIG:
        text = QStringLiteral("Ein Wert ist zu groß für die Notendatei.");
        break;
    // Codes without a case of their own, such as SQLITE_CONSTRAINT, get a general sentence, and
    // only the appended library text tells them apart.
    default:
        text = QStringLiteral("Die Datenbankbibliothek meldet einen Fehler.");
        break;
    }
    return text + library;
}

} // namespace orvik

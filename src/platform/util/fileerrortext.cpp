/*
 * Turns a system's file error text into a German sentence by searching it for known English
 * phrases. The overload for a device only fetches its error text and passes it on; the other one
 * walks a table and takes the first hit. A text without a hit comes back trimmed but otherwise
 * unchanged.
 */
#include "platform/util/fileerrortext.h"

#include <QFileDevice>

namespace orvik {

// errorString() tells of the device's last error, so call this before another operation on the
// file.
QString FileErrorText::german(const QFileDevice& file) { return german(file.errorString()); }

QString FileErrorText::german(const QString& systemText)
{
    // When a text contains several phrases, the earlier entry wins. The German texts hold umlauts
    // and are read as UTF-8 below.
    static const struct {
        const char* system;
        const char* text;
    } known[] = {
        {"No space left on device", "Auf dem Datenträger ist kein Platz mehr frei. Geben Sie Speicherplatz frei "
                                    "und versuchen Sie es erneut."},
        {"Disk quota exceeded", "Ihr Speicherplatz auf dem Datenträger ist aufgebraucht. Geben Sie Speicherplatz "
                                "frei und versuchen Sie es erneut."},
        {"File too large", "Die Datei ist für den Datenträger zu groß."},
        {"Permission denied", "Sie haben keine Rechte für diese Datei oder ihren Ordner. Wählen Sie einen "
                              "anderen Ort oder lassen Sie sich die Rechte geben."},
        {"Operation not permitted", "Sie haben keine Rechte für diese Datei oder ihren Ordner. Wählen Sie einen "
                                    "anderen Ort oder lassen Sie sich die Rechte geben."},
        {"Read-only file system", "Der Datenträger ist schreibgeschützt. Wählen Sie einen anderen Ort."},
        {"No such file or directory", "Die Datei oder ihr Ordner ist nicht vorhanden."},
        {"Is a directory", "Unter diesem Namen gibt es einen Ordner."},
        {"File name too long", "Der Dateiname ist zu lang. Wählen Sie einen kürzeren Namen oder Ort."},
        {"Input/output error", "Der Datenträger meldet einen Lese- oder Schreibfehler. Prüfen Sie den "
                               "Datenträger und versuchen Sie es erneut."},
        {"Too many open files", "Das Programm hat zu viele Dateien geöffnet. Schließen Sie Fenster und "
                                "versuchen Sie es erneut."},
    };
    const QString text = systemText.trimmed();
    // The phrase may stand anywhere and in any case: "Cannot open x: permission denied" finds
    // "Permission denied" and is appended whole in the brackets.
    for (const auto& k : known)
        if (text.contains(QLatin1String(k.system), Qt::CaseInsensitive))
            return QString::fromUtf8(k.text) + QStringLiteral(" (Meldung des Systems: %1)").arg(text);
    return text;
}

} // namespace orvik

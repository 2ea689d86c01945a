/*
 * Checks the German sentences made from system errors and from C++ exceptions.
 * FileErrorText::german is called both with a file whose write has just failed and with a bare
 * system text, and ErrorText::of with three kinds of exception. The expected texts contain English
 * system messages, so the tests rely on the system answering in English.
 */
#include "platform/util/errortext.h"
#include "platform/util/exception.h"
#include "platform/util/fileerrortext.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvik {
namespace {

// /dev/full answers every write with "No space left on device".
TEST(FileErrorText, AFullDiskIsReportedInGerman)
{
    QFile f(QStringLiteral("/dev/full"));
    // Without buffering the write reaches the device at once and fails there. A buffered write
    // would accept the byte and meet the error only when flushing.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_LT(f.write("x"), 0);
    EXPECT_EQ(FileErrorText::german(f),
              QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei. Geben Sie Speicherplatz frei und "
                             "versuchen Sie es erneut. (Meldung des Systems: No space left on device)"));
}

TEST(FileErrorText, SystemTextsGetAGermanSentence)
{
    const struct {
        const char* system;
        const char* german; // empty: the text stays as it is
    } cases[] = {
        {"Permission denied", "Sie haben keine Rechte für diese Datei oder ihren Ordner."},
        {"Read-only file system", "Der Datenträger ist schreibgeschützt."},
        {"No such file or directory", "Die Datei oder ihr Ordner ist nicht vorhanden."},
        {"Disk quota exceeded", "Ihr Speicherplatz auf dem Datenträger ist aufgebraucht."},
        {"Input/output error", "Der Datenträger meldet einen Lese- oder Schreibfehler."},
        {"Unbekannter Fehler", ""},
    };
    for (const auto& c : cases) {
        const QString m = FileErrorText::german(QString::fromUtf8(c.system));
        // An unknown text comes back unchanged, without the bracketed system message, so the
        // checks below do not apply to it.
        if (!*c.german) {
            EXPECT_EQ(m, QString::fromUtf8(c.system));
            continue;
        }
        // Only the start and the end are compared, which leaves room for advice in between, as in
        // the full text of the disk test above.
        EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.german))) << m.toStdString();
        EXPECT_TRUE(m.endsWith(QStringLiteral("(Meldung des Systems: %1)").arg(QString::fromUtf8(c.system))));
    }
}

TEST(ErrorText, OursAsItStandsBadAllocInGermanOthersAsTheyAre)
{
    EXPECT_EQ(ErrorText::of(Exception(QStringLiteral("Verbindung weg"))), QStringLiteral("Verbindung weg"));
    EXPECT_EQ(ErrorText::of(std::runtime_error("plain")), QStringLiteral("plain"));
    // The bracket at the end holds what() of the exception.
    EXPECT_EQ(ErrorText::of(std::bad_alloc()),
              QStringLiteral("Für diese Aktion reicht der Arbeitsspeicher nicht aus. Die Aktion wurde abgebrochen; "
                             "schließen Sie andere Programme oder wählen Sie weniger Daten aus und versuchen Sie es "
                             "erneut. (std::bad_alloc)"));
}

} // namespace
} // namespace orvik

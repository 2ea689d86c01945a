/*
 * Chooses a German sentence for a libxml2 error by its wording and its code, and appends the
 * library's text in brackets. The tests run from specific to general, and the first match wins.
 */
#include "platform/xml/xmllibrarytext.h"

#include <libxml/xmlerror.h>

namespace orvik {

QString XmlLibraryText::german(int code, const QString& libraryText)
{
    // libxml2 messages usually end with a newline, which would otherwise land before the closing
    // bracket.
    const QString text = libraryText.trimmed();
    const QString library = QStringLiteral(" (Meldung der XML-Bibliothek: %1)").arg(text);
    // Has to precede the internal-error test: "Excessive depth in document: 256 …" can come with
    // XML_ERR_INTERNAL_ERROR and would get the general sentence there.
    if (text.contains(QLatin1String("Excessive depth"), Qt::CaseInsensitive))
        return QStringLiteral("Die XML-Datei ist zu tief verschachtelt und wird nicht gelesen. Die Datei ist "
                              "vermutlich beschädigt; lassen Sie sie neu erzeugen.")
            + library;
    if (code == XML_ERR_NO_MEMORY || text.startsWith(QLatin1String("Memory allocation failed"), Qt::CaseInsensitive))
        return QStringLiteral("Für das Lesen der XML-Datei reicht der Arbeitsspeicher nicht aus. Schließen Sie "
                              "andere Programme und versuchen Sie es erneut.")
            + library;
    if (text.contains(QLatin1String("huge input lookup"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("huge text node"), Qt::CaseInsensitive))
        return QStringLiteral("Die XML-Datei enthält einen zu großen Text und wird nicht gelesen. Die Datei ist "
                              "vermutlich beschädigt; lassen Sie sie neu erzeugen.")
            + library;
    // The general case comes last, since its code also accompanies the depth and huge-text
    // messages.
    if (code == XML_ERR_INTERNAL_ERROR || code == XML_SCHEMAV_INTERNAL
        || text.startsWith(QLatin1String("Internal error"), Qt::CaseInsensitive))
        return QStringLiteral("Die XML-Bibliothek konnte die Datei nicht prüfen (interner Fehler). Die Datei "
                              "enthält vermutlich Inhalte, die nicht unterstützt werden (etwa Verweise auf "
                              "Entitäten), oder ist beschädigt; lassen Sie sie neu erzeugen.")
            + library;
    // Ordinary messages, such as mismatched tags, come back trimmed and without brackets.
    return text;
}

} // namespace orvik

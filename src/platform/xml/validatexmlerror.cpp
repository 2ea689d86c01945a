/*
 * Keeps the details of a failed load as separate fields and composes one German message of four
 * lines from them: file, cause, source line and position. An unknown position arrives as 0 and is
 * printed like that.
 */
#include "platform/xml/validatexmlerror.h"

#include <QStringList>

namespace orvik {

namespace {
QString composeMessage(const QString& url, const QString& reason, const QString& srcText,
                       int line, int linePos)
{
    // Each line fills its own placeholders before joining, so a "%1" inside the reason is not
    // replaced by a later value.
    return QStringList{
        QString::fromUtf8("Fehler beim Parsen der XML-Datei \"%1\"").arg(url),
        QString::fromUtf8("  Ursache: %1").arg(reason),
        QString::fromUtf8("  Quelle: %1").arg(srcText),
        QString::fromUtf8("  Zeile %1, Spalte %2").arg(line).arg(linePos)}
        .join(QLatin1String("\r\n"));
}
} // namespace

EValidateXMLError::EValidateXMLError(int AErrorCode, const QString& AURL, const QString& AReason,
                                     const QString& ASrcText, int ALine, int ALinePos,
                                     int AFilePos)
    : Exception(composeMessage(AURL, AReason, ASrcText, ALine, ALinePos)),
      FErrorCode(AErrorCode), FURL(AURL), FReason(AReason), FSrcText(ASrcText), FLine(ALine),
      FLinePos(ALinePos), FFilePos(AFilePos)
{
}

} // namespace orvik

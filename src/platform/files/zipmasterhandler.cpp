/*
 * Builds and unpacks backup archives through ZipArchive and keeps a short description of each
 * backup as name=value lines in the archive comment. Creating turns a TArchiveInfo into text and
 * encodes it for the comment; reading decodes the comment and parses the same names back, so both
 * sides must change together. FErrorMessages is emptied when creating or extracting starts and
 * still holds the single reasons after either has thrown.
 */
#include "platform/files/zipmasterhandler.h"

#include <QStringList>

namespace orvik {

namespace {

const QString CreateFailed = QStringLiteral("Beim Erstellen des Archivs ist ein Fehler aufgetreten.\r\n");
const QString ExtractFailed = QStringLiteral("Beim Entpacken der Dateien ist ein Fehler aufgetreten.\r\n");
const QString ZeitpunktFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");

// The whole text before the first '=' must equal the name, so Jahrgang does not match a
// Jahrgangsdatei line. The value may contain '=' itself: "Jahrgangsdatei=a=b.sql" gives "a=b.sql".
// The first matching line wins, and found tells an empty value from a missing line.
QString valueOf(const QStringList& lines, const QString& name, bool& found)
{
    found = false;
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0) {
            found = true;
            return line.mid(eq + 1);
        }
    }
    return {};
}

// Besides true and false in any case, a number is taken, with 0 as false: "-1" gives true. Other
// text, empty text included, returns false and leaves value untouched.
bool parseBool(const QString& text, bool& value)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        value = true;
        return true;
    }
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        value = false;
        return true;
    }
    bool ok = false;
    const double number = t.toDouble(&ok);
    if (ok)
        value = number != 0;
    return ok;
}

} // namespace

// Calling an empty std::function would throw, so each missing codec is replaced on its own by a
// Latin-1 one. A caller that passes only one of them must make it match Latin-1, or the comment is
// not read back as written.
TZipMasterHandler::TZipMasterHandler(Encoder encode, Decoder decode)
    : m_encode(encode ? std::move(encode) : Encoder([](const QString& s) { return s.toLatin1(); })),
      m_decode(decode ? std::move(decode) : Decoder([](const QByteArray& b) { return QString::fromLatin1(b); }))
{
}

QString TZipMasterHandler::ZeitpunktText(const QDateTime& zeitpunkt)
{
    return zeitpunkt.toString(ZeitpunktFormat);
}

// The forms are tried in order and the first valid one wins; "5.3.2024 7:04:09" fits the second.
// Slash forms put the day first, so 03/04/2024 is 3 April, and a text without a time gives
// midnight. If no form fits, the result is an invalid QDateTime.
QDateTime TZipMasterHandler::ParseZeitpunkt(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* form : {"dd.MM.yyyy hh:mm:ss", "d.M.yyyy h:mm:ss", "dd/MM/yyyy hh:mm:ss",
                             "dd-MM-yyyy hh:mm:ss", "dd.MM.yyyy hh:mm", "dd/MM/yyyy hh:mm",
                             "dd.MM.yyyy", "dd/MM/yyyy"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(form));
        if (dt.isValid())
            return dt;
    }
    return {};
}

QString TZipMasterHandler::ArchiveInfoText(const TArchiveInfo& AInfo, bool withPassword)
{
    QString text;
    // Padded with zeros to four digits: 95 becomes "0095", which toInt() reads back as 95.
    text += QStringLiteral("Jahrgang=%1\r\n").arg(AInfo.Jahrgang, 4, 10, QLatin1Char('0'));
    text += QStringLiteral("Zeitpunkt=%1\r\n").arg(ZeitpunktText(AInfo.Zeitpunkt));
    text += QStringLiteral("Jahrgangsdatei=%1\r\n").arg(AInfo.FileName);
    text += QStringLiteral("Password=%1\r\n").arg(withPassword ? QStringLiteral("true") : QStringLiteral("false"));
    return text;
}

bool TZipMasterHandler::ParseArchiveInfo(const QString& text, TArchiveInfo& AInfo)
{
    AInfo.Valid = false;
    QString normalized = text;
    // Without this each value would keep a trailing '\r'. The number and the date are trimmed
    // later, but the file name is not. Comments with bare '\n' line ends are read as well.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList lines = normalized.split(QLatin1Char('\n'));
    bool found = false;
    bool ok = false;
    const int jahrgang = valueOf(lines, QStringLiteral("Jahrgang"), found).trimmed().toInt(&ok);
    if (!found || !ok)
        return false;
    const QDateTime zeitpunkt = ParseZeitpunkt(valueOf(lines, QStringLiteral("Zeitpunkt"), found));
    if (!found || !zeitpunkt.isValid())
        return false;
    // AInfo is filled only once both required values have been read, so a failed parse changes
    // nothing in it but Valid.
    AInfo.Jahrgang = jahrgang;
    AInfo.Zeitpunkt = zeitpunkt;
    bool password = false;
    // The password line is optional: when it is missing or unreadable, AInfo.Password keeps the
    // value the caller had in it.
    if (parseBool(valueOf(lines, QStringLiteral("Password"), found), password) && found)
        AInfo.Password = password;
    AInfo.FileName = valueOf(lines, QStringLiteral("Jahrgangsdatei"), found);
    AInfo.Valid = true;
    return true;
}

void TZipMasterHandler::CreateArchive(const QString& FArchiveName, const QString& cPassword,
                                      const TArchiveInfo& AInfo, const QString& FSrcDir)
{
    FErrorMessages.clear();
    try {
        // The password line follows the password really used, not AInfo.Password.
        const QByteArray comment = m_encode(ArchiveInfoText(AInfo, !cPassword.isEmpty()));
        // every file is tried; those that fail are collected
        ZipArchive::createFromFolder(FArchiveName, FSrcDir, comment, cPassword, ZipArchive::defaultStoreSuffixes(),
                                     &FErrorMessages);
    } catch (const Exception& e) {
        FErrorMessages.append(e.message());
        throw EFileError(CreateFailed + e.message());
    }
    // Getting here with messages means the archive was written without the files they name; the
    // exception tells the caller that the backup is incomplete.
    if (!FErrorMessages.isEmpty())
        throw EFileError(CreateFailed + QStringLiteral("Es konnten nicht alle Dateien archiviert werden.\r\n")
                         + FErrorMessages.join(QStringLiteral("\r\n")));
}

void TZipMasterHandler::ExtractArchive(const QString& FArchiveName, const QString& cPassword,
                                       const QString& FDestDir)
{
    FErrorMessages.clear();
    ZipExtractResult result;
    try {
        result = ZipArchive::extractAll(FArchiveName, FDestDir, cPassword);
    } catch (const EZipWrongPassword& e) {
        // This handler has to stand before the one for Exception, since handlers are tried in
        // order. OnPasswordError runs before the throw, so an exception from the callback would
        // replace EZipWrongPassword.
        FErrorMessages.append(e.message());
        if (OnPasswordError)
            OnPasswordError();
        int entries = 0;
        try {
            entries = ZipArchive::entryCount(FArchiveName);
        } catch (const Exception&) {
            // the count only completes the message; the password error follows
        }
        throw EZipWrongPassword(ExtractFailed + QStringLiteral("Es konnten nur %1 von %2 Dateien entpackt werden.")
                                                    .arg(0)
                                                    .arg(entries));
    } catch (const Exception& e) {
        FErrorMessages.append(e.message());
        throw EFileError(ExtractFailed + e.message());
    }
    FErrorMessages.append(result.messages);
    // One failed entry is enough to raise: with 11 of 12 entries extracted, the 11 files stay in
    // FDestDir and the message names both numbers.
    if (result.extracted != result.entries || !FErrorMessages.isEmpty())
        throw EFileError(ExtractFailed + QStringLiteral("Es konnten nur %1 von %2 Dateien entpackt werden.")
                                             .arg(result.extracted)
                                             .arg(result.entries));
}

bool TZipMasterHandler::GetArchiveInfo(const QString& FArchiveName, TArchiveInfo& AInfo)
{
    // Cleared before the archive is touched, so that a Valid left from an earlier call does not
    // survive when reading the comment throws.
    AInfo.Valid = false;
    try {
        return ParseArchiveInfo(m_decode(ZipArchive::comment(FArchiveName)), AInfo);
    } catch (const Exception&) {
        return false;
    }
}

} // namespace orvik

#pragma once

#include "platform/files/ziparchive.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvik {

// The archive information kept in the comment of a backup archive.
struct TArchiveInfo {
    int Jahrgang = 0;      // 9999 for a backup of the archive database
    QDateTime Zeitpunkt;   // moment the backup was started
    bool Valid = false;    // set by reading
    QString FileName;      // main dump inside the archive
    bool Password = false; // written with a password
};

// Creates, extracts and reads backup archives with their archive
// information. The comment's code page comes from the caller.
class TZipMasterHandler {
public:
    using Encoder = std::function<QByteArray(const QString&)>;
    using Decoder = std::function<QString(const QByteArray&)>;

    // Without codecs the comment is Latin-1.
    explicit TZipMasterHandler(Encoder encode = {}, Decoder decode = {});

    // Writes FArchiveName from every file below FSrcDir with the archive
    // information; an empty password writes no encryption.
    void CreateArchive(const QString& FArchiveName, const QString& cPassword,
                       const TArchiveInfo& AInfo, const QString& FSrcDir);
    // Extracts every entry below FDestDir. A wrong or missing password fires
    // OnPasswordError and raises EZipWrongPassword; every failure carries
    // the message "Beim Entpacken der Dateien ist ein Fehler aufgetreten.".
    void ExtractArchive(const QString& FArchiveName, const QString& cPassword, const QString& FDestDir);
    // Reads the comment into AInfo and returns AInfo.Valid; never throws.
    bool GetArchiveInfo(const QString& FArchiveName, TArchiveInfo& AInfo);

    // The comment text: four CRLF-ended lines.
    static QString ArchiveInfoText(const TArchiveInfo& AInfo, bool withPassword);
    // Fills AInfo from a comment text as GetArchiveInfo does.
    static bool ParseArchiveInfo(const QString& text, TArchiveInfo& AInfo);
    // The date-time text of the comment, the same on every system.
    static QString ZeitpunktText(const QDateTime& zeitpunkt);
    static QDateTime ParseZeitpunkt(const QString& text);

    const QStringList& ErrorMessages() const { return FErrorMessages; }

    // Called once when extraction meets a wrong or missing password.
    std::function<void()> OnPasswordError;

private:
    QStringList FErrorMessages;
    Encoder m_encode;
    Decoder m_decode;
};

} // namespace orvik

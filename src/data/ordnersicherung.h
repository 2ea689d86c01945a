#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace orvik {

// What "BackupInfo.ini" of a backup folder says.
struct TOrdnerSicherungInfo {
    int Jahrgang = 0;                   // 0 when the key is missing
    QString Zeitpunkt;                  // as stored; empty when missing
    bool komprimiert = true;
};

// Folder backups of a year-group directory: a plain copy in the sub-folder
// "backup" or one packed file "compBackup" in the chosen folder, described by
// "BackupInfo.ini". A restore builds the new directory beside the old one and
// swaps the two by renaming, so a failure leaves the old directory as it was.
class TOrdnerSicherung {
public:
    static const char* const InfoDatei;     // "BackupInfo.ini"
    static const char* const KopieOrdner;   // "backup"
    static const char* const PackDatei;     // "compBackup"

    // Copies or packs the directory into the target folder and writes the
    // info file. Raises EFileError (or ESettingsError for the info file).
    static void Sichern(const QString& jahrgVerzeichnis, const QString& zielOrdner, bool komprimieren,
                        int jahrgang, const QDateTime& zeitpunkt);

    // The info file of the folder; nothing when it is missing or unreadable.
    static std::optional<TOrdnerSicherungInfo> LiesInfo(const QString& ordner);

    // Replaces the year-group directory by the backup of the folder in the
    // given form. The new content is complete before the old directory is
    // touched; raises EFileError with the old directory kept.
    static void Wiederherstellen(const QString& quellOrdner, bool komprimiert, const QString& jahrgVerzeichnis);

    // The program's date-time text ("dd/mm/yyyy" and the long time).
    static QString ZeitpunktText(const QDateTime& zeitpunkt);
};

} // namespace orvik

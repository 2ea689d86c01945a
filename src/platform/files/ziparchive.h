#pragma once

#include "platform/files/fileerror.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvik {

// The password of an archive was wrong or missing.
class EZipWrongPassword : public EFileError {
public:
    using EFileError::EFileError;
};

// Outcome of extracting an archive.
struct ZipExtractResult {
    int entries = 0;      // entries in the archive
    int extracted = 0;    // entries written successfully
    QStringList messages; // one line per entry that failed
};

// Standard zip archives over libzip. Passwords are written with AES-256;
// reading also takes the traditional PKWARE encryption. All failures raise
// EFileError with the archive's name and libzip's reason.
class ZipArchive {
public:
    // Suffixes (lower case, no dot) stored without compression.
    static const QStringList& defaultStoreSuffixes();

    // Writes the archive (replacing an existing file) from every file below
    // sourceDir, recursively, with names relative to sourceDir ("/"
    // separated). Entries whose suffix is in storeSuffixes are stored, all
    // others deflated. A non-empty password encrypts every entry. Returns
    // the number of entries written. With `fileErrors`, a file that cannot
    // be read is left out with its message there and the others are written.
    static int createFromFolder(const QString& archiveFile, const QString& sourceDir,
                                const QByteArray& comment, const QString& password,
                                const QStringList& storeSuffixes = defaultStoreSuffixes(),
                                QStringList* fileErrors = nullptr);

    // Adds (or replaces) one file under entryName, creating the archive when
    // it is missing; an existing archive keeps its comment and entries.
    static void addFile(const QString& archiveFile, const QString& sourceFile,
                        const QString& entryName, const QString& password,
                        const QStringList& storeSuffixes = defaultStoreSuffixes());

    // Replaces the archive comment of an existing archive.
    static void setComment(const QString& archiveFile, const QByteArray& comment);

    // The raw bytes of the archive comment (empty when there is none).
    static QByteArray comment(const QString& archiveFile);
    static int entryCount(const QString& archiveFile);
    static QStringList entryNames(const QString& archiveFile);
    // True when at least one entry is encrypted.
    static bool isEncrypted(const QString& archiveFile);

    // True when the name is a safe relative entry name: not empty, not
    // absolute, no drive, no "." or ".." component, no control characters.
    static bool isSafeEntryName(const QString& name);

    // An entry above this size (bytes) that would grow by more than
    // MaxCompressionRatio times is taken for a decompression bomb.
    static constexpr qint64 RatioCheckedSize = 1024 * 1024;
    static constexpr int MaxCompressionRatio = 250;

    // Extracts every entry below destDir (created when missing), overwriting
    // files of the same name. Every name is checked before anything is
    // written: an unsafe name or a link entry raises EFileError and nothing
    // is extracted; so does an archive whose declared sizes add up to more
    // than spaceLimit (-1: the free space at destDir) or an entry that
    // would grow by more than MaxCompressionRatio. An entry that grows past
    // its declared size is stopped there, removed and counted as failed. A
    // wrong or missing password raises EZipWrongPassword. Other per-entry
    // failures are collected in the result.
    static ZipExtractResult extractAll(const QString& archiveFile, const QString& destDir,
                                       const QString& password, qint64 spaceLimit = -1);

    // Reads every entry to its end without writing anything: false when the
    // password is wrong or missing.
    static bool testPassword(const QString& archiveFile, const QString& password);
};

} // namespace orvik

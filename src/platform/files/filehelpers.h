#pragma once

#include <QString>

namespace orvik {

// Copies the tree into the target (created when missing), overwriting files
// of the same name; raises EFileError "Probleme beim Kopieren von Datei …".
void VerzeichnisKopieren(const QString& sourceDir, const QString& targetDir);
// Deletes every file of the tree with the extension (any case, leading "."
// optional); failures are ignored, an empty extension does nothing.
void DateienLoeschenNachEndung(const QString& directory, const QString& extension);
// Creates or overwrites a text file holding one empty line (CR LF).
void LeereTextdateiAnlegen(const QString& fileName);
// The temporary folder with a trailing "/", created when missing.
QString GetTempDir();
// Eight hex digits of the DOS date-time followed by a counter 0..99.
QString GetUniqueTempName();
// Copies one file; raises EFileError when the copy fails (also when the
// target exists and overwrite is false).
void KopiereDatei(const QString& source, const QString& target, bool overwrite);
// First line of a text file (recordLength 0), or the first record of
// recordLength bytes decoded as UTF-8 (empty when the file is shorter).
QString ReadFirstLine(const QString& fileName, int recordLength, int lineLimit);
// Size of the first file matching the path (wildcards allowed), -1 if none.
qint64 GetFileSizeByName(const QString& path);
// Overwrites the file 2 x passes times (0x3E first, 0xC1 last), then
// deletes it; a negative pass count counts as 1.
void SecureDeleteFile(const QString& fileName, int passes);

} // namespace orvik

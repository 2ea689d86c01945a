#pragma once

#include <QString>

namespace orvik {

// Packs the files of a directory tree into one zlib-compressed file of
// tagged values (relative "\"-separated name, size, content per file).
// Contents are streamed; files of 2 GiB or more are refused. Raises
// EFileError; a failed pack leaves no packed file behind.
void VerzeichnisPacken(const QString& directory, const QString& packedFile);

// Restores the files of a packed file below the directory. The whole file is
// checked first: a damaged file, or a name that is absolute or leads out of
// the directory, raises EFileError before anything is written.
void VerzeichnisEntpacken(const QString& packedFile, const QString& directory);

} // namespace orvik

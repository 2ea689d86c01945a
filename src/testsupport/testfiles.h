#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace orvik::testing {

// Writes data to path, making the folders above it; false if the file cannot
// be opened.
bool writeFile(const QString& path, const QByteArray& data);

// The whole content of path, or ifMissing when it cannot be read.
QByteArray readFile(const QString& path, const QByteArray& ifMissing = {});

// Relative path -> content of every file below dir (hidden ones too), sorted.
QMap<QString, QByteArray> fileTree(const QString& dir);

// Sets the uncompressed size that a zip archive declares for its entries,
// in their local headers and in the central directory (no zip64), as a
// damaged or hostile archive would; false when no entry was found.
bool setDeclaredZipSize(const QString& archive, quint32 size);

} // namespace orvik::testing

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

} // namespace orvik::testing

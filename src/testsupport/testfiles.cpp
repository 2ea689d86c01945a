/*
 * Reads, writes and lists whole files for tests, and patches the sizes declared in a zip archive.
 * Patching loads the archive into memory, overwrites the fields there and writes it back through
 * the same two helpers.
 */
#include "testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace orvik::testing {

bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(data);
    return true;
}

QByteArray readFile(const QString& path, const QByteArray& ifMissing)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : ifMissing;
}

QMap<QString, QByteArray> fileTree(const QString& dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        f.open(QIODevice::ReadOnly);
        files.insert(QDir(dir).relativeFilePath(p), f.readAll());
    }
    return files;
}

} // namespace orvik::testing

namespace orvik::testing {

bool setDeclaredZipSize(const QString& archive, quint32 size)
{
    QByteArray bytes = readFile(archive);
    // local header "PK\3\4": size at 22; central directory "PK\1\2": size at 24
    const std::pair<QByteArray, int> records[] = {{QByteArray("PK\x03\x04"), 22}, {QByteArray("PK\x01\x02"), 24}};
    int patched = 0;
    for (const auto& [signature, at] : records) {
        // The bounds check ends the search at a record too short to hold its size field, so the
        // write below stays inside the buffer.
        for (qsizetype i = bytes.indexOf(signature); i >= 0 && i + at + 4 <= bytes.size(); i = bytes.indexOf(signature, i + 4)) {
            // Zip fields are little-endian: size 0x01020304 is written as the bytes 04 03 02 01.
            for (int b = 0; b < 4; ++b)
                bytes[i + at + b] = char((size >> (8 * b)) & 0xFF);
            ++patched;
        }
    }
    // With nothing patched the file is left unwritten, so a missing archive, which reads as empty,
    // is not created.
    return patched > 0 && writeFile(archive, bytes);
}

} // namespace orvik::testing

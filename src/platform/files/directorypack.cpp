/*
 * Packs the files of a directory tree into one compressed file and unpacks them again. The stream
 * is a single list in which a file appears as its relative name, its size and its raw contents.
 * Folders exist only as part of file names, so empty folders are not kept. Unpacking reads the
 * packed file twice: a first pass checks names and sizes without touching the target, and a second
 * pass writes the files while comparing each entry with the first pass. Errors are reported as
 * exceptions.
 */
#include "platform/files/directorypack.h"

#include "platform/files/componentstream.h"
#include "platform/files/fileerror.h"
#include "platform/files/zlibstream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <limits>
#include <vector>

namespace orvik {

namespace {

constexpr qint64 kChunk = 64 * 1024;

QString readError(const QFile& file)
{
    return QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(file.fileName(), file.errorString());
}

class Packer {
public:
    Packer(ComponentStreamWriter& writer, const QString& skipPath) : m_writer(writer), m_skipPath(skipPath) {}

    // Goes down the tree depth first and builds stored names from the prefix, joined with
    // backslashes: a.txt in the subfolder sub becomes "sub\a.txt". The starting directory itself
    // is not part of the name. Linked files are packed with the contents they point to; entries
    // that are neither folder nor file, such as broken links, are left out.
    void walk(const QString& dirPath, const QString& prefix)
    {
        const QFileInfoList entries = QDir(dirPath).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& entry : entries) {
            if (entry.isDir()) {
                // Linked folders could loop; only real folders are walked.
                if (!entry.isSymLink())
                    walk(entry.filePath(), prefix + entry.fileName() + u'\\');
            } else if (entry.isFile() && entry.canonicalFilePath() != m_skipPath) {
                packFile(entry, prefix + entry.fileName());
            }
        }
    }

private:
    void packFile(const QFileInfo& entry, const QString& name)
    {
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly))
            throw EFileError(readError(file));
        const qint64 size = file.size();
        // The size is stored as a signed 32-bit integer, so 2147483647 bytes is the largest value
        // that fits.
        if (size > std::numeric_limits<int32_t>::max())
            throw EFileError(QStringLiteral("Die Datei \"%1\" ist zu groß für ein gepacktes Verzeichnis (höchstens 2 GB).")
                                 .arg(file.fileName()));
        m_writer.WriteString(name);
        m_writer.WriteInteger(static_cast<int32_t>(size));
        qint64 left = size;
        // Exactly the announced number of bytes must follow, because the reader finds the next
        // entry by counting. Data appended to the file meanwhile is ignored; a file that became
        // shorter ends the packing with an error.
        while (left > 0) {
            const qint64 n = file.read(m_buffer.data(), std::min(left, kChunk));
            if (n < 0)
                throw EFileError(readError(file));
            if (n == 0)
                throw EFileError(QStringLiteral("Die Datei \"%1\" wurde während des Packens verkürzt.").arg(file.fileName()));
            m_writer.WriteRaw(m_buffer.data(), n);
            left -= n;
        }
    }

    ComponentStreamWriter& m_writer;
    QString m_skipPath;
    std::vector<char> m_buffer = std::vector<char>(kChunk);
};

// A stored name as relative path components; empty when the name is not a
// plain relative path (absolute, drive, "." or "..", empty parts).
QStringList safeComponents(const QString& name)
{
    if (name.isEmpty() || name.contains(QChar(u'\0')))
        return {};
    QString normal = name;
    // Stored names use backslashes, but forward slashes are accepted as well. "sub\a.txt" gives
    // sub and a.txt, while "a//b", "sub/" and "C:x" give an empty list.
    normal.replace(u'\\', u'/');
    if (normal.startsWith(u'/') || (normal.size() >= 2 && normal.at(1) == u':'))
        return {};
    const QStringList parts = normal.split(u'/');
    for (const QString& part : parts)
        if (part.isEmpty() || part == u"." || part == u"..")
            return {};
    return parts;
}

struct Entry {
    QStringList components;
    qint64 size;
};

// Reads the whole packed file without writing anything: the entries, or an
// error for damaged data or an unsafe name.
QList<Entry> checkPackedFile(const QString& packedFile)
{
    QFile file(packedFile);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(readError(file));
    ZlibReader zlib(file, packedFile);
    ComponentStreamReader reader(zlib, packedFile);
    QList<Entry> entries;
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        const QString name = reader.ReadString();
        const int32_t size = reader.ReadInteger();
        const QStringList parts = safeComponents(name);
        if (parts.isEmpty())
            throw EFileError(QStringLiteral("Das gepackte Verzeichnis \"%1\" enthält den unzulässigen Dateinamen \"%2\"; "
                                            "es wurde nichts entpackt.")
                                 .arg(packedFile, name));
        // Must come before SkipRaw, which expects a count of bytes to move forward.
        if (size < 0)
            throw EFileError(QStringLiteral("Das gepackte Verzeichnis \"%1\" ist beschädigt: negative Dateigröße.")
                                 .arg(packedFile));
        // Moves past the contents so that the next byte is the tag of the next name or the list
        // end.
        reader.SkipRaw(size);
        entries.append({parts, size});
    }
    reader.ReadListEnd();
    return entries;
}

bool isInside(const QString& canonicalPath, const QString& canonicalRoot)
{
    // The added slash keeps siblings with a common beginning apart: "/a/bc" is not inside "/a/b".
    return canonicalPath == canonicalRoot || canonicalPath.startsWith(canonicalRoot + u'/');
}

} // namespace

void VerzeichnisPacken(const QString& directory, const QString& packedFile)
{
    // Checked before the output is opened, since opening truncates an existing packed file.
    if (!QFileInfo(directory).isDir())
        throw EFileError(QStringLiteral("Das Verzeichnis \"%1\" existiert nicht.").arg(directory));
    QFile out(packedFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFileError(QStringLiteral("Die Datei \"%1\" kann nicht erstellt werden: %2").arg(packedFile, out.errorString()));
    try {
        ZlibWriter zlib(out, packedFile);
        ComponentStreamWriter writer(zlib);
        // The canonical path is empty for a file that does not exist, so this has to follow the
        // opening of the output.
        Packer packer(writer, QFileInfo(packedFile).canonicalFilePath());
        writer.WriteListBegin();
        packer.walk(directory, QString());
        writer.WriteListEnd();
        // The order matters: the writer's buffer goes into the compressor, finish completes the
        // compressed stream, and only then is the file flushed. The flush is checked because a
        // write error may show up only there.
        writer.Flush();
        zlib.finish();
        if (!out.flush())
            throw EFileError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                                 .arg(packedFile, out.errorString()));
        out.close();
    } catch (...) {
        // An incomplete file is not left behind. It is closed first because Windows does not
        // delete an open file.
        out.close();
        QFile::remove(packedFile);
        throw;
    }
}

void VerzeichnisEntpacken(const QString& packedFile, const QString& directory)
{
    // Damaged data or an unacceptable name ends the call here, before the target directory is
    // created. An error in the later loop leaves the files already written in place.
    const QList<Entry> entries = checkPackedFile(packedFile);

    if (!QDir().mkpath(directory))
        throw EFileError(QStringLiteral("Das Verzeichnis \"%1\" konnte nicht erstellt werden.").arg(directory));
    // Needs the directory to exist, so it follows mkpath. The containment check below compares
    // against this resolved path.
    const QString root = QFileInfo(directory).canonicalFilePath();

    QFile file(packedFile);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(readError(file));
    ZlibReader zlib(file, packedFile);
    ComponentStreamReader reader(zlib, packedFile);
    std::vector<char> buffer(kChunk);
    reader.ReadListBegin();
    for (const Entry& entry : entries) {
        // The file must not have changed since it was checked.
        const QString name = reader.ReadString();
        if (safeComponents(name) != entry.components || reader.ReadInteger() != entry.size)
            throw EFileError(QStringLiteral("Das gepackte Verzeichnis \"%1\" hat sich während des Entpackens geändert.")
                                 .arg(packedFile));
        QStringList folders = entry.components;
        // The list is never empty here, because checkPackedFile rejects names without components.
        // For sub, deep, a.txt the file name is a.txt and the folder is root/sub/deep.
        const QString fileName = folders.takeLast();
        const QString folder = folders.isEmpty() ? root : root + u'/' + folders.join(u'/');
        if (!QDir().mkpath(folder))
            throw EFileError(QStringLiteral("Das Verzeichnis \"%1\" konnte nicht erstellt werden.").arg(folder));
        // A linked folder inside the target must not lead the write elsewhere.
        if (!isInside(QFileInfo(folder).canonicalFilePath(), root))
            throw EFileError(QStringLiteral("Das Verzeichnis \"%1\" liegt außerhalb von \"%2\"; es wird nicht beschrieben.")
                                 .arg(folder, directory));
        const QString target = folder + u'/' + fileName;
        // Opening a link would write into the file it points to. Removing it deletes only the
        // link, and a regular file is created in its place.
        if (QFileInfo(target).isSymLink())
            QFile::remove(target);
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw EFileError(QStringLiteral("Die Datei \"%1\" kann nicht erstellt werden: %2").arg(target, out.errorString()));
        qint64 left = entry.size;
        while (left > 0) {
            // 150000 bytes are copied as 65536, 65536 and 18928; an empty file skips the loop and
            // is still created.
            const qint64 n = std::min(left, kChunk);
            reader.ReadRaw(buffer.data(), n);
            if (out.write(buffer.data(), n) != n)
                throw EFileError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                                     .arg(target, out.errorString()));
            left -= n;
        }
        if (!out.flush())
            throw EFileError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(target, out.errorString()));
    }
    // Fails if more entries follow than the first pass found.
    reader.ReadListEnd();
}

} // namespace orvik

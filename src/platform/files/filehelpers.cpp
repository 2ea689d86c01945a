/*
 * Collects helpers for copying, deleting, reading and overwriting files, built on Qt's file
 * classes. The two tree functions handle the files of a folder first and then call themselves for
 * its real sub-folders, leaving linked folders alone. Copying, writing the empty text file and
 * reading a first line report failure through EFileError, whereas the deleting functions drop the
 * result of a removal. Nothing is kept between calls except the counter of the temporary names,
 * which a mutex guards.
 */
#include "platform/files/filehelpers.h"

#include "platform/files/fileerror.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <unistd.h>

namespace orvik {

namespace {

// The instance check lets the helpers run without a Qt application. Handlers started here run in
// the middle of the caller's loop.
void processEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Hidden is needed for names with a leading dot, which QDir leaves out of its lists unless asked.
constexpr QDir::Filters kAllFiles = QDir::Files | QDir::Hidden | QDir::System;

} // namespace

void VerzeichnisKopieren(const QString& sourceDir, const QString& targetDir)
{
    if (!QDir().mkpath(targetDir))
        throw EFileError(QStringLiteral("Das Verzeichnis \"%1\" konnte nicht erstellt werden.").arg(targetDir));
    const QDir source(sourceDir);
    for (const QFileInfo& f : source.entryInfoList(kAllFiles, QDir::Name)) {
        const QString target = QDir(targetDir).filePath(f.fileName());
        // QFile::copy refuses an existing target, so the old file has to go first.
        if (QFileInfo::exists(target))
            QFile::remove(target);
        if (!QFile::copy(f.filePath(), target))
            throw EFileError(QStringLiteral("Probleme beim Kopieren von Datei ") + f.filePath());
    }
    // Skipping links keeps one that points back up the tree from causing endless recursion.
    for (const QFileInfo& d : source.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        if (!d.isSymLink())
            VerzeichnisKopieren(d.filePath(), QDir(targetDir).filePath(d.fileName()));
}

void DateienLoeschenNachEndung(const QString& directory, const QString& extension)
{
    if (extension.isEmpty())
        return;
    const QString suffix = extension.startsWith(u'.') ? extension : u'.' + extension;
    const QDir dir(directory);
    // The suffix must begin at the last dot of the name. With "bak", "a.BAK" matches and
    // "c.bak.txt" does not; an extension with an inner dot, such as "tar.gz", never matches.
    for (const QFileInfo& f : dir.entryInfoList(kAllFiles))
        if (f.fileName().endsWith(suffix, Qt::CaseInsensitive) && f.fileName().size() >= suffix.size() &&
            f.fileName().lastIndexOf(u'.') == f.fileName().size() - suffix.size())
            QFile::remove(f.filePath());
    for (const QFileInfo& d : dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!d.isSymLink())
            DateienLoeschenNachEndung(d.filePath(), extension);
}

void LeereTextdateiAnlegen(const QString& fileName)
{
    QFile f(fileName);
    // The flush pushes the two buffered bytes out, so that a write error shows here and not
    // unnoticed on closing.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write("\r\n") != 2 || !f.flush())
        throw EFileError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(fileName, f.errorString()));
}

QString GetTempDir()
{
    QString dir = QDir::tempPath();
    QDir().mkpath(dir);
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

QString GetUniqueTempName()
{
    static QMutex mutex;
    static int counter = 0;
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    // Packs local date and time in the DOS layout, whose seconds count in steps of two. 5 March
    // 2024, 14:30:10 gives 0x5865 and 0x73C5, so with counter 0 the name is "586573c50".
    const quint32 dosDate = quint32(((d.year() - 1980) << 9) | (d.month() << 5) | d.day());
    const quint32 dosTime = quint32((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
    int n;
    {
        QMutexLocker lock(&mutex);
        n = counter;
        // Wraps after 99, so a process can repeat a name only when more than 100 calls fall into
        // one two-second step.
        counter = counter >= 99 ? 0 : counter + 1;
    }
    return QStringLiteral("%1%2").arg((dosDate << 16) | dosTime, 8, 16, QChar(u' ')).arg(n);
}

void KopiereDatei(const QString& source, const QString& target, bool overwrite)
{
    if (overwrite && QFileInfo::exists(target))
        QFile::remove(target);
    // Copies through an object, not the static function, because the message needs its
    // errorString.
    QFile in(source);
    if (!in.copy(target))
        throw EFileError(QStringLiteral("Die Datei \"%1\" konnte nicht nach \"%2\" kopiert werden: %3")
                             .arg(source, target, in.errorString()));
}

QString ReadFirstLine(const QString& fileName, int recordLength, int /*lineLimit*/)
{
    // Only the first line or record is returned, so the line limit, which
    // bounds how many are read, never changes the result.
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(fileName, f.errorString()));
    if (recordLength > 0) {
        // A record counts only when complete: asking for 9 bytes of an 8-byte file gives an empty
        // string.
        const QByteArray record = f.read(recordLength);
        return record.size() < recordLength ? QString() : QString::fromUtf8(record);
    }
    QByteArray line = f.readLine();
    if (line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    // readLine splits at LF only, so a file with bare CR line ends arrives as one piece and is cut
    // at the first CR.
    const int cr = line.indexOf('\r');
    if (cr >= 0)
        line.truncate(cr);
    return QString::fromUtf8(line);
}

qint64 GetFileSizeByName(const QString& path)
{
    const QFileInfo info(path);
    // The file name serves as a name filter, which is what makes wildcards work; sorting by name
    // fixes which match is the first.
    const QFileInfoList found = QDir(info.path()).entryInfoList({info.fileName()}, kAllFiles, QDir::Name);
    return found.isEmpty() ? -1 : found.first().size();
}

void SecureDeleteFile(const QString& fileName, int passes)
{
    const QFileInfo info(fileName);
    const qint64 size = info.exists() ? info.size() : 0;
    if (size > 0) {
        if (passes < 0)
            passes = 1;
        QFile f(fileName);
        // ReadWrite keeps the existing contents in place; WriteOnly alone would truncate the file
        // before the overwriting.
        if (f.open(QIODevice::ReadWrite)) {
            constexpr qint64 kBlock = 4096;
            QByteArray block(kBlock, '\0');
            bool ok = true;
            // Counts down so that the last round is odd and writes 0xC1. One pass gives rounds 2
            // and 1; zero passes give none, and the file is just deleted.
            for (int remaining = 2 * passes; remaining > 0 && ok; --remaining) {
                processEvents();
                block.fill(remaining % 2 == 1 ? char(0xC1) : char(0x3E));
                ok = f.seek(0);
                qint64 left = size;
                for (int blocks = 1; ok && left > 0; ++blocks) {
                    const qint64 n = std::min(left, kBlock);
                    ok = f.write(block.constData(), n) == n;
                    left -= n;
                    if (blocks % 50 == 0)
                        processEvents();
                }
                // Syncing after each round sends its pattern to the device; otherwise the next
                // round could replace it while still in the cache.
                ok = ok && f.flush() && ::fsync(f.handle()) == 0;
            }
            f.close();
        }
    }
    QFile::remove(fileName);
}

} // namespace orvik

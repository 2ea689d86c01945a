/*
 * Creates, tightens and replaces files while keeping control of their mode bits. Saving data makes
 * a temporary file beside the target, lets a writer fill it, sets its mode again and renames it
 * over the target. Creating and saving share applyFolderDefault(), which sets the mode in a
 * set-group-id folder, and report failure by an exception. The methods that check or tighten an
 * existing file answer with a bool.
 */
#include "platform/util/privatefile.h"

#include "platform/util/exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvik {

bool PrivateFile::prepare(const QString& path, bool* created)
{
    if (created)
        *created = false;
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // Mode 0644 & 077 leaves 044, so the file is changed to 0644 & 0700 = 0600; a file with 0600
    // needs no chmod().
    if (::stat(native.constData(), &st) == 0)
        return (st.st_mode & 077) == 0 || ::chmod(native.constData(), st.st_mode & 0700) == 0;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // O_EXCL refuses a file that another process made since the stat() above, so *created becomes
    // true only for a file made here.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST && prepare(path, created);
    ::close(fd);
    if (created)
        *created = true;
    return true;
}

bool PrivateFile::openToOthers(const QString& path)
{
    struct stat st {};
    // A missing file gives false, since stat() fails.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && (st.st_mode & 077) != 0;
}

bool PrivateFile::tighten(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    return ::stat(native.constData(), &st) == 0
        && ((st.st_mode & 077) == 0 || ::chmod(native.constData(), st.st_mode & 0700) == 0);
}

namespace {

mode_t currentUmask()
{
    // umask() can be read only by setting it, which would briefly change it for all threads; the
    // proc file shows it without a change.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
            if (line.startsWith("Umask:"))
                return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8) & 0777);
    // Used when the file or its Umask line is not there; new files then get 0666 & ~022 = 0644.
    return 022;
}

[[noreturn]] void fail(const QString& path, const QString& reason)
{
    throw Exception(QString::fromUtf8("Die Datei \"%1\" konnte nicht geschrieben werden: %2").arg(path, reason));
}

QString errnoText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

bool PrivateFile::sharedFolder(const QString& folder)
{
    struct stat st {};
    return ::stat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISGID);
}

// mode 600 from open()/mkstemp(); the folder's default in a shared folder
static void applyFolderDefault(int fd, const QString& folder, const QString& path, const QByteArray& native)
{
    // fchmod() ignores the umask, so it is applied by hand: with 002 the mode becomes 0664.
    if (PrivateFile::sharedFolder(folder) && ::fchmod(fd, 0666 & ~currentUmask()) != 0) {
        // close() and unlink() may overwrite errno, so it is kept for the message.
        const int code = errno;
        ::close(fd);
        ::unlink(native.constData());
        fail(path, errnoText(code));
    }
    ::close(fd);
}

void PrivateFile::create(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        fail(path, errnoText(errno));
    applyFolderDefault(fd, QFileInfo(path).absolutePath(), path, native);
}

void PrivateFile::saveVia(const QString& path, const std::function<void(const QString& temporary)>& produce)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    // For a.txt this gives .a.txt.XXXXXX in the same folder, so the rename() below stays within
    // one file system.
    QByteArray pattern = QFile::encodeName(folder + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    // Replaces the X's in place; from here on the pattern holds the real name.
    const int fd = ::mkstemp(pattern.data());   // mode 600
    if (fd < 0)
        fail(path, errnoText(errno));
    const QString temporary = QFile::decodeName(pattern);
    applyFolderDefault(fd, folder, path, pattern);
    try {
        produce(temporary);
        // a writer that made the file anew (libzip does) gets the mode back
        const mode_t mode = sharedFolder(folder) ? (0666 & ~currentUmask()) : 0600;
        if (::chmod(pattern.constData(), mode) != 0)
            fail(path, errnoText(errno));
    } catch (...) {
        ::unlink(pattern.constData());
        throw;
    }
    // Replaces the target in one step: other programs see either the old file or the complete new
    // one.
    if (::rename(pattern.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        const int code = errno;
        ::unlink(pattern.constData());
        fail(path, errnoText(code));
    }
}

void PrivateFile::save(const QString& path, const QByteArray& data)
{
    saveVia(path, [&](const QString& temporary) {
        QFile f(temporary);
        // The data must reach the disk before saveVia() renames the file, or a crash could leave
        // the new name without its contents. A failure names the target, and the exception makes
        // saveVia() remove the temporary file.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size() || !f.flush()
            || ::fsync(f.handle()) != 0)
            fail(path, f.errorString());
    });
}

} // namespace orvik

/*
 * Keeps a per-user directory for working files and clears out what ended processes left there.
 * path() creates the directory and checks it again on every call, so pattern(), and removeStale()
 * without a folder, work on a checked one or pass on its Exception. The two halves meet in the
 * file name: pattern() writes the process id into it, removeStale() reads it back and asks the
 * system whether that process exists.
 */
#include "platform/util/privatefolder.h"

#include "platform/util/exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace orvik {

namespace {

bool processRuns(qint64 pid)
{
    // Signal 0 delivers nothing and only tests whether the process exists. EPERM means it exists
    // but belongs to another user, so it counts as running. Zero and negative ids would address
    // process groups, hence the first test.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

} // namespace

QString PrivateFolder::path()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QFileInfo(base).isDir())
        base = QDir::tempPath();
    const QString folder = QDir(base).filePath(QStringLiteral("orvik-%1").arg(::geteuid()));
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        throw Exception(QStringLiteral("Der private Arbeitsordner \"%1\" kann nicht angelegt werden.").arg(folder));
    // EEXIST does not say what exists, so the entry is examined after mkdir. lstat does not follow
    // a symbolic link, which therefore fails S_ISDIR.
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        throw Exception(QStringLiteral("Der Arbeitsordner \"%1\" gehört nicht dem angemeldeten Benutzer.").arg(folder));
    // Any group or other bit triggers the chmod: 0755 & 077 is 055, while 0700 gives 0.
    if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)
        throw Exception(QStringLiteral("Der Arbeitsordner \"%1\" kann nicht geschützt werden.").arg(folder));
    return folder;
}

QString PrivateFolder::pattern(const QString& stem, const QString& suffix)
{
    return QDir(path()).filePath(QStringLiteral("%1-%2-XXXXXX%3").arg(stem).arg(QCoreApplication::applicationPid()).arg(suffix));
}

QStringList PrivateFolder::removeStale(const QStringList& stems, const QString& folder)
{
    const QDir dir(folder.isEmpty() ? path() : folder);
    QStringList removed;
    for (const QString& stem : stems) {
        const QRegularExpression name(QStringLiteral("^%1-(\\d+)-").arg(QRegularExpression::escape(stem)));
        for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            const QRegularExpressionMatch m = name.match(entry.fileName());
            if (!m.hasMatch() || processRuns(m.captured(1).toLongLong()))
                continue;
            // A link to a directory is removed as a link; its target keeps its contents.
            const bool ok = entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                                : QFile::remove(entry.filePath());
            if (ok)
                removed.append(entry.fileName());
        }
    }
    return removed;
}

} // namespace orvik

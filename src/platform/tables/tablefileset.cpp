/*
 * Collects the output files of one export under temporary names beside their targets and swaps
 * them in together at the end. add() appends a target and its temporary name at the same index of
 * two lists, and commit() relies on that pairing. Until commit() has run to its end, the
 * destructor deletes whatever temporary files remain.
 */
#include "platform/tables/tablefileset.h"

#include "platform/tables/tablewriter.h"
#include "platform/util/privatefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace orvik {

TableFileSet::~TableFileSet()
{
    if (!m_done)
        for (const QString& t : m_temps)
            QFile::remove(t);
}

QString TableFileSet::add(const QString& path)
{
    const QFileInfo info(path);
    // Same folder as the target, so the later rename stays on one file system; "liste.dbf" becomes
    // something like ".liste.dbf.1a2b3c4d.part", hidden on Unix.
    const QString temp = info.dir().filePath(QStringLiteral(".%1.%2.part")
                                                 .arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128).left(8)));
    try {
        // Runs before the lists grow, so a failed creation registers nothing.
        PrivateFile::create(temp);   // the writers open it; it keeps its mode
    } catch (const Exception& e) {
        throw TableWriteError(QStringLiteral("Die Datei %1 kann nicht erstellt werden. %2")
                                  .arg(path, e.message().section(QStringLiteral(": "), 1)));
    }
    m_targets << path;
    m_temps << temp;
    return temp;
}

void TableFileSet::commit()
{
    // QFile::rename() does not overwrite an existing file, so old targets must be gone first.
    for (const QString& path : m_targets + m_stale)
        if (QFile::exists(path) && !QFile::remove(path))
            throw TableWriteError(QStringLiteral("Die Datei %1 kann nicht ersetzt werden.").arg(path));
    for (int i = 0; i < m_targets.size(); ++i)
        if (!QFile::rename(m_temps[i], m_targets[i]))
            throw TableWriteError(QStringLiteral("Die Datei %1 kann nicht erstellt werden.").arg(m_targets[i]));
    m_done = true;
}

} // namespace orvik

/*
 * Shared helpers for readers of foreign tables: one finds a companion file by listing the folder,
 * so the suffix matches in any case even on a case-sensitive file system, the other stops a
 * repeated field name.
 */
#include "platform/tables/tablereader.h"

#include "platform/dataset/memorytable.h"

#include <QDir>
#include <QFileInfo>

namespace orvik {

QString TableReader::siblingFile(const QString& tablePath, const QString& suffix)
{
    const QFileInfo info(tablePath);
    const QDir dir = info.dir();
    for (const QString& name : dir.entryList(QDir::Files)) {
        const QFileInfo candidate(name);
        // The base name must match exactly and runs to the last dot, so "a.b.dbf" pairs with
        // "a.b.DBT".
        if (candidate.completeBaseName() == info.completeBaseName()
            && candidate.suffix().compare(suffix, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return {};
}

void TableReader::refuseRepeatedField(const MemoryTable& table, const QString& name, const QString& tablePath)
{
    // Call this before adding the field, otherwise the field would find itself.
    if (table.findField(name))
        throw TableReadError(QStringLiteral("Das Feld %1 kommt in der Tabelle %2 mehrmals vor.").arg(name, tablePath));
}

} // namespace orvik

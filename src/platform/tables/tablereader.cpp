#include "platform/tables/tablereader.h"

#include <QDir>
#include <QFileInfo>

namespace orvik {

QString TableReader::siblingFile(const QString& tablePath, const QString& suffix)
{
    const QFileInfo info(tablePath);
    const QDir dir = info.dir();
    for (const QString& name : dir.entryList(QDir::Files)) {
        const QFileInfo candidate(name);
        if (candidate.completeBaseName() == info.completeBaseName()
            && candidate.suffix().compare(suffix, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return {};
}

} // namespace orvik

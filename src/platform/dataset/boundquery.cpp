#include "platform/dataset/boundquery.h"

#include "platform/dataset/datasetexception.h"

#include <QSqlError>

namespace orvik {

QSqlQuery execBound(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw DatasetError(q.lastError().text(), q.lastError().nativeErrorCode(), sql);
    for (const QVariant& b : binds)
        q.addBindValue(b);
    if (!q.exec())
        throw DatasetError(q.lastError().text(), q.lastError().nativeErrorCode(), sql);
    return q;
}

} // namespace orvik

#include "data/abiquery.h"

#include "domain/abiconsts.h"

#include <QSet>

namespace orvik {

TAbiQuery::TAbiQuery(QObject* parent) : SqlDataset(parent) {}

TAbiQuery::TAbiQuery(const QSqlDatabase& db, const QString& sql, QObject* parent) : SqlDataset(db, sql, parent) {}

void TAbiQuery::bindConstants(SqlDataset& query)
{
    QSet<QString> params;
    for (const QString& p : query.paramNames())
        params.insert(p.toLower());
    if (params.isEmpty())
        return;
    // In registration order, so a later constant of the same name wins.
    const TAbiConsts& consts = AbiConsts();
    for (int i = 0; i < consts.getCount(); ++i) {
        const QString id = consts.getID(i);
        if (params.contains(id.toLower()))
            query.setParam(id, QVariant::fromValue(qint16(consts.getCode(i))));
    }
}

void TAbiQuery::doBeforeOpen()
{
    bindConstants(*this);
    SqlDataset::doBeforeOpen();
}

} // namespace orvik

#include "data/abiquery.h"

#include "domain/abiconsts.h"

#include <QHash>

namespace orvik {

TAbiQuery::TAbiQuery(QObject* parent) : SqlDataset(parent) {}

TAbiQuery::TAbiQuery(const QSqlDatabase& db, const QString& sql, QObject* parent) : SqlDataset(db, sql, parent) {}

namespace {

// Lower-case identifier -> code of the named constants, built once. A later
// constant of the same name replaces an earlier one, as binding them in
// registration order would.
const QHash<QString, qint16>& namensTabelle()
{
    static const QHash<QString, qint16> tabelle = [] {
        QHash<QString, qint16> t;
        const TAbiConsts& consts = AbiConsts();
        for (int i = 0; i < consts.getCount(); ++i)
            t.insert(consts.getID(i).toLower(), qint16(consts.getCode(i)));
        return t;
    }();
    return tabelle;
}

} // namespace

void TAbiQuery::bindConstants(SqlDataset& query)
{
    const QHash<QString, qint16>& tabelle = namensTabelle();
    for (const QString& p : query.paramNames()) {
        const auto it = tabelle.constFind(p.toLower());
        if (it != tabelle.constEnd())
            query.setParam(p, QVariant::fromValue(it.value()));
    }
}

void TAbiQuery::doBeforeOpen()
{
    bindConstants(*this);
    SqlDataset::doBeforeOpen();
}

} // namespace orvik

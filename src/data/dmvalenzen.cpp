/*
 * Counts and deletes rows of valenzen whose KursID no longer matches a course. Both statements use
 * the same condition, so the count tells beforehand how many rows the deletion will take.
 */
#include "data/dm.h"

#include "platform/dataset/boundquery.h"
#include "platform/dataset/dataset.h"

#include <QSqlQuery>

namespace orvik {

int TDM::AlteValenzenAnzahl()
{
    QSqlQuery q = execBound(FContext.connectionJahrgangDB(),
                            QStringLiteral("SELECT COUNT(1) AS anzahl FROM valenzen v WHERE v.KursID NOT IN "
                                           "(SELECT id FROM kurse k);"));
    return q.next() ? q.value(0).toInt() : 0;
}

void TDM::AlteValenzenBereinigen()
{
    // The deletion goes past the dataset, so an open ValenzenTable would keep showing the deleted
    // rows without the refresh below.
    execBound(FContext.connectionJahrgangDB(),
              QStringLiteral("DELETE FROM valenzen WHERE KursID NOT IN (SELECT id FROM kurse k);"));
    if (Dataset* v = dataset(QStringLiteral("ValenzenTable")); v && v->isActive())
        v->refresh();
}

} // namespace orvik

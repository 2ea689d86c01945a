// The comparison's evaluation on the year group's server.
#include "data/sfcomparison.h"

#include "platform/dataset/sqldataset.h"
#include "platform/util/exception.h"

namespace orvik {

namespace {

// The condition 0=1 matches no row, yet the result still describes its columns, so the names come
// from the table as the server has it.
QStringList schuelerColumns(const QSqlDatabase& jahrgang)
{
    SqlDataset q(jahrgang, QStringLiteral("SELECT * FROM schueler WHERE 0=1"));
    q.open();
    QStringList names;
    for (int i = 0; i < q.fieldCount(); ++i)
        names << q.field(i).name();
    return names;
}

} // namespace

void TSFComparison::calcFilterResult(QStringList& list, const QSqlDatabase& jahrgang) const
{
    list.clear();
    // Relation is a plain int and can lie outside 0 to 7; checking it first spares the column
    // query.
    if (Relation < 0 || Relation >= kCompareRelationCount)
        throw Exception(QStringLiteral("Ungültiger Operator in Schüler-Filter-Vergleich"));
    const Statement s = statement(schuelerColumns(jahrgang));
    SqlDataset q(jahrgang, s.sql);
    // IS NULL and IS NOT NULL carry no ":Wert", so nothing is bound for them.
    if (!s.value.isNull())
        q.setParam(QStringLiteral("Wert"), s.value);
    q.open();
    const Field& nr = q.fieldByName(QStringLiteral("SchuelerNr"));
    for (q.first(); !q.eof(); q.next())
        list << nr.asString();
}

} // namespace orvik

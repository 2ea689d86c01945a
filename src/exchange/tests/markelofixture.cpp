/*
 * Reads results back for the tests: single values through the year group's connection, and the
 * rows of a grade file opened with its own key.
 */
#include "markelofixture.h"

#include "data/markelopasswoerter.h"
#include "platform/dataset/boundquery.h"

namespace orvik::testing {

QString MarkeloTest::password(const QString& kuerzel)
{
    // An unknown Kuerzel and a NULL column both arrive here as an empty string, which the check
    // below accepts.
    const QString stored = scalar(QStringLiteral("SELECT markelo_passwort FROM lehrer WHERE Kuerzel = ?"), {kuerzel}).toString();
    // stored sealed, never in clear
    EXPECT_TRUE(stored.isEmpty() || stored.startsWith(QLatin1String("v1:"))) << stored.toStdString();
    return TMarkeloPasswoerter::open(stored, kuerzel);
}

QVariant MarkeloTest::scalar(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = execBound(ctx.db, sql, binds);
    return q.next() ? q.value(0) : QVariant();
}

QStringList MarkeloTest::fileRows(const QString& path, const QString& pw, const QString& sql)
{
    GradeFile f;
    f.setDatabase(path);
    f.setKey(pw);
    f.connect();
    auto q = f.prepare(sql);
    QStringList rows;
    while (q->next()) {
        QStringList cells;
        for (int i = 0; i < q->columnCount(); ++i)
            cells << (q->value(i).isNull() ? QStringLiteral("NULL") : q->value(i).toString());
        rows << cells.join(QLatin1Char('|'));
    }
    // Sorting drops the query's order, so expected rows have to be listed in text order.
    rows.sort();
    return rows;
}

} // namespace orvik::testing

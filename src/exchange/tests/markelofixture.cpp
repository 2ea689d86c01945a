#include "markelofixture.h"

#include "platform/dataset/boundquery.h"

namespace orvik::testing {

QString MarkeloTest::password(const QString& kuerzel)
{
    return scalar(QStringLiteral("SELECT markelo_passwort FROM lehrer WHERE Kuerzel = ?"), {kuerzel}).toString();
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
    rows.sort();
    return rows;
}

} // namespace orvik::testing

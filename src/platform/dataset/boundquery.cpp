/*
 * Runs statements with bound values and turns failures into DatasetError. A failed execution first
 * goes through textOutsideCharset, which sorts out values the column's character set cannot hold:
 * it either puts an empty result in place of the failed query, throws an error naming the field,
 * or declines so that the caller reports the server's own text.
 */
#include "platform/dataset/boundquery.h"

#include "platform/dataset/datasetexception.h"

#include <QRegularExpression>
#include <QSqlError>

#include <utility>

namespace orvik {

namespace {

// UTF-16 stores a character beyond U+FFFF as two surrogates, so finding one is enough. An emoji is
// such a character, while ä or € is not.
bool outsideBmp(const QVariant& v)
{
    if (v.typeId() != QMetaType::QString)
        return false;
    for (const QChar c : v.toString())
        if (c.isSurrogate())
            return true;
    return false;
}

bool isSelect(const QString& sql)
{
    return sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
}

} // namespace

bool textOutsideCharset(const QSqlDatabase& db, QSqlQuery& q, const QString& sql, const QVariantList& binds,
                        const QStringList& bindFields)
{
    const QString code = q.lastError().nativeErrorCode();
    const bool mixed = code == QLatin1String("1267") || code == QLatin1String("1270") || code == QLatin1String("1271");
    qsizetype bad = -1;
    for (qsizetype i = 0; i < binds.size() && bad < 0; ++i)
        if (outsideBmp(binds[i]))
            bad = i;
    // Error 1366 is enough by itself. A collation mix can have other causes, so it counts only
    // when a bound text really lies outside the BMP.
    if (code != QLatin1String("1366") && !(mixed && bad >= 0))
        return false;
    if (mixed && isSelect(sql)) {
        // no row of a column that cannot hold the text equals it: an empty result
        QVariantList kept = binds;
        // The offending texts would raise the same collation error again, so they are bound as
        // null strings. The number and order of the values must stay as the placeholders expect.
        for (QVariant& v : kept)
            if (outsideBmp(v))
                v = QVariant(QMetaType(QMetaType::QString));
        QSqlQuery empty(db);
        empty.setForwardOnly(q.isForwardOnly());
        // The wrapper keeps the column list of the original SELECT but yields no row. If the
        // server refuses it, for instance because a derived table may not have two columns of the
        // same name, control falls through to the error below.
        if (empty.prepare(QStringLiteral("SELECT * FROM (%1) AS orvik_leer WHERE FALSE").arg(sql))) {
            for (const QVariant& v : kept)
                empty.addBindValue(v);
            if (empty.exec()) {
                q = std::move(empty);
                return true;
            }
        }
    }
    // value() gives an empty string when the caller passed no field for this position, as
    // execBound does. The name is then taken from the server's message.
    QString field = bad >= 0 ? bindFields.value(bad) : QString();
    if (field.isEmpty()) {
        // "Incorrect string value: '\xF0...' for column `db`.`t`.`Name` at row 1"
        static const QRegularExpression column(QStringLiteral("for column [`'](?:[^`']*[`']\\.[`'])*([^`']+)[`']"));
        // The group captures the last quoted part: `db`.`t`.`Name` gives Name. Without a match the
        // field stays empty and the general message is used.
        field = column.match(q.lastError().databaseText()).captured(1);
    }
    if (field.isEmpty())
        throw DatasetError(QStringLiteral("Ein Wert enthält Zeichen, die die Datenbank nicht speichern kann."), code, sql);
    throw DatasetError(QStringLiteral("Das Feld \"%1\" enthält Zeichen, die die Datenbank nicht speichern kann.").arg(field),
                       code, sql);
}

QSqlQuery execBound(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw DatasetError(q.lastError().text(), q.lastError().nativeErrorCode(), sql);
    for (const QVariant& b : binds)
        q.addBindValue(b);
    // A true result means that q now holds a valid empty result and can be returned like a
    // successful one.
    if (!q.exec() && !textOutsideCharset(db, q, sql, binds))
        throw DatasetError(q.lastError().text(), q.lastError().nativeErrorCode(), sql);
    return q;
}

} // namespace orvik

#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace orvik {

// Prepares and runs one statement with positional values bound; a failure
// raises DatasetError with the server's text and the statement, except for
// texts outside the column's character set (textOutsideCharset).
QSqlQuery execBound(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {});

// After a failed statement q: where a value holds characters the column's
// character set cannot (error 1366, or a mix of collations with a bound text
// outside the BMP), a SELECT finds nothing (q then holds the empty result,
// true is returned) and any other statement throws DatasetError with a
// German text naming the field (bindFields: the field of each bound value,
// where known). False for any other failure.
bool textOutsideCharset(const QSqlDatabase& db, QSqlQuery& q, const QString& sql, const QVariantList& binds,
                        const QStringList& bindFields = {});

} // namespace orvik

#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace orvik {

// Prepares and runs one statement with positional values bound; a failure
// raises DatasetError with the server's text and the statement.
QSqlQuery execBound(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {});

} // namespace orvik

#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <vector>

namespace orvik {

// The year group's rows that belong to one teacher, one statement per table,
// `:lehrer` the teacher's abbreviation; `lastmodified` read as seconds since
// the epoch (UTC) so that no workstation clock takes part.
struct MarkeloSelection {
    static QString lehrerSql();
    static QString schuelerSql();
    static QString sldSql();
    static QString leistg11Sql();
    static QString leistVorkurseSql();

    // The rows of a selection through the dataset layer, values in column order.
    static std::vector<QVariantList> rows(const QSqlDatabase& db, const QString& sql, const QString& lehrer = {});
};

} // namespace orvik

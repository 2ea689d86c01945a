#pragma once

#include "platform/dataset/sqldataset.h"

namespace orvik {

// A query on the year group that binds the program's named constants
// (TAbiConsts) before every open: a parameter named like a constant, in any
// case, becomes that constant's code as a small integer, whatever the caller
// set; a beforeOpen handler runs afterwards and may still change it. Other
// parameters stay as the caller set them.
class TAbiQuery : public SqlDataset {
    Q_OBJECT
public:
    explicit TAbiQuery(QObject* parent = nullptr);
    TAbiQuery(const QSqlDatabase& db, const QString& sql, QObject* parent = nullptr);

    // The binding step, for statements that are not opened as a TAbiQuery.
    static void bindConstants(SqlDataset& query);

protected:
    void doBeforeOpen() override;
};

} // namespace orvik

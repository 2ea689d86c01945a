#pragma once

#include "reports/frxreportdataset.h"

namespace orvik {

// A user dataset ("Bericht"): `RangeEndCount` rows whose fields the
// window's value handler answers.
class TfrxUserDataSet : public TfrxReportDataset {
    Q_OBJECT
public:
    explicit TfrxUserDataSet(QObject* owner = nullptr, const QString& userName = {}, int rows = 1)
        : TfrxReportDataset(owner), RangeEndCount(rows)
    {
        UserName = userName;
    }
    int RangeEndCount = 1;
    std::shared_ptr<ReportDataSource> Source() const override
    {
        return std::make_shared<UserReportSource>(UserName, RangeEndCount);
    }
};

} // namespace orvik

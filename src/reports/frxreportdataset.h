#pragma once

#include "platform/reports/reportdatasource.h"

#include <QObject>
#include <QString>

#include <memory>

namespace orvik {

// A report dataset component of a window: the report front offers every
// one the window holds to the template under its user name.
class TfrxReportDataset : public QObject {
    Q_OBJECT
public:
    explicit TfrxReportDataset(QObject* owner = nullptr) : QObject(owner) {}
    QString UserName;
    // The engine's data source over this component's data.
    virtual std::shared_ptr<ReportDataSource> Source() const = 0;
};

} // namespace orvik

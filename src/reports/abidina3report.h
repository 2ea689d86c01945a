#pragma once

#include "reports/abifrreport.h"

namespace orvik {

// A report component of an A3 certificate, naming the A4 certificate it
// belongs to. No printing path uses it.
class TAbiDINA3Report : public TAbiFRReport {
    Q_OBJECT
public:
    explicit TAbiDINA3Report(QObject* parent = nullptr);
    QString SourceReportID;
    void NotifyPrinterChange() override;
};

} // namespace orvik

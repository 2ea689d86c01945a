#pragma once

#include "platform/dataset/memorytable.h"

#include <QObject>

class QWidget;

namespace orvik {

class TAbiFRReport;
class TAbiFrxHelper;
class TPPlan;
enum TGitterAnzeige : int;

// The printout "MündlicherPrüfungsplan" of the plan grid: the table TB, the
// value "ZeilenProSeite" of the dataset "Bericht" and the report front.
class TPPGitterDruckReport : public QObject {
    Q_OBJECT
public:
    explicit TPPGitterDruckReport(QObject* owner = nullptr);

    // Fills TB for the plan and shows the report.
    static void DruckeReport(const TPPlan& plan, TGitterAnzeige anzeige, QWidget* parent);
    void Fuelle(const TPPlan& plan, TGitterAnzeige anzeige);
    void Zeige();

    TAbiFRReport* Report;
    TAbiFrxHelper* Helper;
    MemoryTable TB;
};

} // namespace orvik

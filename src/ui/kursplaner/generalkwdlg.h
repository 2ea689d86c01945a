#pragma once

#include "platform/ui/generaldlg.h"

#include <functional>

class QPrinter;

namespace orvik {

// Base of the windows that show planner data: a window refuses the
// planner's switch-off as it refuses the close of the year group, closes
// when the planner goes off, and prints its picture.
class TGeneralKWDlg : public TGeneralDlg {
    Q_OBJECT
public:
    explicit TGeneralKWDlg(QWidget* parent = nullptr);

    void QueryCloseKW() override { QueryCloseJahrgang(); }
    void CloseKW() override { CloseJahrgang(); }
    // The print dialog, then the window's picture on the chosen printer.
    void PrintForm();
    // Replaces the print dialog (true: print); empty restores it.
    using DruckDialog = std::function<bool(QPrinter&, QWidget* parent)>;
    static void setDruckDialog(DruckDialog dialog);
    // Whether a drag source is a control of a planner window.
    static bool VonPlanerFenster(const QObject* quelle);
};

} // namespace orvik

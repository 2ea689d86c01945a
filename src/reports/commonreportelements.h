#pragma once

#include "data/generaldm.h"

namespace orvik {

class TAbiBaseFRReport;

// The two standard reports ("StandardKopf", "StandardFuss"): made on first
// use, kept for the run, reloaded whenever a year group is opened.
class TCommonReportElements : public TGeneralDM {
    Q_OBJECT
public:
    // The one instance, made on first use (then its year-group hook runs once).
    static TCommonReportElements* Get();
    static TCommonReportElements* Instance(); // null before first use
    static void Destroy();

    TAbiBaseFRReport* Header = nullptr;
    TAbiBaseFRReport* Footer = nullptr;

    void OpenJahrgang() override;
    void CloseJahrgang() override {}

private:
    TCommonReportElements();
    ~TCommonReportElements() override;
};

} // namespace orvik

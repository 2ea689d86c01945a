/*
 * Holds one header and one footer report for the whole program. Get creates the pair and loads
 * their layouts at once; each later OpenJahrgang loads them again. After Destroy, the next Get
 * starts afresh.
 */
#include "commonreportelements.h"

#include "platform/db/applicationcomponents.h"
#include "reports/abibasefrreport.h"

namespace orvik {

namespace {

TCommonReportElements* g_instance = nullptr;

} // namespace

TCommonReportElements::TCommonReportElements()
{
    Header = new TAbiBaseFRReport(this);
    Header->ReportID = QStringLiteral("StandardKopf");
    Header->Title = QStringLiteral("Standard-Kopfzeile");
    Footer = new TAbiBaseFRReport(this);
    Footer->ReportID = QStringLiteral("StandardFuss");
    Footer->Title = QStringLiteral("Standard-Fußzeile");
    ApplicationComponents::instance().add(this);
}

// Taken off the list so that it keeps no pointer to a deleted object.
TCommonReportElements::~TCommonReportElements() { ApplicationComponents::instance().remove(this); }

TCommonReportElements* TCommonReportElements::Get()
{
    if (!g_instance) {
        g_instance = new TCommonReportElements;
        // Called after g_instance is set, so a nested Get during loading finds this object.
        g_instance->OpenJahrgang();
    }
    return g_instance;
}

TCommonReportElements* TCommonReportElements::Instance() { return g_instance; }

void TCommonReportElements::Destroy()
{
    delete g_instance;
    g_instance = nullptr;
}

void TCommonReportElements::OpenJahrgang()
{
    TGeneralDM::OpenJahrgang();
    Header->LoadLayout();
    Footer->LoadLayout();
}

} // namespace orvik

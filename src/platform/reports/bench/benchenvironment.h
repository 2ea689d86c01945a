/*
 * Provides the surroundings a report benchmark needs: an environment with fixed answers, the
 * registered functions and one report data module. BenchReportRun installs them globally in its
 * constructor and withdraws them in its destructor, so two such objects must not overlap. Results
 * arrive through the preview hook, which adds the prepared pages to a running total and, on
 * request, writes the PDF to a buffer.
 */
#pragma once

#include "platform/reports/reportrenderer.h"
#include "reports/abifrreport.h"
#include "reports/abifrxhelper.h"
#include "reports/abifrxreportdm.h"
#include "reports/commonreportelements.h"
#include "reports/functions.h"
#include "reports/reportenvironment.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace orvik {

// Settings in memory, the shipped standard templates, every right.
class BenchEnvironment : public TReportEnvironment {
public:
    QString GetJahrgInfoString(const QString&) override { return {}; }
    void SetJahrgInfoString(const QString&, const QString&) override {}
    void DeleteJahrgInfo(const QString&) override {}
    QString LayoutVerzeichnis() override { return QStringLiteral(ORVIK_STANDARD_LAYOUTS); }
    QString StandLayoutVerzeichnis() override { return QStringLiteral(ORVIK_STANDARD_LAYOUTS); }
    QString AbfrageVerzeichnis() override { return {}; }
    QString StandAbfragenVerzeichnis() override { return {}; }
    bool HatRecht(const QString&) override { return true; }
    void UpdateRechte(const QString&, int) override {}
    void LogActivity(int, int, const QString&, const QString&) override {}
    void ShowInformation(const QString&, const QString&) override {}
    void ShowWarning(const QString&, const QString&) override {}
    QString GetAllgInfoString(const QString&) override { return QStringLiteral("Gymnasium am Südwall"); }
    int AktJahrgang() override { return 1612; }
    int GetSchulart() override { return 0; }
    QString getKTText(int) override { return {}; }
};

// The report environment, the functions and the one report data module for
// a benchmark's runs; every shown report counts its pages and, with pdf,
// is rendered to PDF in memory.
struct BenchReportRun {
    explicit BenchReportRun(bool pdf, const QString& titel)
    {
        TReportEnvironment::Install(&env);
        TFunctions::Register();
        SetAbiFrxReportDM(&dm);
        TAbiFrxHelper::SetPreviewHook([this, pdf, titel](TAbiFrxReportDM& m) {
            pages += m.Report->prepared().pages.size();
            if (pdf) {
                // A new buffer for each report, so PDF data does not pile up over the iterations.
                QByteArray bytes;
                QBuffer buf(&bytes);
                buf.open(QIODevice::WriteOnly);
                ReportRenderer::toPdf(m.Report->prepared(), &buf, titel);
                benchmark::DoNotOptimize(bytes.size());
            }
        });
    }
    // The hook goes first because it captures this. The members are destroyed only after this
    // body, so env and dm are still alive while the globals are being withdrawn.
    ~BenchReportRun()
    {
        TAbiFrxHelper::SetPreviewHook({});
        SetAbiFrxReportDM(nullptr);
        TFunctions::Unregister();
        TCommonReportElements::Destroy();
        TReportEnvironment::Install(nullptr);
    }
    // The hook and the globals point into this object; a copy's destructor would withdraw them
    // while the first is still in use.
    BenchReportRun(const BenchReportRun&) = delete;
    BenchReportRun& operator=(const BenchReportRun&) = delete;

    // Declared before dm and therefore destroyed after it.
    BenchEnvironment env;
    TAbiFrxReportDM dm;
    size_t pages = 0;
};

} // namespace orvik

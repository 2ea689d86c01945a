#pragma once

#include "reports/reportenvironment.h"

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

} // namespace orvik

#pragma once

#include "reports/reportfront.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvik {

class Dataset;
class TAbiFRReport;
class TAbiFrxReportDM;
class TfrxDBDataset;

// The report front a window places on itself to print through the one
// shared report: loads the template of `ReportID`, offers the window's
// report datasets, merges the standard header and footer, applies the page
// selection, sets the preview buttons by the user's rights, and shows or
// prints the report.
class TAbiFrxHelper : public QObject, public TReportFront {
    Q_OBJECT
public:
    explicit TAbiFrxHelper(QObject* owner = nullptr);
    ~TAbiFrxHelper() override;

    QString ReportID() const override { return FReportID; }
    void SetReportID(const QString& id) { FReportID = id; }
    Dataset* MainDataset() const;
    void SetMainDataset(Dataset* dataset);
    TfrxDBDataset* MainFrxDataset = nullptr;
    bool InternalLayout() const override { return FInternalLayout; }
    void SetInternalLayout(bool internal) { FInternalLayout = internal; }
    bool CanChangeLayout() const { return FCanChangeLayout; }
    void SetCanChangeLayout(bool can) { FCanChangeLayout = can; }
    TAbiFRReport* GetReport() const;

    bool ChangedLayout = false;
    QString AbfragePfad;
    QStringList UseOnlyPagesIntern;

    void ShowReport(bool cDirect) override;

    // The window layer's preview (shows the prepared shared report modally;
    // when a preview is open already it only shows the report again) and
    // its direct printing (print dialog; cancelling prints nothing). Without
    // them the report is only prepared.
    using ShowHook = std::function<void(TAbiFrxReportDM&)>;
    static void SetPreviewHook(ShowHook hook);
    static void SetPrintHook(ShowHook hook);

    // TReportFront
    QString GetAbfragePfad() const override { return AbfragePfad; }
    QStringList GetUseOnlyPagesIntern() const override { return UseOnlyPagesIntern; }
    void SetChangedLayout(bool changed) override { ChangedLayout = changed; }

private:
    QString FReportID;
    QPointer<QObject> FMainDataset;
    bool FInternalLayout = false;
    bool FCanChangeLayout = false;
};

} // namespace orvik

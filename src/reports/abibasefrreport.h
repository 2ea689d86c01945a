#pragma once

#include "platform/reports/report.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orvik {

class Dataset;

// A report with an identifier that finds its template (the year group's
// assigned file, else the standard template) and prints only chosen pages.
class TAbiBaseFRReport : public Report {
    Q_OBJECT
public:
    explicit TAbiBaseFRReport(QObject* parent = nullptr);
    ~TAbiBaseFRReport() override;

    QString ReportID;
    QString Title;
    bool InternalLayout = false;
    bool A3Report = false;
    bool CanChangeLayout = true;

    // The preview's buttons as the report front sets them; the preview has
    // no counterpart of load, save, edit, tools, copy, selection, in-place
    // edit, outline, paste and e-mail, which are kept for the front's rules.
    struct PreviewButtons {
        bool Print = true, Load = true, Save = true, Export = true, QuickExport = true, Edit = true, Tools = true;
        bool Copy = true, Selection = true, InPlaceEdit = true, AllowMail = true;
        bool Zoom = true, Find = true, Outline = true, PageSetup = true, Navigator = true, Paste = true;
    };
    PreviewButtons Preview;

    const QStringList& UseOnlyPages() const { return FUseOnlyPages; }
    void SetUseOnlyPages(const QStringList& pages) { FUseOnlyPages = pages; }

    // The info key of the year group's assignment.
    QString LayoutKey() const { return QStringLiteral("Layout ") + ReportID; }

    virtual void LoadLayout();
    virtual void NotifyPrinterChange() {}
    void SetLayout(const QString& fileName);
    QString GetLayoutFilename();
    void SetStandardLayout();
    void ExcludePages();
    void SetEnabledDatasets(const std::vector<Dataset*>& datasets);
    const std::vector<Dataset*>& GetEnabledDatasets() const { return FEnabledDatasets; }

    // The file name part of a path (either separator), with ".fr3" when it
    // has no extension.
    static QString LayoutName(const QString& fileName);

private:
    void LoadStandardLayout();

    QStringList FUseOnlyPages;
    std::vector<Dataset*> FEnabledDatasets;
};

} // namespace orvik

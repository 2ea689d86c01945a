#pragma once

#include "data/generaldm.h"
#include "platform/reports/reportobject.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace orvik {

class Report;
class ReportDataSource;
class TAbiFRReport;
class TLayoutButton;
class TReportFront;

// The one report data module: owns the shared report through which every
// printout is shown, looks up templates for the current front, and drives
// the preview's "Vorlage..." button and its menu.
class TAbiFrxReportDM : public TGeneralDM {
    Q_OBJECT
public:
    explicit TAbiFrxReportDM(QObject* parent = nullptr);
    ~TAbiFrxReportDM() override;

    static const QString RechtLayoutBearbeiten;
    static const QString RechtExport;
    static const QString RechtDrucken;

    TAbiFRReport* Report = nullptr;
    orvik::Report* A3Report = nullptr;
    TReportFront* FHelper = nullptr;
    TLayoutButton* LayoutAendernB = nullptr;
    QString LoadedFile;
    QByteArray MemoStreamReport;

    // The three items of the template menu.
    struct MenuItem {
        QString caption;
        bool visible = true;
        bool enabled = true;
    };
    MenuItem StandardLayoutVerwenden{QStringLiteral("Standardvorlage verwenden")};
    MenuItem LayoutZuweisen{QStringLiteral("Vorlage zuweisen")};
    MenuItem AktuellesLayoutBearbeiten{QStringLiteral("aktuelle Vorlage bearbeiten")};
    static QString OpenDialogFilter() { return QStringLiteral("Berichtsvorlagen (*.fr3)"); }

    // The window layer's file dialog: start folder -> chosen file (empty: cancelled).
    std::function<QString(const QString& startDir)> chooseFile;

    // The template editor's settings: where it opens and saves, the folder
    // of the standard templates, whether closing asks to save unsaved
    // changes, and what new pages and memos start with.
    struct DesignerSettings {
        QString OpenDir, SaveDir, TemplateDir;
        bool CloseQuery = true;
        RFont DefaultFont{QStringLiteral("Arial"), 10};
        RUnit Margin = 1000;
        RPaper Paper = RPaper::A4;
        bool Landscape = false;
    };
    DesignerSettings frxDesigner;
    // The window layer's editor: edits `Report` modally.
    std::function<void(TAbiFrxReportDM&)> designReport;
    // The report's datasets while the template is edited.
    std::vector<std::shared_ptr<ReportDataSource>> frxDataset;

    void LoadLayout();
    void SetStandardLayout();
    QString GetLayoutFilename();
    void SetLayout(const QString& fileName);

    // Preview opened: whether the button is offered and visible; writes the
    // log row. The preview then hands in its button (or nullptr at close).
    struct ButtonDecision {
        bool offered = false;
        bool visible = false;
    };
    ButtonDecision ReportPreview();
    void SetLayoutButton(TLayoutButton* button) { LayoutAendernB = button; }
    void ReportBeforePrint();
    void ReportProgressStart();
    void ReportProgressStop();
    void ReportEndDoc();
    void ReportClosePreview();
    // A template that another template inherits from: from the standard folder.
    bool ReportLoadTemplate(orvik::Report& target, const QString& name);

    void StandardLayoutVerwendenClick();
    void LayoutZuweisenClick();
    void AktuellesLayoutBearbeitenClick();
    // A folder inside the program's folder or one the user may not write.
    static bool IsFixedFolder(const QString& dir);
    // `file` lies in `dir` or below it.
    static bool IsInside(const QString& file, const QString& dir);
    void onExportFR();

private:
    void setButton(bool busy);
    void restoreDatasets();
};

TAbiFrxReportDM* AbiFrxReportDM();
void SetAbiFrxReportDM(TAbiFrxReportDM* dm);

} // namespace orvik

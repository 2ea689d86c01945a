#pragma once

#include "data/generaldm.h"

#include <QString>

#include <functional>
#include <memory>

namespace orvik {

class Report;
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
    MenuItem AktuellesLayoutBearbeiten{QStringLiteral("aktuelle Vorlage bearbeiten"), true, false};
    static QString OpenDialogFilter() { return QStringLiteral("Berichtsvorlagen (*.fr3)"); }

    // The window layer's file dialog: start folder -> chosen file (empty: cancelled).
    std::function<QString(const QString& startDir)> chooseFile;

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
    void onExportFR();

private:
    void setButton(bool busy);
};

TAbiFrxReportDM* AbiFrxReportDM();
void SetAbiFrxReportDM(TAbiFrxReportDM* dm);

} // namespace orvik

#pragma once

#include "reports/reportfront.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QScrollArea;
class QToolButton;
class QHBoxLayout;

namespace orvik {

class TAbiFRReport;
class TAbiFrxReportDM;
class TFrxExportDlg;

// The preview of a prepared report: whole page at first, page navigation,
// zoom, printing and PDF export as the user's rights allow, and the
// "Vorlage..." button with the template menu of the report data module.
class TfrxPreviewForm : public QDialog, private TLayoutButton {
    Q_OBJECT
public:
    TfrxPreviewForm(TAbiFrxReportDM& dm, QWidget* parent = nullptr);
    ~TfrxPreviewForm() override;

    // The window layer's file dialog for "Vorlage zuweisen".
    static QString ChooseTemplate(QWidget* parent, const QString& startDir);
    // Prepares the shared report (when needed) and shows it modally; while
    // a preview is open it only shows the report again in that one.
    static void ShowModal(TAbiFrxReportDM& dm, QWidget* parent = nullptr);
    // Printing without preview: the print dialog, then the printer;
    // cancelling prints nothing. False when cancelled.
    static bool PrintDirect(TAbiFrxReportDM& dm, QWidget* parent = nullptr);
    static TfrxPreviewForm* OpenPreview();

    enum ExportFormat { ExportPdf, ExportPng, ExportJpeg, ExportCsv, ExportText, ExportXlsx, ExportXlsxOneSheet, ExportHtml };
    // The file filter and the extension of a format.
    static QString ExportFilter(ExportFormat format);

    int pageIndex() const { return m_page; }
    int pageCount() const;
    bool wholePage() const { return m_wholePage; }
    double zoom() const { return m_zoom; }
    void showPage(int index);
    void setZoom(double zoom);
    void setWholePage();
    void printReport();
    bool exportPdf(const QString& file);
    // Writes the prepared report in that format (log row, button state);
    // a failure is shown as a warning and answered false.
    bool exportTo(ExportFormat format, const QString& file);
    // Shows the next page from the current one (wrapping) whose texts hold
    // `text` (any case); false when none does.
    bool findText(const QString& text);
    void pageSetup();
    // "in Tabelle/Datei": the table export with the report's datasets.
    void tabellenExport();
    // Runs the export dialog (modal by default; tests replace it).
    using ExportDlgRunner = std::function<void(TFrxExportDlg&)>;
    static void SetExportDlgRunner(ExportDlgRunner runner);
    QPrinter& printer();

    QToolButton* LayoutAendernB = nullptr; // null when not offered
    QMenu* LayoutPopup = nullptr;
    QToolButton* FirstB = nullptr;
    QToolButton* PriorB = nullptr;
    QToolButton* NextB = nullptr;
    QToolButton* LastB = nullptr;
    QToolButton* ZoomInB = nullptr;
    QToolButton* ZoomOutB = nullptr;
    QToolButton* WholePageB = nullptr;
    QToolButton* PrintB = nullptr;  // null without "FastReportDrucken"
    QToolButton* ExportB = nullptr; // null without "FastReportExport"
    QMenu* ExportMenu = nullptr;
    QAction* DatenExportTabelleDatei = nullptr; // in `ExportMenu`
    QLineEdit* FindEdit = nullptr;
    QToolButton* FindB = nullptr;
    QToolButton* PageSetupB = nullptr;
    QLabel* PageLabel = nullptr;
    QLabel* PageView = nullptr;
    QScrollArea* Scroll = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void SetCaption(const QString& caption) override;
    void SetEnabled(bool enabled) override;
    void SetHint(const QString& hint) override;
    QToolButton* tool(QHBoxLayout* bar, const QString& name, const QString& text);
    void buildMenu();
    void render();

    TAbiFrxReportDM& m_dm;
    TAbiFRReport& m_report;
    int m_page = 0;
    double m_zoom = 1.0;
    bool m_wholePage = true;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace orvik

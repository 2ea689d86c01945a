#pragma once

#include "reports/reportfront.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QMenu;
class QScrollArea;
class QToolButton;
class QHBoxLayout;

namespace orvik {

class TAbiFRReport;
class TAbiFrxReportDM;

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
    // Prepares the shared report (when needed) and shows it modally.
    static void ShowModal(TAbiFrxReportDM& dm, QWidget* parent = nullptr);

    int pageIndex() const { return m_page; }
    int pageCount() const;
    bool wholePage() const { return m_wholePage; }
    double zoom() const { return m_zoom; }
    void showPage(int index);
    void setZoom(double zoom);
    void setWholePage();
    void printReport();
    bool exportPdf(const QString& file);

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
};

} // namespace orvik

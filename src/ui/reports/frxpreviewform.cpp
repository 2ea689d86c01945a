/*
 * Shows a report in a modal dialog, one page image at a time, with buttons for paging, zooming,
 * searching, printing, exporting and layout changes. The paging, zoom and whole-page handlers
 * change m_page, m_zoom or m_wholePage and then call render(), which redraws the current page from
 * the report's prepared result. That result must exist before the form is built, so ShowModal
 * prepares the report first. The first form opened is remembered in g_open, and a further
 * ShowModal call goes back to it instead of opening a second dialog. Printing and exporting are
 * bracketed by progress calls on the report data module.
 */
#include "frxpreviewform.h"

#include "data/globaldm.h"
#include "platform/reports/reportdatasource.h"
#include "platform/reports/reportexport.h"
#include "platform/reports/reporthtmlexport.h"
#include "platform/reports/reportrenderer.h"
#include "platform/reports/reporttextgrid.h"
#include "platform/reports/reportxlsxexport.h"
#include "reports/abifrreport.h"
#include "reports/abifrxhelper.h"
#include "reports/abifrxreportdm.h"
#include "reports/reportenvironment.h"
#include "ui/tabexport/frxexportdlg.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace orvik {

namespace {

constexpr double kScreenDpi = 96.0;
constexpr int kImageDpi = 150;
// The open preview, not owned: the constructor sets it only when it is null and the destructor of
// that same form clears it.
TfrxPreviewForm* g_open = nullptr;

// The runner lives in a function-local static, so it is constructed on first use. As long as none
// is set, tabellenExport() runs the dialog with exec().
TfrxPreviewForm::ExportDlgRunner& exportDlgRunner()
{
    static TfrxPreviewForm::ExportDlgRunner runner;
    return runner;
}

} // namespace

// Keeps references to the data module and to its report, so both must outlive the form and
// dm.Report must not be null. Which buttons exist depends on the module's decision, the report's
// Preview flags and the user's rights; a button that is not granted is not created at all, so code
// using one of these pointers has to allow for null.
TfrxPreviewForm::TfrxPreviewForm(TAbiFrxReportDM& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_report(*dm.Report)
{
    setObjectName(QStringLiteral("frxPreviewForm"));
    setWindowTitle(m_report.Title.isEmpty() ? QStringLiteral("Vorschau") : m_report.Title);
    setModal(true);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 2, 4, 2);
    bar->setSpacing(2);
    main->addLayout(bar);

    const TAbiFrxReportDM::ButtonDecision d = m_dm.ReportPreview();
    if (d.offered) {
        LayoutAendernB = tool(bar, QStringLiteral("LayoutAendernB"), QStringLiteral("Vorlage..."));
        LayoutAendernB->setFixedWidth(80);
        LayoutAendernB->setToolTip(LayoutAendernB->text());
        LayoutAendernB->setVisible(d.visible);
        LayoutPopup = new QMenu(this);
        // The menu is filled on each click, just before it pops up, so it shows the module's
        // captions and states of that moment.
        connect(LayoutAendernB, &QToolButton::clicked, this, [this] {
            buildMenu();
            LayoutPopup->popup(LayoutAendernB->mapToGlobal(QPoint(0, LayoutAendernB->height())));
        });
        // Registers the form itself, not the tool button, as the module's layout button. It comes
        // after the button has been created because SetCaption, SetEnabled and SetHint act on
        // LayoutAendernB.
        m_dm.SetLayoutButton(this);
    }
    TReportEnvironment& env = TReportEnvironment::Current();
    const TAbiBaseFRReport::PreviewButtons& pb = m_report.Preview;
    // Both conditions are needed: the report must offer printing and the user must hold the right
    // for it. Export below follows the same pattern.
    if (pb.Print && env.HatRecht(TAbiFrxReportDM::RechtDrucken)) {
        PrintB = tool(bar, QStringLiteral("PrintB"), QStringLiteral("Drucken"));
        connect(PrintB, &QToolButton::clicked, this, &TfrxPreviewForm::printReport);
    }
    if (pb.Export && env.HatRecht(TAbiFrxReportDM::RechtExport)) {
        ExportB = tool(bar, QStringLiteral("ExportB"), QStringLiteral("Exportieren"));
        ExportMenu = new QMenu(ExportB);
        ExportMenu->setObjectName(QStringLiteral("ExportMenu"));
        const QList<QPair<ExportFormat, QString>> formats{
            {ExportPdf, QStringLiteral("PDF-Datei...")},          {ExportPng, QStringLiteral("PNG-Bilder...")},
            {ExportJpeg, QStringLiteral("JPEG-Bilder...")},       {ExportCsv, QStringLiteral("CSV-Datei...")},
            {ExportText, QStringLiteral("Textdatei...")},         {ExportXlsx, QStringLiteral("Excel-Datei (XLSX)...")},
            {ExportXlsxOneSheet, QStringLiteral("Excel-Datei, ein Blatt (XLSX)...")},
            {ExportHtml, QStringLiteral("HTML-Datei...")}};
        for (const auto& f : formats) {
            QAction* a = ExportMenu->addAction(f.second);
            // Copied into a local so the lambda can hold it by value; the list and its loop
            // variable are gone by the time the action is triggered.
            const ExportFormat format = f.first;
            connect(a, &QAction::triggered, this, [this, format] {
                const QString name = (m_report.Title.isEmpty() ? m_report.ReportID : m_report.Title);
                const QString file = QFileDialog::getSaveFileName(this, QString(), name, ExportFilter(format));
                // An empty name means the save dialog was cancelled, and then nothing is exported.
                if (!file.isEmpty())
                    exportTo(format, file);
            });
        }
        DatenExportTabelleDatei = ExportMenu->addAction(QStringLiteral("in Tabelle/Datei"));
        DatenExportTabelleDatei->setObjectName(QStringLiteral("DatenExportTabelleDatei"));
        DatenExportTabelleDatei->setToolTip(DatenExportTabelleDatei->text());
        connect(DatenExportTabelleDatei, &QAction::triggered, this, &TfrxPreviewForm::tabellenExport);
        ExportB->setMenu(ExportMenu);
        ExportB->setPopupMode(QToolButton::InstantPopup);
    }
    if (pb.PageSetup) {
        PageSetupB = tool(bar, QStringLiteral("PageSetupB"), QStringLiteral("Seite einrichten"));
        connect(PageSetupB, &QToolButton::clicked, this, &TfrxPreviewForm::pageSetup);
    }
    WholePageB = tool(bar, QStringLiteral("WholePageB"), QStringLiteral("Ganze Seite"));
    ZoomOutB = tool(bar, QStringLiteral("ZoomOutB"), QStringLiteral("−"));
    ZoomInB = tool(bar, QStringLiteral("ZoomInB"), QStringLiteral("+"));
    if (pb.Find) {
        FindEdit = new QLineEdit(this);
        FindEdit->setObjectName(QStringLiteral("FindEdit"));
        FindEdit->setPlaceholderText(QStringLiteral("Suchen"));
        FindEdit->setMaximumWidth(140);
        bar->addWidget(FindEdit);
        FindB = tool(bar, QStringLiteral("FindB"), QStringLiteral("Suchen"));
        // Shared by the button and the Return key. An empty search text is ignored, which matters
        // because every string contains the empty one; a miss is reported through the edit's
        // tooltip.
        auto find = [this] {
            if (!FindEdit->text().isEmpty() && !findText(FindEdit->text()))
                FindEdit->setToolTip(QStringLiteral("\"%1\" wurde nicht gefunden.").arg(FindEdit->text()));
        };
        connect(FindB, &QToolButton::clicked, this, find);
        connect(FindEdit, &QLineEdit::returnPressed, this, find);
    }
    bar->addStretch(1);
    FirstB = tool(bar, QStringLiteral("FirstB"), QStringLiteral("|<"));
    PriorB = tool(bar, QStringLiteral("PriorB"), QStringLiteral("<"));
    PageLabel = new QLabel(this);
    PageLabel->setObjectName(QStringLiteral("PageLabel"));
    bar->addWidget(PageLabel);
    NextB = tool(bar, QStringLiteral("NextB"), QStringLiteral(">"));
    LastB = tool(bar, QStringLiteral("LastB"), QStringLiteral(">|"));
    connect(WholePageB, &QToolButton::clicked, this, &TfrxPreviewForm::setWholePage);
    // Both zoom steps start from m_zoom, which render() overwrites in whole-page mode, so zooming
    // continues from the fitted size.
    connect(ZoomInB, &QToolButton::clicked, this, [this] { setZoom(m_zoom * 1.25); });
    connect(ZoomOutB, &QToolButton::clicked, this, [this] { setZoom(m_zoom / 1.25); });
    connect(FirstB, &QToolButton::clicked, this, [this] { showPage(0); });
    // The target may lie outside the pages here, for example -1 on the first page; showPage()
    // clamps it.
    connect(PriorB, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(NextB, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(LastB, &QToolButton::clicked, this, [this] { showPage(pageCount() - 1); });

    Scroll = new QScrollArea(this);
    Scroll->setObjectName(QStringLiteral("Scroll"));
    Scroll->setAlignment(Qt::AlignCenter);
    Scroll->setBackgroundRole(QPalette::Dark);
    // Created without a parent because setWidget() below hands the label over to the scroll area.
    PageView = new QLabel;
    PageView->setObjectName(QStringLiteral("PageView"));
    Scroll->setWidget(PageView);
    main->addWidget(Scroll, 1);
    resize(900, 1000);
    // Has to come after all navigation buttons, PageLabel, Scroll and PageView exist, since
    // render() uses them without null checks.
    render();
    if (!g_open)
        g_open = this;
}

// Undoes the registrations of the constructor. The module is told that the preview closes only if
// it still has this form as its layout button; another form registered since then is left alone.
TfrxPreviewForm::~TfrxPreviewForm()
{
    if (g_open == this)
        g_open = nullptr;
    if (LayoutAendernB && m_dm.LayoutAendernB == this)
        m_dm.ReportClosePreview();
}

// Returns the chosen template file, or an empty string when the dialog is cancelled.
QString TfrxPreviewForm::ChooseTemplate(QWidget* parent, const QString& startDir)
{
    QFileDialog dlg(parent, QString(), startDir, TAbiFrxReportDM::OpenDialogFilter() + QStringLiteral(";;"));
    dlg.setNameFilter(TAbiFrxReportDM::OpenDialogFilter());
    dlg.setDefaultSuffix(QStringLiteral("fr3"));
    dlg.setFileMode(QFileDialog::ExistingFile);
    // Keeps the user from renaming or deleting files and creating folders inside the dialog;
    // picking a file still works.
    dlg.setOption(QFileDialog::ReadOnly, true);
    return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty() ? dlg.selectedFiles().first() : QString();
}

// Blocks until the preview is closed, unless one is open already: then that form jumps to its
// first page and the call returns at once. This covers a call made while a layout menu command of
// the open form is running, which would otherwise stack a second dialog on the first.
void TfrxPreviewForm::ShowModal(TAbiFrxReportDM& dm, QWidget* parent)
{
    if (!dm.Report->isPrepared())
        dm.Report->prepare();
    if (g_open) {
        g_open->showPage(0);
        return;
    }
    TfrxPreviewForm f(dm, parent);
    f.exec();
}

TfrxPreviewForm* TfrxPreviewForm::OpenPreview() { return g_open; }

void TfrxPreviewForm::SetExportDlgRunner(ExportDlgRunner runner) { exportDlgRunner() = std::move(runner); }

void TfrxPreviewForm::tabellenExport()
{
    // the datasets behind the report's database datasets (not owned)
    QList<Dataset*> datasets;
    // Several report sources can share one dataset, and a source may have none, so nulls and
    // repeats are dropped while the order of first appearance is kept.
    for (const std::shared_ptr<ReportDataSource>& source : m_report.datasets())
        if (Dataset* d = source->dataset(); d && !datasets.contains(d))
            datasets << d;
    // The cast gives null when FHelper is no TAbiFrxHelper; the dialog then gets no main dataset.
    const auto* front = dynamic_cast<const TAbiFrxHelper*>(m_dm.FHelper);
    TFrxExportDlg dlg(this, datasets, front ? front->MainDataset() : nullptr, GlobalDM());
    if (exportDlgRunner())
        exportDlgRunner()(dlg);
    else
        dlg.exec();
}

// Prints without a preview, on a printer object of its own. Returns false when the print dialog is
// cancelled, in which case no progress is started; true means that the dialog was accepted.
bool TfrxPreviewForm::PrintDirect(TAbiFrxReportDM& dm, QWidget* parent)
{
    if (!dm.Report->isPrepared())
        dm.Report->prepare();
    QPrinter printer;
    QPrintDialog dlg(&printer, parent);
    dlg.setObjectName(QStringLiteral("PrintDialog"));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    dm.ReportProgressStart();
    dm.Report->print(printer);
    dm.ReportEndDoc();
    return true;
}

QString TfrxPreviewForm::ExportFilter(ExportFormat format)
{
    switch (format) {
    case ExportPdf: return QStringLiteral("PDF-Dateien (*.pdf)");
    case ExportPng: return QStringLiteral("PNG-Bilder (*.png)");
    case ExportJpeg: return QStringLiteral("JPEG-Bilder (*.jpg)");
    case ExportCsv: return QStringLiteral("CSV-Dateien (*.csv)");
    case ExportText: return QStringLiteral("Textdateien (*.txt)");
    case ExportXlsx:
    case ExportXlsxOneSheet: return QStringLiteral("Excel-Arbeitsmappen (*.xlsx)");
    case ExportHtml: return QStringLiteral("HTML-Dateien (*.html)");
    }
    return {};
}

// Writes the prepared report to the file and returns whether that worked; a failure is also shown
// to the user as a warning with the exporter's error text.
bool TfrxPreviewForm::exportTo(ExportFormat format, const QString& file)
{
    // PDF branches off before the module calls below because exportPdf() makes the same ones
    // itself; otherwise they would run twice.
    if (format == ExportPdf)
        return exportPdf(file);
    m_dm.onExportFR();
    m_dm.ReportProgressStart();
    if (!m_report.isPrepared())
        m_report.prepare();
    const ReportLayoutResult& r = m_report.prepared();
    QString error;
    bool ok = false;
    switch (format) {
    case ExportPng: ok = ReportExport::toImages(r, file, QStringLiteral("PNG"), kImageDpi, nullptr, &error); break;
    case ExportJpeg: ok = ReportExport::toImages(r, file, QStringLiteral("JPEG"), kImageDpi, nullptr, &error); break;
    case ExportCsv: ok = ReportExport::toCsv(r, file, &error); break;
    case ExportText: ok = ReportExport::toText(r, file, &error); break;
    // The two Excel formats differ only in this flag; false belongs to the menu entry with a
    // single sheet.
    case ExportXlsx: ok = ReportXlsxExport::write(r, file, true, &error); break;
    case ExportXlsxOneSheet: ok = ReportXlsxExport::write(r, file, false, &error); break;
    case ExportHtml: ok = ReportHtmlExport::write(r, file, m_report.Title, &error); break;
    case ExportPdf: break;
    }
    // Ends the progress on success and failure alike, and before the warning appears.
    m_dm.ReportProgressStop();
    if (!ok)
        TReportEnvironment::Current().ShowWarning(QString(), error);
    return ok;
}

// Searches from the page after the current one, wraps round and looks at the current page last.
// With 5 pages and m_page 3 the order is 4, 0, 1, 2, 3. Case is ignored, and a hit shows the page
// as a whole without marking the place. With no pages the loop does not run, so the modulo never
// sees zero.
bool TfrxPreviewForm::findText(const QString& text)
{
    const int n = pageCount();
    for (int step = 1; step <= n; ++step) {
        const int p = (m_page + step) % n;
        for (const PlacedItem& it : m_report.prepared().pages[size_t(p)].items)
            if (it.kind == PlacedItem::Text && ReportTextGrid::itemText(it).contains(text, Qt::CaseInsensitive)) {
                showPage(p);
                return true;
            }
    }
    return false;
}

// Created on first use and kept as long as the form, so settings made in the page setup dialog are
// still there when printReport() opens its print dialog.
QPrinter& TfrxPreviewForm::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    return *m_printer;
}

void TfrxPreviewForm::pageSetup()
{
    QPageSetupDialog dlg(&printer(), this);
    dlg.setObjectName(QStringLiteral("PageSetupDialog"));
    dlg.exec();
}

QToolButton* TfrxPreviewForm::tool(QHBoxLayout* bar, const QString& name, const QString& text)
{
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(b);
    return b;
}

// Rebuilds the layout menu from the module's current items. clear() deletes the old actions, since
// the menu owns them, so no pointer to one may be kept.
void TfrxPreviewForm::buildMenu()
{
    LayoutPopup->clear();
    auto add = [this](const TAbiFrxReportDM::MenuItem& item, const QString& name, void (TAbiFrxReportDM::*slot)()) {
        QAction* a = LayoutPopup->addAction(item.caption);
        a->setObjectName(name);
        a->setVisible(item.visible);
        // Without a slot the entry stays disabled, whatever the item says, as a click would do
        // nothing.
        a->setEnabled(item.enabled && slot);
        if (slot)
            connect(a, &QAction::triggered, this, [this, slot] {
                (m_dm.*slot)();
                // the report was shown again: show what it holds now
                m_dm.SetLayoutButton(this);
                showPage(0);
            });
    };
    add(m_dm.StandardLayoutVerwenden, QStringLiteral("StandardLayoutVerwenden"), &TAbiFrxReportDM::StandardLayoutVerwendenClick);
    add(m_dm.LayoutZuweisen, QStringLiteral("LayoutZuweisen"), &TAbiFrxReportDM::LayoutZuweisenClick);
    add(m_dm.AktuellesLayoutBearbeiten, QStringLiteral("AktuellesLayoutBearbeiten"),
        &TAbiFrxReportDM::AktuellesLayoutBearbeitenClick);
}

int TfrxPreviewForm::pageCount() const { return int(m_report.prepared().pages.size()); }

// Keeps m_page valid for render(), which indexes the pages with it unchecked. The empty case is
// handled apart because std::clamp needs a lower bound not above the upper one, and with no pages
// that would be 0 and -1.
void TfrxPreviewForm::showPage(int index)
{
    m_page = pageCount() == 0 ? 0 : std::clamp(index, 0, pageCount() - 1);
    render();
}

// Leaves whole-page mode first, as render() would otherwise replace the new factor with the fitted
// one. The range is 0.1 to 8: from 8, another step up gives 10 and is cut back to 8.
void TfrxPreviewForm::setZoom(double zoom)
{
    m_wholePage = false;
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    render();
}

void TfrxPreviewForm::setWholePage()
{
    m_wholePage = true;
    render();
}

void TfrxPreviewForm::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // the view gets its new size from the layout after this event
    QTimer::singleShot(0, this, [this] {
        // Only the fitted mode depends on the size of the view; a fixed zoom needs no new image.
        if (m_wholePage)
            render();
    });
}

// Draws the current page into an image and puts it in the label, after updating the page text and
// the navigation buttons. Page sizes are in hundredths of a millimetre, 2540 to the inch: a width
// of 21000 at zoom 1 gives 21000 * 96 / 2540 = 793.7, so 794 pixels.
void TfrxPreviewForm::render()
{
    const int n = pageCount();
    PageLabel->setText(n ? QStringLiteral("Seite %1 von %2").arg(m_page + 1).arg(n) : QStringLiteral("keine Seiten"));
    FirstB->setEnabled(m_page > 0);
    PriorB->setEnabled(m_page > 0);
    NextB->setEnabled(m_page + 1 < n);
    LastB->setEnabled(m_page + 1 < n);
    if (!n) {
        PageView->clear();
        return;
    }
    const PlacedPage& pg = m_report.prepared().pages[size_t(m_page)];
    if (m_wholePage) {
        // Taking 16 pixels off each direction leaves room around the page, so the fitted image
        // needs no scroll bars.
        const QSize vp = Scroll->viewport()->size() - QSize(16, 16);
        // The smaller of the two ratios makes both width and height fit.
        const double fit = std::min(vp.width() / (pg.width * kScreenDpi / 2540.0),
                                    vp.height() / (pg.height * kScreenDpi / 2540.0));
        // A viewport of 16 pixels or less gives a factor of zero or below, which could not be
        // drawn, so 1.0 is used. The fitted factor is not limited to the range of setZoom().
        m_zoom = fit > 0 ? fit : 1.0;
    }
    const double dpi = kScreenDpi * m_zoom;
    const double s = dpi / 2540.0;
    // At least one pixel each way, because an image of size zero is null and cannot be painted on.
    QImage img(std::max(1, int(std::lround(pg.width * s))), std::max(1, int(std::lround(pg.height * s))),
               QImage::Format_RGB32);
    // Converts dots per inch to dots per metre, so the image's own resolution matches the one
    // drawn with: 96 dpi becomes 3780.
    const int dpm = int(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    // A new QImage holds undefined pixels, so the paper has to be painted before the page content.
    img.fill(Qt::white);
    QPainter p(&img);
    ReportRenderer::drawPage(p, m_report.prepared(), pg, dpi);
    // The painter must be finished before the image it draws on is converted.
    p.end();
    PageView->setPixmap(QPixmap::fromImage(img));
    // The scroll area leaves its widget's size alone by default, so the label has to be resized to
    // the new image for the scroll ranges to follow.
    PageView->resize(img.size());
}

// Uses the form's own printer, unlike PrintDirect(). A cancelled dialog returns before any
// progress is started.
void TfrxPreviewForm::printReport()
{
    QPrintDialog dlg(&printer(), this);
    dlg.setObjectName(QStringLiteral("PrintDialog"));
    if (dlg.exec() != QDialog::Accepted)
        return;
    m_dm.ReportProgressStart();
    m_report.print(printer());
    m_dm.ReportEndDoc();
}

// Follows the same steps as exportTo() does for the other formats: announce the export, start the
// progress, prepare if needed, write, stop, warn on failure.
bool TfrxPreviewForm::exportPdf(const QString& file)
{
    m_dm.onExportFR();
    m_dm.ReportProgressStart();
    if (!m_report.isPrepared())
        m_report.prepare();
    // The first title that is not empty wins: the report's own, then that of its document, and at
    // last the report ID.
    const QString title = !m_report.Title.isEmpty() ? m_report.Title
        : !m_report.document().title.isEmpty()      ? m_report.document().title
                                                    : m_report.ReportID;
    QString error;
    const bool ok = ReportRenderer::toPdfFile(m_report.prepared(), file, title, &error);
    m_dm.ReportProgressStop();
    if (!ok)
        TReportEnvironment::Current().ShowWarning(QString(), error);
    return ok;
}

// This setter and the two below pass the module's wishes on to the layout button; they do nothing
// when the constructor was not offered one.
void TfrxPreviewForm::SetCaption(const QString& caption)
{
    if (LayoutAendernB)
        LayoutAendernB->setText(caption);
}

void TfrxPreviewForm::SetEnabled(bool enabled)
{
    if (LayoutAendernB)
        LayoutAendernB->setEnabled(enabled);
}

void TfrxPreviewForm::SetHint(const QString& hint)
{
    if (LayoutAendernB)
        LayoutAendernB->setToolTip(hint);
}

} // namespace orvik

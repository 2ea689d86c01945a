/*
 * Drives the report preview window and checks its buttons, page navigation, template menu,
 * printing rights and table export. A template file has to be in place before show() runs a report
 * of the same name, and the preview form is built on `reports` only after that. Form, engine and
 * tests share `reports`, so a callback set on it or a template newly loaded into it takes effect
 * in a form that is already open. Results are read from the form's widgets, from the log rows and
 * from the values stored for the year group.
 */
#include "beispieljahrgang_fixture.h"
#include "reports_fixture.h"
#include "data/globaldm.h"
#include "data/infodm.h"
#include "platform/reports/reportdocument.h"
#include "reports/abifrreport.h"
#include "reports/abifrxreportdm.h"
#include "reports/commonreportelements.h"
#include "reports/functions.h"
#include "reports/reportenvironment.h"
#include "reports/reportfront.h"
#include "ui/reports/frxpreviewform.h"
#include "ui/tabexport/frxexportdlg.h"
#include "platform/dataset/memorytable.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QMenu>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

class ReportPreviewTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        // A failed ASSERT in the base SetUp() only leaves that function, so the failure is asked
        // for here before anything is built on a half-made environment.
        if (HasFatalFailure())
            return;
        useTestFolders();
        // Forty rows make a report of two pages, which the page labels and the count of page
        // headers in the first test rely on. Another number of rows or another header height can
        // break them.
        writeTemplate(QDir(env.stand).filePath(QStringLiteral("ErgUebersReport.fr3")), 40);
    }
    // A list of `rows` lines under the standard header.
    static void writeTemplate(const QString& file, int rows)
    {
        ReportDocument d;
        // headedPage() returns the header band, not the page. The page is its parent, and the rows
        // band has to go there, beside the header and not inside it.
        ReportObject* head = headedPage(d, 1600);
        ReportObject* page = head->parent();
        auto marker = std::make_unique<ReportObject>(RObjKind::Memo, QStringLiteral("Kopfzeile"));
        marker->width = 19000;
        marker->height = 1400;
        // The marker text is where the standard header gets merged in. This template holds no
        // object named "KopfSchule", so finding one in the prepared pages proves the merge took
        // place.
        marker->text = TAbiFRReport::HeaderMarker;
        // Ownership passes to the band here, so size and text have to be set before this line.
        head->add(std::move(marker));
        page->add(rowsBand(rows, QStringLiteral("Ergebnisliste, Zeile [Line#] auf Seite [Page#] von [TotalPages#]")));
        // A failed ASSERT leaves only this helper. The calling test runs on and would then show a
        // report whose template is missing.
        ASSERT_TRUE(d.saveToFile(file));
    }
    void show(const QString& id)
    {
        // The identifier must be set before ShowReport(), since it selects the template:
        // "ErgUebersReport" goes with ErgUebersReport.fr3.
        front.id = id;
        front.ShowReport(false);
    }
};

TEST_F(ReportPreviewTest, ShowsTheWholePageWithTheTemplateButton)
{
    show(QStringLiteral("ErgUebersReport"));
    TfrxPreviewForm form(*reports);
    form.show();
    QCoreApplication::processEvents();
    // The pointer is null when the form makes no template button, so it is asserted before the
    // first use.
    ASSERT_NE(form.LayoutAendernB, nullptr);
    EXPECT_EQ(form.LayoutAendernB->text(), QStringLiteral("Vorlage..."));
    EXPECT_EQ(form.LayoutAendernB->width(), 80);
    EXPECT_TRUE(form.LayoutAendernB->isVisible());
    // These two positions together pin the button to the left edge, ahead of the whole-page
    // button.
    EXPECT_LT(form.LayoutAendernB->x(), form.WholePageB->x());
    EXPECT_LE(form.LayoutAendernB->x(), 4);
    EXPECT_EQ(form.objectName(), QStringLiteral("frxPreviewForm"));
    EXPECT_TRUE(form.isModal());
    const int pages = form.pageCount();
    // An ASSERT, because the labels and button states below make sense only with exactly two
    // pages.
    ASSERT_EQ(pages, 2);
    EXPECT_EQ(form.PageLabel->text(), QStringLiteral("Seite 1 von 2"));
    EXPECT_TRUE(form.wholePage());
    // the whole page fits the view
    EXPECT_LE(form.PageView->height(), form.Scroll->viewport()->height());
    // On page 1 there is nothing before, and one click on "next" reaches the last page, where that
    // button goes off in turn.
    EXPECT_FALSE(form.PriorB->isEnabled());
    form.NextB->click();
    EXPECT_EQ(form.PageLabel->text(), QStringLiteral("Seite 2 von 2"));
    EXPECT_FALSE(form.NextB->isEnabled());
    // Back to page 1 before zooming. Zooming in leaves whole-page mode and makes the page higher
    // than the viewport, and the whole-page button restores the mode.
    form.FirstB->click();
    form.ZoomInB->click();
    EXPECT_FALSE(form.wholePage());
    EXPECT_GT(form.PageView->height(), form.Scroll->viewport()->height());
    form.WholePageB->click();
    EXPECT_TRUE(form.wholePage());
    EXPECT_NE(form.PrintB, nullptr);
    EXPECT_NE(form.ExportB, nullptr);
    // the merged standard header shows on every page
    int kopf = 0;
    // Each match adds 1, so one header on each of the two pages gives 2. A header merged into the
    // first page alone would give 1.
    for (const PlacedPage& p : reports->Report->prepared().pages)
        for (const PlacedItem& it : p.items)
            kopf += it.name == QLatin1String("KopfSchule");
    EXPECT_EQ(kopf, 2);
    EXPECT_EQ(logRows(QStringLiteral("FastReport anzeigen"), QStringLiteral("ErgUebersReport")), 1);

    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(form.grab().save(dir + QStringLiteral("/report_preview.png"), "PNG"));

    // the menu
    form.LayoutAendernB->click();
    // The click returns while the menu is still open, so its entries can be read here and the test
    // closes it itself.
    ASSERT_NE(form.LayoutPopup, nullptr);
    QStringList items;
    // A disabled entry gets the suffix " (aus)", so one list comparison checks wording, order and
    // enabled state together.
    for (QAction* a : form.LayoutPopup->actions())
        items << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (aus)"));
    EXPECT_EQ(items, (QStringList{QStringLiteral("Standardvorlage verwenden"), QStringLiteral("Vorlage zuweisen"),
                                  QStringLiteral("aktuelle Vorlage bearbeiten")}));
    form.LayoutPopup->close();

    // printing and exporting: "bitte warten..." while the engine works
    QStringList captions;
    // Setting this callback replaces the one in place, so ReportBeforePrint() is called by hand to
    // keep the normal preparation going. The button's text and state are then noted while the
    // engine is at work.
    reports->Report->onBeforePrint = [&](const ReportObject&) {
        reports->ReportBeforePrint();
        captions << form.LayoutAendernB->text() + (form.LayoutAendernB->isEnabled() ? u'+' : u'-');
    };
    // Without dropping the prepared pages the export could reuse them, and the callback would not
    // run.
    reports->Report->clearPrepared();
    EXPECT_TRUE(form.exportPdf(folders.filePath(QStringLiteral("liste.pdf"))));
    ASSERT_FALSE(captions.isEmpty());
    // The last character is the state: "-" means disabled, "+" enabled. So the button showed the
    // waiting text and was locked at the first callback.
    EXPECT_EQ(captions.first(), QStringLiteral("bitte warten...-"));
    EXPECT_EQ(form.LayoutAendernB->text(), QStringLiteral("Vorlage..."));
    EXPECT_TRUE(form.LayoutAendernB->isEnabled());
    EXPECT_EQ(logRows(QStringLiteral("FastReport exportieren"), QStringLiteral("ErgUebersReport")), 1);
}

TEST_F(ReportPreviewTest, OfferedByIdentifierAndRight)
{
    // "StandardVorlage": no button, its stored assignment is deleted
    writeTemplate(QDir(env.stand).filePath(QStringLiteral("StandardVorlage.fr3")), 3);
    InfoDM()->SetJahrgInfoString(QStringLiteral("Layout StandardVorlage"), QStringLiteral("x.fr3"));
    show(QStringLiteral("StandardVorlage"));
    {
        // The block ends this form's life before the rights change and the next report is shown.
        TfrxPreviewForm form(*reports);
        EXPECT_EQ(form.LayoutAendernB, nullptr);
        EXPECT_EQ(form.findChild<QToolButton*>(QStringLiteral("LayoutAendernB")), nullptr);
    }
    EXPECT_EQ(jahrgInfo(QStringLiteral("Layout StandardVorlage")), QStringLiteral("<none>"));

    // without the right the button is there but invisible; printing and
    // exporting go with their rights
    env.denied = {TAbiFrxReportDM::RechtLayoutBearbeiten, TAbiFrxReportDM::RechtDrucken, TAbiFrxReportDM::RechtExport};
    show(QStringLiteral("ErgUebersReport"));
    TfrxPreviewForm form(*reports);
    form.show();
    // The two cases differ on purpose: a missing right leaves the template button in place but
    // hidden, while the print and export buttons are not created at all.
    ASSERT_NE(form.LayoutAendernB, nullptr);
    EXPECT_FALSE(form.LayoutAendernB->isVisible());
    EXPECT_EQ(form.PrintB, nullptr);
    EXPECT_EQ(form.ExportB, nullptr);
}

TEST_F(ReportPreviewTest, AssigningATemplateFromAnotherFolderFallsBack)
{
    show(QStringLiteral("ErgUebersReport"));
    TfrxPreviewForm form(*reports);
    form.show();
    QDir().mkpath(folders.filePath(QStringLiteral("anderswo")));
    writeTemplate(folders.filePath(QStringLiteral("anderswo/Fremd.fr3")), 2);
    QString startedIn;
    // Stands in for the file dialog. It notes the folder the dialog would start in and answers
    // with a file outside the layout folder.
    reports->chooseFile = [&](const QString& start) {
        startedIn = start;
        return folders.filePath(QStringLiteral("anderswo/Fremd.fr3"));
    };
    // Messages from the first show are dropped, so the exact comparison below covers the
    // assignment alone.
    messages.texts.clear();
    // The click opens the menu, and the action is then looked up by its object name in
    // LayoutPopup.
    form.LayoutAendernB->click();
    QAction* assign = form.LayoutPopup->findChild<QAction*>(QStringLiteral("LayoutZuweisen"));
    ASSERT_NE(assign, nullptr);
    assign->trigger();
    form.LayoutPopup->close();
    EXPECT_EQ(startedIn, layoutDir);
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral("Layout-Datei Fremd.fr3 wurde nicht gefunden. Standard-Layout wird verwendet.")});
    // An assignment is kept as a bare file name, as "Eigen.fr3" below shows. Fremd.fr3 does not
    // lie in the layout folder, so nothing stays stored and the standard template is used.
    EXPECT_EQ(jahrgInfo(QStringLiteral("Layout ErgUebersReport")), QStringLiteral("<none>"));
    EXPECT_TRUE(front.changed);
    // One show came from the test itself, the second from the assignment, which runs the report
    // again even when it falls back.
    EXPECT_EQ(front.shows, 2);

    // from the layout folder the assignment is kept in the year group
    writeTemplate(QDir(layoutDir).filePath(QStringLiteral("Eigen.fr3")), 5);
    reports->chooseFile = [&](const QString&) { return QDir(layoutDir).filePath(QStringLiteral("Eigen.fr3")); };
    assign->trigger();
    EXPECT_EQ(jahrgInfo(QStringLiteral("Layout ErgUebersReport")), QStringLiteral("Eigen.fr3"));
    EXPECT_EQ(reports->LoadedFile, QDir(layoutDir).filePath(QStringLiteral("Eigen.fr3")));
    // The open form follows the newly loaded template: five rows fit on one page, where the forty
    // of the standard template needed two.
    EXPECT_EQ(form.PageLabel->text(), QStringLiteral("Seite 1 von 1"));

    // "Standardvorlage verwenden" deletes it again
    QAction* standard = form.LayoutPopup->findChild<QAction*>(QStringLiteral("StandardLayoutVerwenden"));
    ASSERT_NE(standard, nullptr);
    standard->trigger();
    EXPECT_EQ(jahrgInfo(QStringLiteral("Layout ErgUebersReport")), QStringLiteral("<none>"));
}

TEST_F(ReportPreviewTest, InTabelleDateiOpensTheTableExportWithTheReportsData)
{
    MemoryTable schueler, kurse;
    for (MemoryTable* t : {&schueler, &kurse}) {
        t->addField(QStringLiteral("Name"), QMetaType::QString, 20);
        t->open();
        t->appendRecord({QStringLiteral("Zeile")});
    }
    show(QStringLiteral("ErgUebersReport"));
    // The order of these calls is the order expected in the dialog. `kurse` goes first although it
    // is declared second.
    reports->Report->addDataset(&kurse, QStringLiteral("Kurse"));
    reports->Report->addDataset(&schueler, QStringLiteral("Schueler"));
    reports->Report->addUserDataset(QStringLiteral("Bericht"));
    TfrxPreviewForm form(*reports);
    form.show();
    QCoreApplication::processEvents();
    ASSERT_NE(form.ExportMenu, nullptr);
    ASSERT_NE(form.DatenExportTabelleDatei, nullptr);
    EXPECT_EQ(form.DatenExportTabelleDatei->text(), QStringLiteral("in Tabelle/Datei"));
    EXPECT_TRUE(form.ExportMenu->actions().contains(form.DatenExportTabelleDatei));

    // Collects what the runner sees, so that the checks can be made after the dialog is gone.
    struct Seen {
        int runs = 0;
        QString title;
        Dataset* main = nullptr;
        QList<Dataset*> weitere;
        bool parentIsPreview = false;
    } seen;
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    // The runner takes the place of the dialog's own modal run, so the test decides when it is
    // closed. It belongs to the class and not to one form.
    TfrxPreviewForm::SetExportDlgRunner([&](TFrxExportDlg& dlg) {
        ++seen.runs;
        seen.title = dlg.windowTitle();
        seen.main = dlg.mainDS;
        seen.weitere = dlg.addDS;
        seen.parentIsPreview = dlg.parentWidget() == &form;
        dlg.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(dlg.grab().save(dir + QStringLiteral("/report_preview_tabellenexport.png"), "PNG"));
        dlg.AbbrechenBtn->click();
    });
    form.DatenExportTabelleDatei->trigger();
    // The runner holds references to locals of this test, so it has to be taken out before they go
    // out of scope. Otherwise a later form would call into dead variables.
    TfrxPreviewForm::SetExportDlgRunner({});
    EXPECT_EQ(seen.runs, 1);
    EXPECT_EQ(seen.title, QStringLiteral("Daten exportieren"));
    EXPECT_EQ(seen.main, nullptr); // a front without a main dataset
    // the database datasets in report order; the user dataset has none
    EXPECT_EQ(seen.weitere, (QList<Dataset*>{&kurse, &schueler}));
    EXPECT_TRUE(seen.parentIsPreview);
}

} // namespace
} // namespace orvik::testing

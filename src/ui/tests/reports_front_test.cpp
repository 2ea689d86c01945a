/*
 * Prints reports from the example year group through the front that opens the preview, and checks
 * what the user would see there. Printing does not return until the preview closes, so a test
 * first hands its check to whenPreviewOpens and then prints. A timer runs the check on the open
 * preview and closes it, after which the test compares the values the check copied out. The
 * fixture installs the report windows and the shared report data module, and maps identifiers to
 * the report objects that print them.
 */
#include "beispieljahrgang_fixture.h"
#include "reports_fixture.h"
#include "data/globaldm.h"
#include "data/infodm.h"
#include "platform/dataset/sqldataset.h"
#include "platform/reports/reportexport.h"
#include "platform/ui/fehlerbericht.h"
#include "platform/util/fehlersammler.h"
#include "reports/stundenplanreport.h"
#include "reports/schuelerstundenplanreport.h"
#include "reports/ergueberreport.h"
#include "reports/mdlergebnissereport.h"
#include "reports/niederschriftenreport.h"
#include "reports/pplistenreport.h"
#include "reports/schmitteilinforeport.h"
#include "reports/schmitteilreport.h"
#include "reports/weiteremdlsreport.h"
#include "reports/abifrreport.h"
#include "reports/abifrxhelper.h"
#include "reports/frxuserdataset.h"
#include "reports/abifrxreportdm.h"
#include "reports/commonreportelements.h"
#include "reports/datasetreport.h"
#include "reports/frxdbdataset.h"
#include "reports/functions.h"
#include "reports/klassenlistereport.h"
#include "reports/kursephlistereport.h"
#include "planner/kw.h"
#include "reports/kurslistereport.h"
#include "reports/kwbelegmatrixreport.h"
#include "reports/leistungsuebersreport.h"
#include "reports/pgranzlistereport.h"
#include "reports/pgrlistereport.h"
#include "reports/schuelerthemenreport.h"
#include "reports/wahlmitteilreport.h"
#include "reports/wahluebersreport.h"
#include "reports/leistg11uebersreport.h"
#include "domain/abitypes.h"
#include "reports/reportenvironment.h"
#include "reports/reportidentifiers.h"
#include "ui/reports/frxpreviewform.h"
#include "ui/tabexport/frxexportdlg.h"
#include "ui/reports/reportwindows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>

#include <optional>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// The folder lies beside the test executable. mkpath also succeeds when the folder exists, so each
// screenshot can call this without a check of its own.
QString screenshotDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

// Runs `check` on the preview once it is open, then closes it.
void whenPreviewOpens(std::function<void(TfrxPreviewForm&)> check)
{
    // The timer has no parent and lives on the heap because it must outlive this function: it
    // ticks later, inside the event loop of the preview. Call this before the printing call, and
    // print in the same scope, since the checks capture the test's locals by reference.
    auto* t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, check] {
        TfrxPreviewForm* f = TfrxPreviewForm::OpenPreview();
        // Until a preview exists and is visible, the tick does nothing and the next one, 20 ms
        // later, tries again.
        if (!f || !f->isVisible())
            return;
        // Stopped before the check runs, so that a check which itself spins an event loop cannot
        // be entered a second time by another tick.
        t->stop();
        // Deleted later, not here, because this lambda belongs to a connection of the timer that
        // is just emitting its signal.
        t->deleteLater();
        check(*f);
        // Closing the preview lets the blocked printing call return. A failed ASSERT inside the
        // check leaves only the check, so this line is still reached.
        f->reject();
    });
    t->start();
}

// Adds to the report module of the base fixture what printing from a window needs: the module as
// the shared one, the installed report windows and a pupil list as sample data.
class ReportFrontTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this test the
        // lines below would use info and reports even when they were not set up.
        if (HasFatalFailure())
            return;
        // The tests look for this school name in the printed pages and the exported PDFs, so
        // changing it means changing those expectations too.
        info->SetAllgInfoString(QStringLiteral("SchulBez1"), QStringLiteral("Gymnasium am Südwall"));
        SetAbiFrxReportDM(reports.get());
        TReportWindows::Install();
        pupils = std::make_unique<SqlDataset>(dm->connectionJahrgangDB(),
                                              QStringLiteral("SELECT SchuelerNr, Nachname, Vorname FROM schueler ORDER BY Nachname, Vorname"));
    }
    // Undoes SetUp in reverse order. The dataset goes while its year group connection is still
    // open, and the shared module pointer is cleared before the base class destroys the module it
    // points to.
    void TearDown() override
    {
        pupils.reset();
        TReportWindows::Uninstall();
        SetAbiFrxReportDM(nullptr);
        ReportWindowTest::TearDown();
    }
    // The introductory-phase lists through their report forms (their
    // templates need the forms' datasets); false for other identifiers.
    bool printEPhase(const QString& id)
    {
        const QSqlDatabase db = dm->connectionJahrgangDB();
        // A predicate that accepts each value it is asked about, so it holds nothing back from the
        // lists.
        const auto alle = [](const QString&) { return true; };
        if (id == QLatin1String("KlassenlisteReport")) {
            TKlassenListeReport(db, alle).DruckeListe({});
        } else if (id == QLatin1String("KursEPhListeReport")) {
            TKursEPhListeReport(db, alle).DruckeListe(false, {}, {}, TKursEPhListeReport::nachKurskuerzel, {wfNormal},
                                                      {kaNormal}, {1, 2}, {});
        } else if (id.startsWith(QLatin1String("Leistg11Uebers"))) {
            // The identifier carries the variant: the ending "2018" sets ab2018, and "Quer"
            // anywhere in it makes the first argument of DruckeListe true. An identifier with
            // neither gets false for both.
            TLeistg11UebersReport r(db, alle);
            r.ab2018 = id.endsWith(QLatin1String("2018"));
            // Unknown identifiers travel on from here to printPlaner and from there to
            // printPruefung. False comes back only when none of the three has a branch for them,
            // and then nothing has been printed.
            r.DruckeListe(id.contains(QLatin1String("Quer")), nullptr, QStringLiteral("11a"), {wfNormal}, {kaNormal}, 1);
        } else if (!printPlaner(id, db)) {
            return false;
        }
        return true;
    }
    // The planner printouts and exam-group lists.
    bool printPlaner(const QString& id, const QSqlDatabase& db)
    {
        // One course type and one kind of choice are enough for these lists; the sets are shared
        // by the branches below.
        const QSet<int> ka{kaNormal}, wf{wfNormal};
        if (id == QLatin1String("Belegmatrix")) {
            // The matrix is printed from a default-constructed TKW, with no courses put into it
            // here.
            TKW kw;
            TKWBelegMatrixReport().DruckeListe(kw, {});
        } else if (id == QLatin1String("SchuelerListeKursweise")) {
            TKursListeReport(db, nullptr).DruckeListe({}, {1, 2, 3, 4}, {}, true, TKursListeReport::nachKurskuerzel, wf, ka,
                                                      {PGK, pkP1, pkP2, pkP3, pkP4, pkP5});
        } else if (id == QLatin1String("WahlMitteilReport")) {
            TWahlMitteilReport(db, nullptr).DruckeListe(QStringLiteral("12012"), false, true, true, {}, wf, ka, {1, 2, 3, 4});
        } else if (id == QLatin1String("WahlUebersReport")) {
            TWahlUebersReport(db, nullptr).DruckeListe(false, 1, ka, wf);
        } else if (id == QLatin1String("SchuelerThemenReport")) {
            TSchuelerThemenReport(db, nullptr).DruckeReport(TSchuelerThemenReport::alleSchueler, {}, nullptr, nullptr);
        } else if (id == QLatin1String("LeistungsUebers")) {
            TLeistungsUebersReport(db, nullptr).DruckeListe(TLeistungsUebersReport::nachTutor, {}, {}, wf, ka);
        } else if (id == QLatin1String("PGRListeReport")) {
            TPGRListeReport(db, nullptr).DruckeListe({}, false, pgrlAbiturSpalten, {}, true);
        } else if (id == QLatin1String("PGRAnzListeReport")) {
            TPGRAnzListeReport(db).DruckeListe(pgMdl);
        } else {
            // The last link of the chain: its answer is passed back unchanged, so a false here
            // reaches the caller of printEPhase.
            return printPruefung(id);
        }
        return true;
    }
    // The oral-exam printouts through their report objects.
    bool printPruefung(const QString& id)
    {
        const QSqlDatabase db = dm->connectionJahrgangDB();
        const auto alle = [](const QString&) { return true; };
        TFehlerSammler fehler;
        // For the NiederschriftenPK identifiers the last character selects the conference: "1"
        // prints the first list, "2" the second, and any other ending the third. A new identifier
        // with that prefix would therefore land in the third without notice.
        if (id == QLatin1String("ErgUebersReport"))
            TErgUebersReport(db, alle).DruckeBestandenListe(fehler);
        else if (id == QLatin1String("SchMitteilReport"))
            TSchMitTeilReport(db, alle).DruckeListe(0, {}, QStringLiteral("15.04.2019, 12:00 Uhr"), QStringLiteral("10.04.2019"));
        else if (id == QLatin1String("SchMitteilInfoReport"))
            TSchMitTeilInfoReport(db, alle).DruckeListe(2, true, {});
        else if (id == QLatin1String("MdlErgebnisseReport"))
            TmdlErgebnisseReport(db, alle).DruckeListe(0, QStringLiteral("4"), {}, QString(), QStringLiteral("4999999"), QString());
        else if (id == QLatin1String("WeitereMdls"))
            TWeitereMdlsReport(db, alle).DruckeListe();
        else if (id.startsWith(QLatin1String("NiederschriftenPK")))
            id.endsWith(u'1') ? TNiederschriftenReport(db, alle).Drucke1KonferenzListe(0)
            : id.endsWith(u'2') ? TNiederschriftenReport(db, alle).Drucke2KonferenzListe(0)
                                : TNiederschriftenReport(db, alle).Drucke3KonferenzListe(0, 0);
        else if (id == QLatin1String("PPTutorReport"))
            TPPTutorReport(db, alle).ErstelleListe({}, 0, false);
        else if (id == QLatin1String("PPLehrerReport"))
            TPPLehrerReport(db, alle).ErstelleListe({}, 0, false);
        else if (id == QLatin1String("PPTagesListeReport"))
            TPPTagesListeReport(db, alle).ErstelleListe(true, 0);
        else if (id == QLatin1String("StundenplanReport"))
            TStundenplanReport(db, alle).ErzeugeReport(QStringLiteral("12001"), TStundenplanReport::StufeVonHalbjahr(2), 2);
        else if (id == QLatin1String("StundenPlan")) {
            // The half-year is set first, then the plan is calculated for the one pupil, and only
            // then printed.
            TSchuelerStundenplanReport r(db);
            r.HalbjahrWaehlen(0);
            r.Berechnen(QStringLiteral("12001"));
            r.Drucken();
        } else if (id == QLatin1String("Schulbescheinigung")) {
            // This report takes its pupil from the dataset it is given, so the query is narrowed
            // to one pupil number and opened beforehand. The dataset is a local and must stay
            // alive until Drucken returns.
            SqlDataset schueler(db, QStringLiteral("SELECT * FROM schueler WHERE SchuelerNr = '12001'"));
            schueler.open();
            TSchulbescheinigungReport(&schueler).Drucken();
        }
        else
            return false;
        return true;
    }
    // A list of the example year group's pupils on `id`.
    void printPupils(const QString& id)
    {
        // The report object is local, which works because Print comes back only after the preview
        // has been closed.
        TDatasetReport rep(&window);
        rep.SetReportID(id);
        rep.Titel = QStringLiteral("Schülerliste");
        rep.Untertitel = QStringLiteral("Jahrgang 1612");
        // The report's main dataset and SetDataSet below both refer to the fixture's pupils, which
        // is why the table export test can expect exactly that pointer.
        rep.MainFrxDBDataset = new TfrxDBDataset(&window, pupils.get(), QStringLiteral("Abfrage"));
        rep.SetDataSet(pupils.get());
        rep.Print();
    }
    // COUNT(*) gives one row with the number. If the query yields nothing, value(0) is an empty
    // string and toInt makes 0 of it, so a failed query looks like an empty log.
    int logRows(const QString& text, const QString& wert)
    {
        return rootColumn(QStringLiteral("SELECT COUNT(*) FROM `sevrano_%1_basedata`.log WHERE bezeichnung = '%2' AND wert = '%3'")
                              .arg(schoolNumber, text, wert))
            .value(0)
            .toInt();
    }
    // Belongs to the fixture so that it outlives each print; TearDown releases it before the
    // connection closes.
    std::unique_ptr<SqlDataset> pupils;
    // A plain QObject is enough where reports, datasets and helpers ask for the window they are
    // printed from.
    QObject window;
};

TEST_F(ReportFrontTest, PreviewButtonsFollowTheRights)
{
    // The rights taken away, the buttons still expected with them, and the file name of the
    // screenshot, which also labels failures.
    struct Case {
        QStringList denied;
        bool print, exportButton;
        const char* shot;
    };
    const Case cases[] = {
        {{}, true, true, "report_front_all_rights.png"},
        {{TAbiFrxReportDM::RechtExport}, true, false, "report_front_no_export.png"},
        {{TAbiFrxReportDM::RechtExport, TAbiFrxReportDM::RechtDrucken}, false, false, "report_front_no_print.png"},
    };
    for (const Case& c : cases) {
        // The rights must be set before printing, because each round opens a new preview that is
        // built under them.
        env.denied = c.denied;
        // Guards against a silent pass: if no preview opened, none of the expectations in the
        // check would run.
        bool seen = false;
        whenPreviewOpens([&](TfrxPreviewForm& f) {
            seen = true;
            // A button without its right is not created at all, so the pointer is compared with
            // null instead of asking whether the button is enabled.
            EXPECT_EQ(f.PrintB != nullptr, c.print) << c.shot;
            EXPECT_EQ(f.ExportB != nullptr, c.exportButton) << c.shot;
            // Zooming, searching, paging and page setup must be there in each case, whatever
            // rights are denied.
            for (QWidget* w : std::initializer_list<QWidget*>{f.ZoomInB, f.ZoomOutB, f.WholePageB, f.FindEdit, f.FindB,
                                                              f.FirstB, f.NextB, f.PageSetupB})
                EXPECT_NE(w, nullptr);
            EXPECT_EQ(f.LayoutAendernB, nullptr); // a standard list
            EXPECT_GE(f.pageCount(), 1);
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Vorschau"));
            EXPECT_TRUE(f.grab().save(screenshotDir() + u'/' + QLatin1String(c.shot), "PNG"));
        });
        printPupils(QStringLiteral("StandardVorlage"));
        EXPECT_TRUE(seen) << c.shot;
    }
}

TEST_F(ReportFrontTest, ExportsFindAndDirectPrinting)
{
    // The log may already hold rows for this template, so the test later compares the difference
    // and not the total.
    const int before = logRows(QStringLiteral("FastReport exportieren"), QStringLiteral("StandardVorlageQuer"));
    whenPreviewOpens([&](TfrxPreviewForm& f) {
        ASSERT_NE(f.ExportMenu, nullptr);
        QStringList items;
        for (QAction* a : f.ExportMenu->actions())
            items << a->text();
        // Compares the texts and their order, so a new or moved menu entry has to be entered here
        // as well.
        EXPECT_EQ(items, (QStringList{"PDF-Datei...", "PNG-Bilder...", "JPEG-Bilder...", "CSV-Datei...", "Textdatei...",
                                      "Excel-Datei (XLSX)...", "Excel-Datei, ein Blatt (XLSX)...", "HTML-Datei...",
                                      "in Tabelle/Datei"}));
        const QString dir = folders.path();
        EXPECT_TRUE(f.exportTo(TfrxPreviewForm::ExportPdf, dir + QStringLiteral("/liste.pdf")));
        EXPECT_TRUE(f.exportTo(TfrxPreviewForm::ExportCsv, dir + QStringLiteral("/liste.csv")));
        EXPECT_TRUE(f.exportTo(TfrxPreviewForm::ExportJpeg, dir + QStringLiteral("/liste.jpg")));
        EXPECT_TRUE(f.exportTo(TfrxPreviewForm::ExportXlsx, dir + QStringLiteral("/liste.xlsx")));
        EXPECT_TRUE(f.exportTo(TfrxPreviewForm::ExportXlsxOneSheet, dir + QStringLiteral("/ganz.xlsx")));
        EXPECT_TRUE(f.exportTo(TfrxPreviewForm::ExportHtml, dir + QStringLiteral("/liste.html")));
        EXPECT_TRUE(f.exportTo(TfrxPreviewForm::ExportText, dir + QStringLiteral("/liste.txt")));
        EXPECT_TRUE(f.exportTo(TfrxPreviewForm::ExportPng, dir + QStringLiteral("/liste.png")));
        // The folder "fehlt" was never made, so the file cannot be written and exportTo has to
        // report that by returning false.
        EXPECT_FALSE(f.exportTo(TfrxPreviewForm::ExportCsv, dir + QStringLiteral("/fehlt/liste.csv")));
        // find moves to a page that holds the text
        EXPECT_FALSE(f.findText(QStringLiteral("gibt es nicht")));
        // The search steps below rely on exactly two pages: index 1 is the last one, and the next
        // hit after it can only be found by wrapping to index 0.
        ASSERT_EQ(f.pageCount(), 2);
        EXPECT_TRUE(f.findText(QStringLiteral("seite 2 von")));
        EXPECT_EQ(f.pageIndex(), 1);
        EXPECT_TRUE(f.findText(QStringLiteral("Schülerliste"))); // on every page: the next one, wrapping
        EXPECT_EQ(f.pageIndex(), 0);
    });
    printPupils(QStringLiteral("StandardVorlageQuer"));
    // Eight exports succeed and one fails, yet nine new rows are expected: the failed attempt is
    // logged too.
    EXPECT_EQ(logRows(QStringLiteral("FastReport exportieren"), QStringLiteral("StandardVorlageQuer")), before + 9);
    QFile csv(folders.filePath(QStringLiteral("liste.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    // In the ANSI code page ü is the single byte FC, while UTF-8 would write C3 BC. The escape
    // ends before the "l" because that is no hexadecimal digit.
    EXPECT_TRUE(bytes.contains("Sch\xFClerliste")) << "ANSI code page";
    // the landscape header's date stands at the right edge, in a column of its own
    EXPECT_TRUE(bytes.contains("SchuelerNr;Nachname;;Vorname;\r\n")) << bytes.left(600).toStdString();
    // Needs the pdfinfo tool on the search path. If it cannot be started, waitForFinished returns
    // false and the test fails here.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {folders.filePath(QStringLiteral("liste.pdf"))});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString pdf = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(pdf.contains(QStringLiteral("Creator:         Orvik"))) << pdf.toStdString();
    QFile pdfFile(folders.filePath(QStringLiteral("liste.pdf")));
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    // The version mark is exactly eight characters long, so the first eight bytes must equal it.
    EXPECT_TRUE(pdfFile.read(8).startsWith("%PDF-1.6"));

    // direct printing: the print dialog; cancelling prints nothing and is no error
    QString dialog;
    // ShowReport(true) blocks in the modal dialog, so the closing has to be scheduled before it
    // and runs in the dialog's own event loop. If no modal window is up after 50 ms, the name
    // stays empty and the last expectation fails.
    QTimer::singleShot(50, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            dialog = w->objectName();
            // The cast assumes that the active modal window is a QDialog, as the print dialog is.
            static_cast<QDialog*>(w)->reject();
        }
    });
    TAbiFrxHelper front(&window);
    front.SetReportID(QStringLiteral("StandardKopf"));
    EXPECT_NO_THROW(front.ShowReport(true));
    EXPECT_EQ(dialog, QStringLiteral("PrintDialog"));
}

TEST_F(ReportFrontTest, RunTimeListOffersItsRowsToTheTableExport)
{
    // Copied out of the dialog, since dialog and preview are both gone when the expectations run.
    Dataset* main = nullptr;
    QList<Dataset*> weitere;
    QString title;
    whenPreviewOpens([&](TfrxPreviewForm& f) {
        ASSERT_NE(f.DatenExportTabelleDatei, nullptr);
        // The runner receives the finished dialog in place of the usual display, so the test can
        // read its datasets, take a picture and dismiss it without a user.
        TfrxPreviewForm::SetExportDlgRunner([&](TFrxExportDlg& dlg) {
            main = dlg.mainDS;
            weitere = dlg.addDS;
            title = dlg.windowTitle();
            dlg.show();
            EXPECT_TRUE(dlg.grab().save(screenshotDir() + QStringLiteral("/report_front_tabellenexport.png"), "PNG"));
            dlg.reject();
        });
        f.DatenExportTabelleDatei->trigger();
        // The runner is a static setting that refers to locals of this test, so it is emptied as
        // soon as the action has run.
        TfrxPreviewForm::SetExportDlgRunner({});
    });
    printPupils(QStringLiteral("StandardVorlage"));
    EXPECT_EQ(title, QStringLiteral("Daten exportieren"));
    // Compares pointers: the export must be offered the very dataset that was printed, not another
    // one with equal rows.
    EXPECT_EQ(main, pupils.get());
    // the printed rows, besides the datasets the standard header may bring
    EXPECT_TRUE(weitere.contains(pupils.get()));
}

TEST_F(ReportFrontTest, ErrorListPrintsItsGrid)
{
    TFehlerBericht list;
    list.NewBericht(QStringLiteral("Prüfung der Belegung"), {QStringLiteral("Schüler"), QStringLiteral("Problem")});
    list.AddFehler({QStringLiteral("Anna Albers"), QStringLiteral("Kurs fehlt")});
    // An empty cell must not suppress its row; "Ben Brandt" is expected on the page below.
    list.AddFehler({QStringLiteral("Ben Brandt"), QString()});
    EXPECT_TRUE(list.PrintButton->isEnabled());
    QStringList texts;
    QString title;
    whenPreviewOpens([&](TfrxPreviewForm& f) {
        title = reports->Report->Title.isEmpty() ? QString() : reports->Report->Title;
        // Reads the text from the prepared page, not from the picture. Each laid-out line is one
        // entry, so the later contains calls match whole lines and not parts of them.
        for (const PlacedItem& it : reports->Report->prepared().pages.at(0).items)
            for (const PlacedLine& l : it.lines)
                texts << l.text;
        EXPECT_TRUE(f.grab().save(screenshotDir() + QStringLiteral("/report_front_fehlerbericht.png"), "PNG"));
    });
    list.PrintButton->click();
    // The first text shows that the title given to NewBericht is printed behind the prefix
    // "Fehlerbericht: ". The last is the school name from SetUp.
    for (const char* t : {"Fehlerbericht: Prüfung der Belegung", "Schüler", "Problem", "Anna Albers", "Kurs fehlt",
                          "Ben Brandt", "Gymnasium am Südwall"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " in " << texts.join(u'|').toStdString();
    // Printing is available only while the report windows are installed; the existing button has
    // to follow when they are removed.
    TReportWindows::Uninstall();
    EXPECT_FALSE(list.PrintButton->isEnabled());
}

TEST_F(ReportFrontTest, EveryPrintedIdentifierRendersFromTheExampleYearGroup)
{
    // The loop follows the identifier table, so a new printed entry is tested without a change
    // here unless it needs datasets or a report object of its own.
    for (const auto& e : TReportIdentifiers::All()) {
        if (!e.printed)
            continue;
        // Stays 0 if no preview opens, which makes the page check at the end of the round fail for
        // this identifier.
        int pages = 0;
        QString shown;
        whenPreviewOpens([&](TfrxPreviewForm& f) {
            pages = f.pageCount();
            for (const PlacedItem& it : reports->Report->prepared().pages.at(0).items)
                for (const PlacedLine& l : it.lines)
                    shown += l.text + u'|';
            const QString pdf = folders.filePath(e.identifier + QStringLiteral(".pdf"));
            EXPECT_TRUE(f.exportPdf(pdf));
            QProcess p;
            // The "-" sends the text to standard output. Finding the school name there shows that
            // the PDF holds extractable text and not just a picture of it.
            p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
            ASSERT_TRUE(p.waitForFinished(30000));
            EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("Gymnasium am Südwall")))
                << e.identifier.toStdString();
        });
        // Three ways to print: the standard templates with the pupil list, identifiers with a
        // report object through printEPhase, which prints as part of the condition, and the rest
        // through a plain helper with the datasets made below.
        if (e.identifier.startsWith(QLatin1String("StandardVorlage"))) {
            printPupils(e.identifier);
            EXPECT_TRUE(shown.contains(QStringLiteral("Nachname|"))) << shown.toStdString();
        } else if (!printEPhase(e.identifier)) {
            // the choice lists read their rows from the window's "Bericht"
            std::optional<TfrxUserDataSet> bericht;
            if (e.identifier.startsWith(QLatin1String("Kurswahlenliste")))
                bericht.emplace(&window, QStringLiteral("Bericht"));
            // the subject matrix walks two datasets and answers its names from its window
            std::optional<TfrxUserDataSet> horz, vert;
            const bool matrix = e.identifier == QLatin1String("FaecherWahlUebers");
            // The report object is shared by the whole loop, so its handler is kept here and put
            // back after printing.
            const auto vorher = reports->Report->onGetValue;
            if (matrix) {
                horz.emplace(&window, QStringLiteral("HorzDS"), 2);
                vert.emplace(&window, QStringLiteral("VertDS"), 2);
                // Names from the list are answered here first and others go to the earlier
                // handler, if there is one. "EPhWahlen" yields the boolean false, while
                // "FachHorz", for example, yields the text "FachHorz".
                reports->Report->onGetValue = [vorher](const QString& n, QVariant& v) {
                    static const QStringList namen{"EPhWahlen", "PKennungen", "Kurstypen", "Schwerpunkte", "Semester",
                                                   "Klasse", "FachHorz", "FachVert", "FachInfo"};
                    if (!namen.contains(n, Qt::CaseInsensitive))
                        return vorher && vorher(n, v);
                    v = n.compare(QLatin1String("EPhWahlen"), Qt::CaseInsensitive) == 0 ? QVariant(false) : QVariant(n);
                    return true;
                };
            }
            // the averages, the return and the Fachhochschulreife read one row of their window's
            // datasets; every other name answers itself
            std::vector<std::unique_ptr<TfrxUserDataSet>> statistik;
            const bool fhr = e.identifier.startsWith(QLatin1String("FHRSchulischReport2018Duplex"));
            const bool abirm =
                fhr || e.identifier == QLatin1String("DNotenUebers") || e.identifier == QLatin1String("Rueckmeldung");
            if (abirm) {
                const QStringList namen =
                    fhr ? QStringList{"SchuelerFr", "Block1Fr", "Block2Fr", "ZusaetzlichFr", "SemesterFr"}
                        : QStringList{"frGruppen", "BesteSchueler", "ErgebnisseBest", "GebJGAnzahl"};
                // The datasets must exist before ShowReport and last until it returns, so the
                // vector holds them to the end of the block.
                for (const QString& n : namen)
                    statistik.push_back(std::make_unique<TfrxUserDataSet>(&window, n, 1));
                // The reverse order of the matrix handler: the earlier handler is asked first, and
                // only a name it cannot answer stands for itself. No name is left without a value.
                reports->Report->onGetValue = [vorher](const QString& n, QVariant& v) {
                    if (vorher && vorher(n, v))
                        return true;
                    v = n;
                    return true;
                };
            }
            TAbiFrxHelper front(&window);
            front.SetReportID(e.identifier);
            front.ShowReport(false);
            // Left in place, the handler would answer names for the identifiers that follow and
            // hide values missing there.
            if (matrix || abirm)
                reports->Report->onGetValue = vorher;
        }
        EXPECT_GE(pages, 1) << e.identifier.toStdString();
    }
}

} // namespace
} // namespace orvik::testing

/*
 * Runs the Fachhochschulreife window from recalculating the marks to printing the certificates.
 * Recalculation stores a result in FHRStatus, and printing then takes the pupils with status 1, so
 * without a recalculation there is nothing to print. The fixture replaces the window's callbacks
 * and records questions, messages and help calls in lists. Its preview hook exports each report as
 * PDF and keeps ID, page count and text in drucke.
 */
#include "dm_fixture.h"
#include "reports_fixture.h"
#include "check/fhrdm.h"
#include "check/fhrzeugnisdaten.h"
#include "data/dm.h"
#include "platform/dataset/memorytable.h"
#include "reports/abifrxhelper.h"
#include "reports/zeugnishilfen.h"
#include "ui/zeugnisse/fhreifedlg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// The certificate window on the example year group with the year-group and
// the Fachhochschulreife module; every preview is saved as PDF.
class FHReifeFenster : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        ASSERT_TRUE(bereit());
        useTestFolders();
        SetAbiFrxReportDM(reports.get());
        // The order matters: TDM gets its connection from jctx, and TFHRDM is built on jdm, whose
        // tables are opened first.
        jctx.db = dm->connectionJahrgangDB();
        jdm = std::make_unique<TDM>(jctx);
        jdm->OpenTables();
        fhr = std::make_unique<TFHRDM>(*jdm, [this] { return dm->connectionAblageDB(); });
        fhr->OpenJahrgang();
        TAbiFrxHelper::SetPreviewHook([this](TAbiFrxReportDM& d) {
            const QString pdf = folders.filePath(d.Report->ReportID + QString::number(drucke.size()) + ".pdf");
            ASSERT_TRUE(d.Report->exportPdf(pdf));
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            p.waitForFinished(30000);
            drucke.append({d.Report->ReportID, int(d.Report->prepared().pages.size()),
                           QString::fromUtf8(p.readAllStandardOutput())});
        });
    }
    void TearDown() override
    {
        // Takes things down in reverse. The hook refers to this fixture, fhr was built on jdm, and
        // jdm uses a connection that belongs to dm, so the base class cleans up last.
        TAbiFrxHelper::SetPreviewHook(nullptr);
        fhr.reset();
        jdm.reset();
        SetAbiFrxReportDM(nullptr);
        ReportWindowTest::TearDown();
    }
    std::unique_ptr<TFHReifeDlg> fenster()
    {
        auto w = std::make_unique<TFHReifeDlg>(*fhr, *dm);
        // ja is read when the question comes, not when the window is made, so a test can change
        // the answer between two clicks.
        w->Frage = [this](const QString& t) {
            fragen << t;
            return ja;
        };
        w->Meldung = [this](const QString& t) { meldungen << t; };
        // Help calls share the list with messages, in the form file:topic, such as "Kurse.chm:63".
        w->Hilfe = [this](const QString& d, int t) { meldungen << d + u':' + QString::number(t); };
        w->show();
        return w;
    }
    void sql(const QString& statement) { root(statement.arg(jgDb(1612))); }
    int anzahl(const QString& statement) { return rootColumn(statement.arg(jgDb(1612))).value(0).toInt(); }
    static void screenshot(QWidget& w, const char* name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(w.grab().save(dir + u'/' + QLatin1String(name), "PNG")) << name;
    }
    struct Druck {
        QString id;
        int seiten;
        QString text;
    };
    // Declared before jdm, which is built on it; members are destroyed in reverse order, so jctx
    // outlives jdm.
    RecordingDMContext jctx;
    std::unique_ptr<TDM> jdm;
    std::unique_ptr<TFHRDM> fhr;
    QList<Druck> drucke;
    QStringList fragen, meldungen;
    bool ja = true;
};

TEST_F(FHReifeFenster, ShowsPlaceAndDateAndTheControls)
{
    auto w = fenster();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Fachhochschulreife drucken"));
    EXPECT_EQ(w->OrtUndDatumEdit->text(), StandardOrtUndDatum());
    EXPECT_TRUE(w->OrtUndDatumEdit->text().contains(QStringLiteral(", den ")));
    EXPECT_TRUE(w->AlleSchuelerButton->isChecked());
    EXPECT_FALSE(w->EinSchuelerLookup->isVisible());
    EXPECT_TRUE(w->rbFormatA4->isChecked());
    EXPECT_FALSE(w->WaitLabel1->isVisible());
    EXPECT_EQ(w->btnCalcFHRAllSchueler->text(), QStringLiteral("FHR Note aller Schülerinnen und Schüler neu berechnen..."));
    w->EinSchuelerButton->setChecked(true);
    EXPECT_TRUE(w->EinSchuelerLookup->isVisible());
    w->btnHelp->click();
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Kurse.chm:63")});
    screenshot(*w, "fhreife_dlg.png");
    // The stored text takes precedence over the default of StandardOrtUndDatum(). It is read when
    // a window is created, hence the second window.
    env.SetJahrgInfoString(QStringLiteral("FHRZeugnDatum"), QStringLiteral("Hannover, 1. Juli"));
    auto v = fenster();
    EXPECT_EQ(v->OrtUndDatumEdit->text(), QStringLiteral("Hannover, 1. Juli"));
}

TEST_F(FHReifeFenster, RecalculationAsksFirstThenRunsForEveryPupil)
{
    auto w = fenster();
    ja = false;
    w->btnCalcFHRAllSchueler->click();
    ASSERT_EQ(fragen.size(), 1);
    EXPECT_TRUE(fragen[0].startsWith(QStringLiteral("Die Noten für das FHR-Zeugnis der Schülerinnen und Schüler,\r\n")));
    // A refusal must leave the data untouched, so the status is still 0 for the whole year group.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler WHERE FHRStatus <> 0")), 0);
    EXPECT_TRUE(meldungen.isEmpty());
    ja = true;
    w->btnCalcFHRAllSchueler->click();
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Die Berechnungen wurden abgeschlossen.")});
    EXPECT_EQ(w->ProgressBar1->value(), jdm->SchuelerTable()->recordCount());
    // After the run no pupil is left at 0, whether passed or not. The next check makes sure that
    // at least one passed, since otherwise printing would have nothing to show.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler WHERE FHRStatus = 0")), 0);
    EXPECT_GT(anzahl(QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler WHERE FHRStatus = 1")), 0);
    screenshot(*w, "fhreife_dlg_berechnet.png");
}

TEST_F(FHReifeFenster, PrintsThePassedPupilsInBothFormats)
{
    auto w = fenster();
    // nobody passed yet
    w->ReportBitBtn1->click();
    // Fatal because both entries are indexed below. The hint to recalculate comes first, then the
    // message that nobody in the selection has passed.
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Bitte berechnen Sie")));
    EXPECT_EQ(meldungen[1], QStringLiteral("Es sind keine Schüler mit bestandenem Fachhochschulreife in der Auswahl."));
    EXPECT_TRUE(drucke.isEmpty());

    w->btnCalcFHRAllSchueler->click();
    const int bestanden = anzahl(QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler WHERE FHRStatus = 1"));
    ASSERT_GT(bestanden, 0);
    const QString nr = rootColumn(QStringLiteral("SELECT SchuelerNr FROM `%1`.schueler WHERE FHRStatus = 1 "
                                                 "ORDER BY SchuelerNr LIMIT 1").arg(jgDb(1612)))
                           .value(0);
    const QString nachname =
        rootColumn(QStringLiteral("SELECT Nachname FROM `%1`.schueler WHERE SchuelerNr = '%2'").arg(jgDb(1612), nr))
            .value(0);
    w->OrtUndDatumEdit->setText(QStringLiteral("Musterstadt, den 01.07.2018"));
    w->ReportBitBtn1->click();
    ASSERT_EQ(drucke.size(), 1);
    EXPECT_EQ(drucke[0].id, QStringLiteral("FHRSchulischReport2018Duplex"));
    // One page per passed pupil, so the page count has to equal the number of rows with FHRStatus
    // 1.
    EXPECT_EQ(drucke[0].seiten, bestanden);
    EXPECT_TRUE(drucke[0].text.contains(QStringLiteral("Musterstadt, den 01.07.2018"))) << drucke[0].text.toStdString();
    EXPECT_TRUE(drucke[0].text.contains(nachname)) << drucke[0].text.toStdString();
    EXPECT_TRUE(drucke[0].text.contains(QStringLiteral("Durchschnittsnote")));
    // Printing stores the edited text under the same key from which a new window fills its field.
    EXPECT_EQ(env.GetJahrgInfoString(QStringLiteral("FHRZeugnDatum")), QStringLiteral("Musterstadt, den 01.07.2018"));
    EXPECT_FALSE(w->WaitLabel1->isVisible());

    // one pupil, A3
    w->rbFormatA3->setChecked(true);
    w->EinSchuelerButton->setChecked(true);
    const int i = w->EinSchuelerLookup->findData(nr);
    ASSERT_GE(i, 0);
    w->EinSchuelerLookup->setCurrentIndex(i);
    // setCurrentIndex alone does not emit activated, so the choice is passed on by hand as if a
    // user had made it.
    emit w->EinSchuelerLookup->activated(i);
    w->ReportBitBtn1->click();
    ASSERT_EQ(drucke.size(), 2);
    EXPECT_EQ(drucke[1].id, QStringLiteral("FHRSchulischReport2018Duplex_A3"));
    EXPECT_EQ(drucke[1].seiten, 1);
    EXPECT_GE(w->Daten().Block1Tbl().recordCount(), 7);

    // a pupil who did not pass is not printed
    sql(QStringLiteral("UPDATE `%1`.schueler SET FHRStatus = 2 WHERE SchuelerNr = '") + nr + u'\'');
    meldungen.clear();
    w->ReportBitBtn1->click();
    EXPECT_EQ(drucke.size(), 2);
    EXPECT_EQ(meldungen.value(1),
              QStringLiteral("Es sind keine Schüler mit bestandenem Fachhochschulreife in der Auswahl."));
    screenshot(*w, "fhreife_dlg_einer.png");
}

} // namespace
} // namespace orvik::testing

/*
 * Drives the print dialogs for the phase certificates through their widgets and checks what they
 * show, store and print. The fixture marks the pupils as checked, installs a preview hook and
 * opens the pupil dataset that the dialogs receive. A test then builds a dialog, clicks its
 * controls and compares the widget state, the year group's stored texts read through env, and the
 * report ids with page counts that the hook collects. The hook keeps adding to one list, so the
 * list is cleared before a further print is checked.
 */
#include "reports_fixture.h"
#include "hilfe_fixture.h"
#include "domain/abitypes.h"
#include "platform/dataset/sqldataset.h"
#include "reports/abifrxhelper.h"
#include "ui/zeugnisse/phasenzeugnisdlg.h"
#include "ui/zeugnisse/studienbuchabgangdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Saves a picture of the window next to the test binary, in a folder created on demand because
// saving a pixmap does not create directories. A failed save marks the test as failed but lets it
// go on.
void screenshotZeugnissePhasenFenster(QWidget& w, const char* name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(dir + u'/' + QLatin1String(name), "PNG")) << name;
}

// The dialogs' default texts are compared with this, so it uses their form: two digits for day and
// month, four for the year.
const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));

// Registers the shared report module and the hook for the length of one test. The dialogs get a
// raw pointer to the pupil dataset, so a test has to destroy its dialogs before TearDown releases
// it.
class PhasenZeugnisFensterTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        ASSERT_TRUE(bereit());
        useTestFolders();
        SetAbiFrxReportDM(reports.get());
        sql(QStringLiteral("UPDATE `%1`.schueler SET Ueberprueft = 1"));
        // Adds one entry per preview, such as "QPhaseStudienbuchReport:88": the report id, a colon
        // and the number of prepared pages. The lambda holds this, so TearDown has to remove the
        // hook.
        TAbiFrxHelper::SetPreviewHook([this](TAbiFrxReportDM& d) {
            gedruckt << d.Report->ReportID + u':' + QString::number(d.Report->prepared().pages.size());
        });
        schueler = std::make_unique<SqlDataset>(
            dm->connectionJahrgangDB(),
            QStringLiteral("SELECT SchuelerNr, Nachname, Vorname FROM schueler ORDER BY Nachname, Vorname"));
        schueler->open();
    }
    void TearDown() override
    {
        // Dataset, hook and report pointer go before the base class cleans up, because the dataset
        // works on a connection of dm. After a failed SetUp the dataset may still be null, which
        // reset() accepts.
        schueler.reset();
        TAbiFrxHelper::SetPreviewHook(nullptr);
        SetAbiFrxReportDM(nullptr);
        ReportWindowTest::TearDown();
    }
    // Replaces %1 by the database name of the example year group. arg() fills every %1 in the
    // text, so one statement may name several tables.
    void sql(const QString& statement) { root(statement.arg(jgDb(1612))); }
    TStudienbuchAbgangszeugnisDruckenDlg* kombiniert(int zp)
    {
        auto* w = TFormBase::Create<TStudienbuchAbgangszeugnisDruckenDlg>(*dm, schueler.get(), zp);
        w->show();
        return w;
    }
    // Chooses a pupil by number as a user would. Qt emits activated for user actions only, not for
    // setCurrentIndex, so the signal is sent by hand. The number is looked up in the item data,
    // not in the shown text. If it is missing, the assertion leaves only this helper and the
    // calling test runs on.
    static void waehle(QComboBox* lookup, const QString& nr)
    {
        const int i = lookup->findData(nr);
        ASSERT_GE(i, 0);
        lookup->setCurrentIndex(i);
        emit lookup->activated(i);
    }
    std::unique_ptr<SqlDataset> schueler;
    QStringList gedruckt;
};

// The time point decides what is offered: zpKurse gives the two EPhase kinds with two semesters,
// zpSem2 the two QPhase kinds with four, and the other two time points no kind but still two
// semesters. No kind is preselected, so printing is disabled at first.
TEST_F(PhasenZeugnisFensterTest, CombinedDialogOffersTheKindsOfTheTimePoint)
{
    struct Fall {
        int zp;
        QStringList arten, semester;
    };
    const Fall faelle[] = {
        {zpKurse, {"Abgangszeugnis EPhase", "Studienbuch EPhase"}, {"Semester 1", "Semester 2"}},
        {zpSem2,
         {"Abgangszeugnis QPhase", "Studienbuch QPhase"},
         {"Semester 1", "Semester 2", "Semester 3", "Semester 4"}},
        {zp11Kurse, {}, {"Semester 1", "Semester 2"}},
        {zpZulassung, {}, {"Semester 1", "Semester 2"}},
    };
    for (const Fall& f : faelle) {
        auto* w = kombiniert(f.zp);
        EXPECT_EQ(TStudienbuchAbgangszeugnisDruckenDlg::Instance(), w);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Abgangszeugnis/Studienbuch drucken"));
        EXPECT_EQ(w->size(), QSize(395, 552));
        EXPECT_EQ(w->rgZeugnisart->items(), f.arten) << f.zp;
        EXPECT_EQ(w->rgSemester->items(), f.semester) << f.zp;
        EXPECT_EQ(w->rgZeugnisart->itemIndex(), -1);
        EXPECT_FALSE(w->ReportBitBtn1->isEnabled());
        EXPECT_EQ(w->KeineArtLabel->isVisible(), f.arten.isEmpty());
        EXPECT_EQ(w->rgSeite->itemIndex(), 0);
        if (f.arten.isEmpty()) {
            w->rgSemester->item(1)->click(); // nothing to choose
            EXPECT_FALSE(w->ReportBitBtn1->isEnabled());
            screenshotZeugnissePhasenFenster(*w, "studienbuch_abgang_keine_art.png");
        }
        {
            orvik::testing::HilfeRecorder h;
            w->btnHelp->click();
            EXPECT_EQ(h.seiten, QStringList{QStringLiteral("StudienbuchAbgangszeugnisDrucken.html")});
        }
        delete w;
        EXPECT_EQ(TStudienbuchAbgangszeugnisDruckenDlg::Instance(), nullptr);
    }
}

TEST_F(PhasenZeugnisFensterTest, CombinedDialogStoresTextsPerKindAndSemesterAndPrints)
{
    // The dataset has to stand on 12007 first, because ZeigeAktuellenSchueler takes the pupil from
    // its current record.
    ASSERT_TRUE(schueler->locate(QStringLiteral("SchuelerNr"), QVariant(QStringLiteral("12007"))));
    auto* w = kombiniert(zpSem2);
    w->Auswahl->ZeigeAktuellenSchueler(); // what activating the window does
    EXPECT_EQ(w->Auswahl->EinSchuelerLookup->currentData().toString(), QStringLiteral("12007"));
    // a semester without a kind chooses the first kind
    w->rgSemester->item(1)->click();
    EXPECT_EQ(w->rgZeugnisart->itemIndex(), 0);
    EXPECT_EQ(w->rgSemester->itemIndex(), 1);
    EXPECT_TRUE(w->ReportBitBtn1->isEnabled());
    EXPECT_TRUE(w->AbgangsdatumEdit->isVisible());
    EXPECT_TRUE(w->Verfuegung->isVisible());
    EXPECT_EQ(w->SortiertRG->items(), (QStringList{"Klasse", "Name"}));
    EXPECT_EQ(w->OrtUndDatumEdit->text(), QStringLiteral("Ort???, den ") + heute);
    EXPECT_EQ(w->AbgangsdatumEdit->text(), heute);

    // one pupil, stored under the kind's and semester's keys
    w->Auswahl->EinSchuelerButton->click();
    waehle(w->Auswahl->EinSchuelerLookup, QStringLiteral("12001"));
    w->OrtUndDatumEdit->setText(QStringLiteral("Aurich, den 30.01.2018"));
    w->AbgangsdatumEdit->setText(QStringLiteral("31.01.2018"));
    screenshotZeugnissePhasenFenster(*w, "studienbuch_abgang_qphase.png");
    w->ReportBitBtn1->click();
    EXPECT_EQ(gedruckt, QStringList{QStringLiteral("QPhaseAbgangszeugnisReport:1")});
    // The key ends in the zero-based semester index, so Semester 2 is stored as QPhAbgZeugnDatum1.
    // The leaving date has a key without an index.
    EXPECT_EQ(env.GetJahrgInfoString(QStringLiteral("QPhAbgZeugnDatum1")), QStringLiteral("Aurich, den 30.01.2018"));
    EXPECT_EQ(env.GetJahrgInfoString(QStringLiteral("QPhAbgZeugnAbgangDatum")), QStringLiteral("31.01.2018"));
    // Semester 3 has no stored text and falls back to the default; going back to Semester 2 brings
    // the stored text again. The field therefore has to be reloaded at a change of semester.
    w->rgSemester->item(2)->click();
    EXPECT_EQ(w->OrtUndDatumEdit->text(), QStringLiteral("Ort???, den ") + heute);
    w->rgSemester->item(1)->click();
    EXPECT_EQ(w->OrtUndDatumEdit->text(), QStringLiteral("Aurich, den 30.01.2018"));

    // the menu's preselection: the study book, second page only
    w->MenueVorauswahl(1);
    EXPECT_EQ(w->rgZeugnisart->itemIndex(), 1);
    EXPECT_EQ(w->rgSeite->itemIndex(), 2);
    EXPECT_EQ(w->SortiertRG->items(), (QStringList{"Tutor", "Person"}));
    EXPECT_EQ(w->SortiertRG->itemIndex(), 0);
    EXPECT_FALSE(w->Verfuegung->isVisible());
    EXPECT_FALSE(w->AbgangsdatumEdit->isVisible());
    EXPECT_EQ(w->rgSemester->itemIndex(), 0);
    gedruckt.clear();
    w->ReportBitBtn1->click();
    // Still the one pupil chosen above, and only the second page, hence a count of 1. The study
    // book stores its text under its own key, SemZeugnDatum plus the semester index.
    EXPECT_EQ(gedruckt, QStringList{QStringLiteral("QPhaseStudienbuchReport:1")});
    EXPECT_EQ(env.GetJahrgInfoString(QStringLiteral("SemZeugnDatum0")), QStringLiteral("Ort???, den ") + heute);
    delete w;

    // a leaving date of the introductory phase is offered again
    w = kombiniert(zpKurse);
    w->rgZeugnisart->item(0)->click();
    w->AbgangsdatumEdit->setText(QStringLiteral("15.12.2016"));
    w->Auswahl->EinSchuelerButton->click();
    waehle(w->Auswahl->EinSchuelerLookup, QStringLiteral("12003"));
    gedruckt.clear();
    w->ReportBitBtn1->click();
    EXPECT_EQ(gedruckt, QStringList{QStringLiteral("EPhaseZeugnReport:1")});
    delete w;
    w = kombiniert(zpKurse);
    w->rgZeugnisart->item(0)->click();
    EXPECT_EQ(w->AbgangsdatumEdit->text(), QStringLiteral("15.12.2016"));
    EXPECT_TRUE(w->Verfuegung->isVisible());
    screenshotZeugnissePhasenFenster(*w, "studienbuch_abgang_ephase.png");
    delete w;
}

// Each dialog lives in its own block, so it is destroyed before the next one opens. The time point
// preselects the semester: zpSem3 gives index 2, zpSem4 index 3 and zp112 index 1.
TEST_F(PhasenZeugnisFensterTest, SingleDialogsPrintThroughTheirComposers)
{
    {
        TZeugnEntwurfDlg d(*dm, schueler.get());
        d.show();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Zeugnis-Vorentwurf / Meldung zum Abitur"));
        EXPECT_TRUE(d.Auswahl->AlleSchuelerButton->isChecked());
        d.Auswahl->EinSchuelerButton->click();
        waehle(d.Auswahl->EinSchuelerLookup, QStringLiteral("12002"));
        screenshotZeugnissePhasenFenster(d, "zeugnisentwurf_dialog.png");
        {
            orvik::testing::HilfeRecorder h;
            d.btnHelp->click();
            EXPECT_EQ(h.seiten, QStringList{QStringLiteral("ZeugnEntwurfDlg.html")});
        }
        d.ReportBitBtn1->click();
        EXPECT_EQ(gedruckt, QStringList{QStringLiteral("ZeugnEntwurfReport2016:1")});
        EXPECT_FALSE(d.WaitLabel->isVisible());
    }
    {
        gedruckt.clear();
        TSemZeugnisDlg d(*dm, schueler.get(), zpSem3);
        d.show();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Semesterzeugnis drucken"));
        EXPECT_EQ(d.SemesterRG->itemIndex(), 2);
        // Stored after the dialog has opened on another semester, so the text can only appear if
        // the click on the first semester reads it.
        env.SetJahrgInfoString(QStringLiteral("SemZeugnDatum0"), QStringLiteral("Leer, den 1.7.2017"));
        d.SemesterRG->item(0)->click();
        EXPECT_EQ(d.OrtUndDatumEdit->text(), QStringLiteral("Leer, den 1.7.2017"));
        d.SemesterRG->item(3)->click();
        EXPECT_EQ(d.OrtUndDatumEdit->text(), QStringLiteral("Ort???, den ") + heute);
        screenshotZeugnissePhasenFenster(d, "semesterzeugnis_dialog.png");
        d.ReportBitBtn1->click();
        // No single pupil is chosen, so all 44 are printed with two pages each: 44 * 2 = 88.
        EXPECT_EQ(gedruckt, QStringList{QStringLiteral("QPhaseStudienbuchReport:88")});
        EXPECT_EQ(env.GetJahrgInfoString(QStringLiteral("SemZeugnDatum3")), QStringLiteral("Ort???, den ") + heute);
    }
    {
        gedruckt.clear();
        TQPhAbgZeugnDlg d(*dm, schueler.get(), zpSem4);
        d.show();
        EXPECT_EQ(d.SemesterRG->itemIndex(), 3);
        EXPECT_EQ(d.Sortiert->itemIndex(), 0);
        d.Auswahl->EinSchuelerButton->click();
        waehle(d.Auswahl->EinSchuelerLookup, QStringLiteral("12005"));
        screenshotZeugnissePhasenFenster(d, "qphase_abgang_dialog.png");
        d.ReportBitBtn1->click(); // one pupil: no page selection
        EXPECT_EQ(gedruckt, QStringList{QStringLiteral("QPhaseAbgangszeugnisReport:1")});
        EXPECT_EQ(env.GetJahrgInfoString(QStringLiteral("QPhAbgZeugnDatum")), QStringLiteral("Ort???, den ") + heute);
    }
    {
        gedruckt.clear();
        TStudiBuchDlg d(*dm, schueler.get(), zp112);
        d.show();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Studienbuchseiten drucken"));
        EXPECT_EQ(d.SemesterRG->itemIndex(), 1);
        EXPECT_EQ(d.rgZeugnisart->items(), (QStringList{"Studienbuch", "Abgangszeugnis"}));
        d.Auswahl->EinSchuelerButton->click();
        waehle(d.Auswahl->EinSchuelerLookup, QStringLiteral("12001"));
        screenshotZeugnissePhasenFenster(d, "studienbuch_ephase_dialog.png");
        d.ReportBitBtn1->click();
        EXPECT_EQ(gedruckt, QStringList{QStringLiteral("EPhaseZeugnReport:1")});
    }
    {
        gedruckt.clear();
        // Clears the attendance of all pupils, so the first print finds nobody and must end with a
        // message instead of a preview.
        sql(QStringLiteral("UPDATE `%1`.schueler SET VorkursTeilgenommen = 0"));
        TVorkursZeugnisDlg d(*dm, schueler.get(), zpJahrgAng);
        d.show();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Vorkurszeugnis drucken"));
        EXPECT_EQ(d.SemesterRG->itemIndex(), 0);
        screenshotZeugnissePhasenFenster(d, "vorkurszeugnis_dialog.png");
        d.ReportBitBtn1->click(); // nobody attended
        EXPECT_TRUE(gedruckt.isEmpty());
        EXPECT_TRUE(messages.texts.contains(
            QStringLiteral("Keine Schülerinnen und Schüler mit Noten im Vorkurs im Vorkurs vorhanden.")));
        // The dialog stays open while one pupil is changed in the database. The second click must
        // print that pupil, so attendance has to be read at print time.
        sql(QStringLiteral("UPDATE `%1`.schueler SET VorkursTeilgenommen = 1 WHERE SchuelerNr = '12043'"));
        d.ReportBitBtn1->click();
        EXPECT_EQ(gedruckt, QStringList{QStringLiteral("VorkursZeugnReport:1")});
    }
}

} // namespace
} // namespace orvik::testing

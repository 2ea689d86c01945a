/*
 * Operates the certificate dialog, the certificate date dialog and the remark template window
 * through their widgets, then checks widget state, database contents and what was printed. The
 * preview hook writes each report to gedruckt as its ID and page count, for example
 * "AbiturZeugnis2018_A4:2", instead of showing it. In the certificate dialog the callbacks for
 * questions and for opening the date dialog are replaced, so a click runs through without waiting
 * for a user. gedruckt keeps growing until a test clears it.
 */
#include "reports_fixture.h"
#include "hilfe_fixture.h"
#include "platform/db/applicationcomponents.h"
#include "platform/db/notifications.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/fehlerbericht.h"
#include "reports/abifrxhelper.h"
#include "reports/zeugnisdatum.h"
#include "ui/zeugnisse/abizeugndlg.h"
#include "ui/zeugnisse/zeugnbemerkdlg.h"
#include "ui/zeugnisse/zeugnisdatumdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Saves into a folder beside the test program. mkpath also succeeds when the folder exists, and an
// image of the same name is replaced. A failed save marks the test as failed but lets it continue.
void screenshot(QWidget& w, const char* name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(dir + u'/' + QLatin1String(name), "PNG")) << name;
}

class ZeugnisFensterTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        ASSERT_TRUE(bereit());
        useTestFolders();
        SetAbiFrxReportDM(reports.get());
        // Printing leaves out a pupil whose Ueberprueft is 0, so the flag is set for the whole
        // year group.
        sql(QStringLiteral("UPDATE `%1`.schueler SET Ueberprueft = 1"));
        TAbiFrxHelper::SetPreviewHook([this](TAbiFrxReportDM& d) {
            gedruckt << d.Report->ReportID + u':' + QString::number(d.Report->prepared().pages.size());
        });
    }
    void TearDown() override
    {
        TAbiFrxHelper::SetPreviewHook(nullptr);
        SetAbiFrxReportDM(nullptr);
        ReportWindowTest::TearDown();
    }
    void sql(const QString& statement) { root(statement.arg(jgDb(1612))); }
    QString wert(const QString& select) { return rootColumn(select.arg(jgDb(1612))).value(0); }
    QStringList gedruckt;
};

TEST_F(ZeugnisFensterTest, CertificateDialogPrintsByGroup)
{
    // The dialog works on this dataset through a pointer: picking a pupil in the lookup moves its
    // current record. It is declared before dlg and therefore outlives it.
    SqlDataset schueler(dm->connectionJahrgangDB(),
                        QStringLiteral("SELECT SchuelerNr, Nachname, Vorname FROM schueler ORDER BY Nachname, Vorname"));
    schueler.open();
    TAbiZeugnDlg dlg(*dm, &schueler);
    QStringList fragen;
    // Refusing VOGO2014 must leave out that group alone, so three questions lead to two reports.
    dlg.Frage = [&](const QString& f) {
        fragen << f;
        return !f.contains(QStringLiteral("VOGO2014"));
    };
    int datumOffen = 0;
    dlg.ZeugnisDatumOeffnen = [&](QWidget*) { ++datumOffen; };
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Druck der Abitur-Zeugnisse"));
    EXPECT_TRUE(dlg.AlleSchuelerButton->isChecked());
    EXPECT_FALSE(dlg.EinSchuelerLookup->isVisible());
    EXPECT_TRUE(dlg.rbFormatA3->isChecked());
    EXPECT_FALSE(dlg.rbFormatA2->isVisible());
    EXPECT_FALSE(dlg.DirektDruck->isVisible());
    EXPECT_FALSE(dlg.DirektDruck->isChecked());
    EXPECT_FALSE(dlg.ProgressBar->isVisible());
    EXPECT_EQ(dlg.FormatGroup->title(), QStringLiteral("Ausdruck (Zeugnisse 2016)"));
    EXPECT_EQ(dlg.ReportBitBtn1->text(), QStringLiteral("&Report erzeugen"));
    EXPECT_TRUE(dlg.HinweisLabel->text().startsWith(QStringLiteral("Die Zeugnisse werden nach Verordnungsjahr getrennt")));
    screenshot(dlg, "abizeugnisse_dialog.png");
    {
        orvik::testing::HilfeRecorder h;
        dlg.btnHelp->click();
        EXPECT_EQ(h.seiten, QStringList{QStringLiteral("AbiZeugnDlg.html")});
    }

    dlg.ReportBitBtn1->click();
    EXPECT_EQ(fragen.size(), 3); // VOGO2012, 2014, 2016
    // A3 needs one page per pupil. No pupil was moved to an older regulation here, so the last
    // group has 40 pages.
    EXPECT_EQ(gedruckt, (QStringList{QStringLiteral("AbiturZeugnis2014_A3:1"), QStringLiteral("AbiturZeugnis2018_A3:40")}));

    // one pupil from the pick list, A4
    dlg.EinSchuelerButton->click();
    EXPECT_TRUE(dlg.EinSchuelerLookup->isVisible());
    ASSERT_GT(dlg.EinSchuelerLookup->count(), 40);
    const int i = dlg.EinSchuelerLookup->findData(QStringLiteral("12001"));
    ASSERT_GE(i, 0);
    EXPECT_TRUE(dlg.EinSchuelerLookup->itemText(i).startsWith(QStringLiteral("Harms, Ida")));
    dlg.EinSchuelerLookup->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the user.
    // Without this line the dialog would not learn of the selection and schueler would stay where
    // it is.
    emit dlg.EinSchuelerLookup->activated(i);
    EXPECT_EQ(schueler.value(QStringLiteral("SchuelerNr")).toString(), QStringLiteral("12001"));
    dlg.rbFormatA4->click();
    screenshot(dlg, "abizeugnisse_ein_schueler.png");
    gedruckt.clear();
    fragen.clear();
    dlg.ReportBitBtn1->click();
    EXPECT_EQ(fragen.size(), 1);
    // The question and the report are limited to the chosen pupil's group, and the A4 template
    // takes two pages for one pupil.
    EXPECT_EQ(gedruckt, QStringList{QStringLiteral("AbiturZeugnis2018_A4:2")});
    EXPECT_FALSE(reports->Report->A3Report);

    dlg.btnZeugDatumsetzen->click();
    EXPECT_EQ(datumOffen, 1);
}

TEST_F(ZeugnisFensterTest, CertificateDateByAdditionalExams)
{
    // the rule itself: the written exam subjects of each regulation
    struct Fall {
        GeltendeVOGO vogo;
        int kennung;
        bool zusatz;
    };
    // Whether an exam counts depends on the regulation and the Kennung together: PLK1 counts under
    // VOGO2002 but not under VOGO2005, and pkP1 counts under VOGO2016 but not under VOGO2002. With
    // mpaKeine the answer is no in each of these cases.
    const Fall faelle[] = {{VOGO2002, PLK1, true}, {VOGO2002, PP3, true},  {VOGO2002, PP4, false},
                           {VOGO2002, pkP1, false}, {VOGO2016, pkP1, true}, {VOGO2016, pkP4, true},
                           {VOGO2012, pkP5, false}, {VOGO2005, PLK1, false}};
    for (const Fall& f : faelle) {
        EXPECT_EQ(TZeugnisDatum::HatZusatzpruefungen(f.vogo, {{f.kennung, mpaAngesetzt}}), f.zusatz) << f.kennung;
        EXPECT_FALSE(TZeugnisDatum::HatZusatzpruefungen(f.vogo, {{f.kennung, mpaKeine}}));
    }

    sql(QStringLiteral("UPDATE `%1`.schueler SET ZeugnisDatum = NULL"));
    sql(QStringLiteral("UPDATE `%1`.pkurse SET MdlPruefungsArt = 0"));
    // Kennung 7 is a written exam subject, so 12001 gets the date. Kennung 10 in the next
    // statement is not, so 12002 stays without one although an oral exam is set. That leaves
    // exactly one dated pupil.
    sql(QStringLiteral("UPDATE `%1`.pkurse SET MdlPruefungsArt = 1 WHERE SchuelerNr = '12001' AND Kennung = 7"));
    sql(QStringLiteral("UPDATE `%1`.pkurse SET MdlPruefungsArt = 1 WHERE SchuelerNr = '12002' AND Kennung = 10"));
    // An unknown regulation makes the rule undecidable for this pupil, who must appear in the
    // error list instead of getting a date.
    sql(QStringLiteral("UPDATE `%1`.schueler SET VOGO = 'VOGO1999' WHERE SchuelerNr = '12003'"));
    TFehlerBericht liste;
    // Has to happen before OK is clicked, so that the errors of that run arrive in this list's
    // grid.
    liste.setFormVar(&liste);
    QStringList journal;
    JournalReceiver empfaenger(QStringLiteral("fenster"), &journal);
    ApplicationComponents::instance().add(&empfaenger);

    TZeugnisDatumDlg dlg(*dm);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Abiturzeugnis-Datum setzen"));
    ASSERT_EQ(dlg.WelcheItems.size(), 3);
    EXPECT_TRUE(dlg.WelcheItems[0]->isChecked());
    EXPECT_EQ(dlg.WelcheItems[1]->text(), QStringLiteral("Schüler mit Zusatzprüfungen"));
    EXPECT_EQ(dlg.DatumPicker->date(), QDate::currentDate());
    EXPECT_TRUE(dlg.Hinweis2->text().contains(QStringLiteral("nicht im aktuellen Schüler-Filter")));
    dlg.WelcheItems[1]->click();
    dlg.DatumPicker->setDate(QDate(2024, 6, 21));
    screenshot(dlg, "abizeugnis_datum.png");
    dlg.OKButton->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The receiver and the journal it writes to are local variables, so it is taken out of the
    // global component list before they go out of scope.
    ApplicationComponents::instance().remove(&empfaenger);

    EXPECT_EQ(wert(QStringLiteral("SELECT ZeugnisDatum FROM `%1`.schueler WHERE SchuelerNr = '12001'")),
              QStringLiteral("2024-06-21"));
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler WHERE ZeugnisDatum IS NOT NULL")), QStringLiteral("1"));
    EXPECT_TRUE(journal.contains(QStringLiteral("fenster:2035"))) << journal.join(u',').toStdString();
    ASSERT_EQ(liste.Grid->rowCount(), 2); // headings and one pupil
    EXPECT_EQ(liste.Grid->item(0, 2)->text(), QStringLiteral("Fehler"));
    EXPECT_EQ(liste.Grid->item(1, 0)->text(), QStringLiteral("12003"));
    EXPECT_EQ(liste.Grid->item(1, 2)->text(), QStringLiteral("Die für den Schüler geltende VOGO ist unbekannt"));

    // "alle Schüler": every pupil of the year group, whatever the filter
    TZeugnisDatumDlg alle(*dm);
    alle.WelcheItems[2]->click();
    alle.OKButton->click();
    // Pupil 12003 is included: with this choice no exam is examined, so the unknown regulation
    // does not matter. The date is the picker's default, today.
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler WHERE ZeugnisDatum IS NULL")), QStringLiteral("0"));
}

TEST_F(ZeugnisFensterTest, RemarkTemplatesGridNavigatorAndPosting)
{
    SqlDataset& vorlagen = dm->ZeugnBemerkTable();
    if (!vorlagen.isActive())
        vorlagen.open();
    // The check at the end is relative to this count, so templates that already exist do no harm.
    const int vorher = vorlagen.recordCount();
    // Create also registers the window as Instance(). It stays so until the delete at the end,
    // which must reset Instance() to null.
    auto* dlg = TFormBase::Create<TZeugnBemerkDlg>(vorlagen);
    dlg->show();
    EXPECT_EQ(TZeugnBemerkDlg::Instance(), dlg);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Vorlagen für Zeugnisbemerkungen"));
    EXPECT_GE(dlg->minimumWidth(), 600);
    EXPECT_GE(dlg->minimumHeight(), 300);
    QStringList spalten;
    for (int c = 0; c < dlg->grid->model()->columnCount(); ++c)
        spalten << dlg->grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(spalten, (QStringList{QStringLiteral("Eintrag"), QStringLiteral("Kurzform")}));
    EXPECT_EQ(dlg->NavigatorButtons.size(), 9);
    for (const char* p : {"%vorname%", "%nachname%", "%er% - er/sie", "%Er% - Er/Sie", "%ihm% - ihm/ihr",
                          "%Ihm% - Ihm/Ihr", "%ihn% - ihn/sie", "%Ihn% - Ihn/Sie", "%sein% - sein/ihr",
                          "%Sein% - Sein/Ihr"})
        EXPECT_TRUE(dlg->Label1->text().contains(QLatin1String(p))) << p;

    // The button puts the dataset into insert mode. The two setValue calls then fill the pending
    // record, which is not posted yet.
    dlg->findChild<QToolButton*>(QStringLiteral("nbInsert"))->click();
    vorlagen.setValue(QStringLiteral("Eintrag"), QStringLiteral("%Er% hat erfolgreich teilgenommen."));
    vorlagen.setValue(QStringLiteral("Kurzform"), QStringLiteral("Teilnahme"));
    screenshot(*dlg, "zeugnisbemerkungen.png");
    {
        orvik::testing::HilfeRecorder h;
        dlg->HelpButton->click();
        EXPECT_EQ(h.seiten, QStringList{QStringLiteral("ZeugnBemerkDlg.html")});
    }
    // Losing the focus must post the pending record. The query below goes through a separate
    // helper rather than the dataset, so it proves that the row reached the database. wert() does
    // not fit there because the templates are not kept in the year group's database.
    dlg->FormDeactivate(); // the window lost the focus
    EXPECT_FALSE(vorlagen.isEditing());
    EXPECT_EQ(rootColumn(QStringLiteral("SELECT COUNT(*) FROM `sevrano_%1_basedata`.zeugnbemerk WHERE Kurzform = "
                                        "'Teilnahme'").arg(schoolNumber)).value(0),
              QStringLiteral("1"));
    EXPECT_EQ(vorlagen.recordCount(), vorher + 1);
    delete dlg;
    EXPECT_EQ(TZeugnBemerkDlg::Instance(), nullptr);
}

} // namespace
} // namespace orvik::testing

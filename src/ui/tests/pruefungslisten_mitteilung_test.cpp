// The notices to pupils and the coordinator's info list, through their dialog.

#include "pruefungslisten_fixture.h"

#include "data/infodm.h"
#include "data/tmptable.h"
#include "platform/dataset/sqldataset.h"
#include "reports/schmitteilinforeport.h"
#include "reports/schmitteilreport.h"
#include "ui/pruefungslisten/schmitteildlg.h"
#include "ui/pruefungslisten/schuelerauswahl.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvik::testing {
namespace {

using SchMitTeilTest = PruefungslistenTest;

TEST_F(SchMitTeilTest, DialogStoresTheDeadlineAndPrintsBothLists)
{
    pruefe(zpKlausurNoten);
    // The deadline is kept under two keys, the day as a date and the time as text. Both are set
    // before the dialog is created, which shows them.
    info->SetJahrgInfoDateTime(QStringLiteral("AbgFreiwilligeMeldungDatum"), QDateTime(QDate(2019, 4, 12), QTime()));
    info->SetJahrgInfoString(QStringLiteral("AbgFreiwilligeMeldungZeit"), QStringLiteral("12:30"));
    TSchMitTeilDlg dlg(*jdm, *info);
    // Shown before the checks, because isVisible() is false for a child of a hidden window and the
    // check on the lookup would then prove nothing.
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Mitteilungen (schriftliche Prüfung)"));
    EXPECT_EQ(dlg.MeldungDatumPicker->date(), QDate(2019, 4, 12));
    EXPECT_EQ(dlg.MeldungZeitEdit->text(), QStringLiteral("12:30"));
    // Sort option 2 is preselected and allows separate pages. The lines after the screenshot
    // switch to option 0 and back to show that the box follows the choice in both directions.
    EXPECT_TRUE(dlg.SortierRadioGroup[2]->isChecked());
    EXPECT_TRUE(dlg.SeparateSeitenCheckBox->isEnabled());
    EXPECT_TRUE(dlg.Auswahl->AlleSchuelerButton->isChecked());
    EXPECT_FALSE(dlg.Auswahl->EinSchuelerLookup->isVisible());
    screenshot(dlg, QStringLiteral("schmitteildlg"));
    dlg.SortierRadioGroup[0]->setChecked(true);
    EXPECT_FALSE(dlg.SeparateSeitenCheckBox->isEnabled());
    dlg.SortierRadioGroup[2]->setChecked(true);
    EXPECT_TRUE(dlg.SeparateSeitenCheckBox->isEnabled());

    // both boxes off: only the deadline is stored
    dlg.InfoListeCheckBox->setChecked(false);
    dlg.MitteilungsblaetterCheckBox->setChecked(false);
    dlg.MeldungDatumPicker->setDate(QDate(2019, 4, 15));
    dlg.MeldungZeitEdit->setText(QStringLiteral("09:45"));
    // The button stores the deadline even when there is nothing to print.
    dlg.ReportBitBtn1->click();
    EXPECT_TRUE(drucke.isEmpty());
    EXPECT_EQ(info->GetJahrgInfoDateTime(QStringLiteral("AbgFreiwilligeMeldungDatum"), {}).date(), QDate(2019, 4, 15));
    EXPECT_EQ(info->GetJahrgInfoString(QStringLiteral("AbgFreiwilligeMeldungZeit")), QStringLiteral("09:45"));

    dlg.InfoListeCheckBox->setChecked(true);
    dlg.MitteilungsblaetterCheckBox->setChecked(true);
    // The info list is printed first, so it is the one that gets the picture.
    bildName = QStringLiteral("schmitteilinforeport");
    dlg.ReportBitBtn1->click();
    // The order is fixed, info list before notices; the checks below index by it.
    ASSERT_EQ(drucke.size(), 2);
    EXPECT_EQ(drucke[0].id, QStringLiteral("SchMitteilInfoReport"));
    EXPECT_EQ(drucke[1].id, QStringLiteral("SchMitteilReport"));
    EXPECT_GE(drucke[0].seiten, 1);
    EXPECT_EQ(drucke[0].pdfSeiten, drucke[0].seiten);
    const int positive = spalte(QStringLiteral("SELECT COUNT(*) FROM schueler WHERE Ueberprueft = 1")).value(0).toInt();
    // The page count is tied to the number of pupils with a positive result, with room for two
    // fewer: 20 such pupils would allow 18 to 20 pages.
    EXPECT_GE(drucke[1].seiten, positive - 2) << "one notice per pupil";
    EXPECT_LE(drucke[1].seiten, positive);
    for (const char* s : {"Infoliste zu den Mitteilungen", "Ida Harms"})
        EXPECT_TRUE(drucke[0].text.contains(QString::fromUtf8(s)) || drucke[0].text.contains(QStringLiteral("Harms, Ida"))) << s;
    for (const char* s : {"Mitteilung über die Ergebnisse der schriftlichen Abiturprüfung", "Ida Harms", "Englisch",
                          "15.04.2019, 09:45 Uhr", "Der Schulleiter", "An den Schulleiter!"})
        EXPECT_TRUE(drucke[1].text.contains(QString::fromUtf8(s))) << s << "\n" << drucke[1].text.left(1500).toStdString();
}

TEST_F(SchMitTeilTest, NoticeRowsValuesAndTexts)
{
    pruefe(zpKlausurNoten);
    // 12004 negative for another reason, 12005 unable to pass (code 4), 12012 sport with attest
    sql(QStringLiteral("UPDATE schueler SET Ueberprueft = 0, Fehlercode = 5 WHERE SchuelerNr = '12004'"));
    // The code decides, not the negative result alone: code 4 keeps 12005 in the notices with its
    // reason, while code 5 above takes 12004 out of them.
    sql(QStringLiteral("UPDATE schueler SET Ueberprueft = 0, Fehlercode = 4, Fehlertext = 'keine 100 Punkte' "
                       "WHERE SchuelerNr = '12005'"));
    sql(QStringLiteral("UPDATE schueler SET SportAttest = 1 WHERE SchuelerNr = '12012'"));
    sql(QStringLiteral("UPDATE schueler SET ErfuellteBedingungen = 7, DatenKomplett = 0, Block1 = 400 WHERE SchuelerNr = '12001'"));
    sql(QStringLiteral("UPDATE schueler SET ErfuellteBedingungen = 7, DatenKomplett = 1, Block1 = 410 WHERE SchuelerNr = '12002'"));
    TSchMitTeilReport r(jctx.db, filter());
    // An empty second argument means no restriction to one pupil; a pupil number there limits the
    // table to that pupil, as at the end of this test.
    r.BuildTable(1, QString());
    TTmpTable& tb = r.TB();
    const QStringList nrn = zeilen(tb, {QStringLiteral("SchuelerNr")});
    EXPECT_FALSE(nrn.contains(QStringLiteral("12004")));
    EXPECT_TRUE(nrn.contains(QStringLiteral("12005")));
    // Collecting the rows above has left the table at its end, so each pupil is located before a
    // value is read.
    ASSERT_TRUE(tb.locate(QStringLiteral("SchuelerNr"), QStringLiteral("12012")));
    EXPECT_EQ(tb.value(QStringLiteral("P1_Praktisch")).toString(), QStringLiteral("Pr:AT"));
    ASSERT_TRUE(tb.locate(QStringLiteral("SchuelerNr"), QStringLiteral("12001")));
    EXPECT_EQ(tb.value(QStringLiteral("P1Fach")).toString(), QStringLiteral("Englisch"));
    EXPECT_EQ(tb.value(QStringLiteral("P1_Klausur")).toInt(), 12);
    EXPECT_EQ(tb.value(QStringLiteral("P5_mdl")).toInt(), 11);
    EXPECT_FALSE(tb.value(QStringLiteral("P1mdlPruefung")).toBool());

    // The display fields belong to the current row, so Positioniere has to succeed before each
    // group of checks. The reference stays the same while the row changes.
    SqlDataset& s = *r.SchuelerTable;
    ASSERT_TRUE(r.Positioniere(QStringLiteral("12001")));
    EXPECT_EQ(s.value(QStringLiteral("DBlock1")).toString(), QStringLiteral("(400)"));
    // Only the beginning is compared, because more text follows after the line break.
    EXPECT_TRUE(s.value(QStringLiteral("BestandenText")).toString().startsWith(
        QStringLiteral("Auf Grundlage der bisherigen Prüfungsergebnisse ist die Abiturprüfung bestanden.\r")));
    ASSERT_TRUE(r.Positioniere(QStringLiteral("12002")));
    EXPECT_EQ(s.value(QStringLiteral("DBlock1")).toString(), QStringLiteral("410"));
    EXPECT_TRUE(s.value(QStringLiteral("DNoteIsVisible")).toBool());
    ASSERT_TRUE(r.Positioniere(QStringLiteral("12005")));
    // The reason is the Fehlertext stored above, put on a second line after a fixed sentence.
    EXPECT_EQ(s.value(QStringLiteral("BestandenText")).toString(),
              QStringLiteral("Die Abiturprüfung kann nicht mehr bestanden werden.\rBegründung: keine 100 Punkte"));
    // A pupil who can no longer pass gets no average, unlike 12002 above.
    EXPECT_FALSE(s.value(QStringLiteral("DNoteIsVisible")).toBool());

    // the info list: the same pupils, the conditions and the set oral exams of the later regulations
    sql(QStringLiteral("UPDATE pkurse SET MdlPruefungsArt = 1 WHERE SchuelerNr = '12001' AND Kennung IN (6, 8)"));
    TSchMitTeilInfoReport i(jctx.db, filter());
    i.Oeffne(0, QString());
    Dataset& q = *i.SchuelerAbfrage;
    const QStringList inNrn = zeilen(q, {QStringLiteral("SchuelerNr")});
    EXPECT_FALSE(inNrn.contains(QStringLiteral("12004")));
    ASSERT_TRUE(q.locate(QStringLiteral("SchuelerNr"), QStringLiteral("12001")));
    // The groups of both exams, joined in the order of their Kennung.
    EXPECT_EQ(q.value(QStringLiteral("AngesetztePruefungen")).toString(), QStringLiteral("EN2 / BI2"));
    // The 7 stored above stands for all three conditions being met and is written out as I / II /
    // III.
    EXPECT_TRUE(q.value(QStringLiteral("ErfuellteBedingungenText")).toString().startsWith(QStringLiteral("I / II / III, ")));
    ASSERT_TRUE(q.locate(QStringLiteral("SchuelerNr"), QStringLiteral("12005")));
    EXPECT_EQ(q.value(QStringLiteral("Info")).toString(), QStringLiteral("keine 100 Punkte"));

    // a single pupil, bound as a value
    r.BuildTable(0, QStringLiteral("12001"));
    EXPECT_EQ(zeilen(r.TB(), {QStringLiteral("SchuelerNr")}), QStringList{QStringLiteral("12001")});
    // Put into the statement as text, this condition would hold for each pupil. As a bound value
    // it is merely a number nobody has, so the table stays empty.
    r.BuildTable(0, QStringLiteral("12001\" OR \"1\"=\"1"));
    EXPECT_TRUE(r.TB().isEmpty());
}

} // namespace
} // namespace orvik::testing

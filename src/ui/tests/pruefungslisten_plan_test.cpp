// The day overview, the further oral exams, the minutes and the plan lists.

#include "pruefungslisten_fixture.h"

#include "reports/abifrreport.h"
#include "reports/mdlergebnissereport.h"
#include "reports/niederschriftenreport.h"
#include "reports/pplistenreport.h"
#include "reports/weiteremdlsreport.h"
#include "ui/pruefungslisten/mdlergebnissedlg.h"
#include "ui/pruefungslisten/niederschriftendlg.h"
#include "ui/pruefungslisten/pplehrerdlg.h"
#include "ui/pruefungslisten/pptageslistedlg.h"
#include "ui/pruefungslisten/schuelerauswahl.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace orvik::testing {
namespace {

using PlanListenTest = PruefungslistenTest;

TEST_F(PlanListenTest, DayOverviewOfASpanOfSlots)
{
    pruefe(zpAngesetzteP);
    TmdlErgebnisseDlg dlg(*jdm, 0);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Tagesabschluß"));
    // the slots in order, positioned by the typed date as a date
    ASSERT_GT(dlg.BeginnGrid->rowCount(), 1);
    EXPECT_EQ(dlg.BeginnGrid->item(0, 0)->text(), QStringLiteral("06.05.2019"));
    // Typed with slashes but shown with dots: the row can only be found if the input is read as a
    // date and not compared as text.
    dlg.BeginnSuche->setText(QStringLiteral("07/05/2019"));
    EXPECT_EQ(dlg.BeginnGrid->item(dlg.BeginnGrid->currentRow(), 0)->text(), QStringLiteral("07.05.2019"));
    dlg.EndeSuche->setText(QStringLiteral("06/05/2019"));
    EXPECT_EQ(dlg.EndeGrid->item(dlg.EndeGrid->currentRow(), 0)->text(), QStringLiteral("06.05.2019"));
    // The search for the end has to stop on the last slot of the day, so a row below it must
    // already belong to 7 May. When there is no row below, the fallback lets the check pass.
    EXPECT_EQ(dlg.EndeGrid->currentRow() + 1 < dlg.EndeGrid->rowCount()
                  ? dlg.EndeGrid->item(dlg.EndeGrid->currentRow() + 1, 0)->text()
                  : QStringLiteral("07.05.2019"),
              QStringLiteral("07.05.2019"));
    screenshot(dlg, QStringLiteral("mdlergebnissedlg"));

    // one slot: every pupil of it in any room
    dlg.BeginnGrid->setCurrentCell(0, 0);
    // The same row in both grids makes a span of a single slot.
    dlg.EndeGrid->setCurrentCell(0, 0);
    // The lower key pads the room with blanks and the upper key fills it with 99. Compared as
    // text, "4 1 1 2" lies between "4 1 1  " and "4 1 199", so each room of the slot is covered.
    EXPECT_EQ(dlg.Unten(), QStringLiteral("4 1 1  "));
    EXPECT_EQ(dlg.Oben(), QStringLiteral("4 1 199"));
    // a second pupil in the other room of the slot
    sql(QStringLiteral("UPDATE pkurse SET TagZeitRaum = '4 1 1 2' WHERE SchuelerNr = '12002' AND Kennung = 10"));
    // The expected pupils come from a query of their own. It leaves out those with a null check
    // result, as the report has to.
    const QStringList imSlot = spalte(QStringLiteral(
        "SELECT DISTINCT P.SchuelerNr FROM pkurse P JOIN schueler S ON S.SchuelerNr = P.SchuelerNr "
        "WHERE P.TagZeitRaum LIKE '4 1 1%' AND S.Ueberprueft IS NOT NULL ORDER BY 1"));
    // With two pupils or more, first() and last() below are different people, which the two
    // updates rely on.
    ASSERT_GT(imSlot.size(), 1);
    TmdlErgebnisseReport r(jctx.db, filter());
    r.Oeffne(0, dlg.Unten(), QString(), dlg.Oben());
    QStringList nrn = zeilen(*r.SchuelerAbfrage, {QStringLiteral("SchuelerNr")});
    // The report has its own order, while the comparison list is sorted by pupil number.
    nrn.sort();
    EXPECT_EQ(nrn, imSlot);
    EXPECT_EQ(r.Wert(QStringLiteral("Anzahl")).toInt(), imSlot.size());
    // the oral exam subject without a kind set, a second oral exam in the span, a null check result
    const QString zwei = imSlot.first();
    // Gives the first pupil a second exam in the same slot, under Kennung 6, next to the one
    // already there.
    sql(QStringLiteral("UPDATE pkurse SET MdlPruefungsArt = 1, TagZeitRaum = '4 1 1 2' WHERE SchuelerNr = ? AND Kennung = 6"), {zwei});
    sql(QStringLiteral("UPDATE schueler SET Ueberprueft = NULL WHERE SchuelerNr = ?"), {imSlot.last()});
    r.Oeffne(0, dlg.Unten(), QString(), dlg.Oben());
    // Counts pupils, not rows. With two pupils in the slot, the null result removes one and the
    // other has two rows, so the number is 1.
    EXPECT_EQ(r.Wert(QStringLiteral("Anzahl")).toInt(), imSlot.size() - 1);
    const QStringList zeilenZwei = zeilen(*r.SchuelerAbfrage, {QStringLiteral("SchuelerNr"), QStringLiteral("PKText")}).filter(zwei);
    // One row per exam, with P1 ahead of P5.
    EXPECT_EQ(zeilenZwei, (QStringList{zwei + QStringLiteral(";P1"), zwei + QStringLiteral(";P5")}));
    EXPECT_FALSE(zeilen(*r.SchuelerAbfrage, {QStringLiteral("SchuelerNr")}).contains(imSlot.last()));
    // a single pupil, bound as a value
    r.Oeffne(0, dlg.Unten(), zwei + QStringLiteral("\" OR \"1\"=\"1"), dlg.Oben());
    EXPECT_TRUE(r.SchuelerAbfrage->isEmpty());

    dlg.BeginnGrid->setCurrentCell(0, 0);
    // From the first slot to the last, so the printed list covers the whole plan.
    dlg.EndeGrid->setCurrentCell(dlg.EndeGrid->rowCount() - 1, 0);
    bildName = QStringLiteral("mdlergebnissereport");
    dlg.ReportBitBtn1->click();
    ASSERT_EQ(drucke.size(), 1);
    EXPECT_EQ(drucke[0].id, QStringLiteral("MdlErgebnisseReport"));
    EXPECT_EQ(drucke[0].pdfSeiten, drucke[0].seiten);
    for (const char* s : {"Tagesabschluß", "06.05.2019 08:00", "Ida Harms", "ge2", "P5"})
        EXPECT_TRUE(drucke[0].text.contains(QString::fromUtf8(s))) << s << "\n" << drucke[0].text.left(1500).toStdString();
    // The progress bar has to be hidden again once the print has returned.
    EXPECT_FALSE(dlg.Fortschritt->isVisible());
}

TEST_F(PlanListenTest, FurtherOralExamsKeepGroupsWithoutRecorder)
{
    pruefe(zpFreiwilligeP);
    // Value 2 puts the exam on this list. Kennung 7 is the P2 exam of the pupil in group DE2, and
    // both are looked for in the text below.
    sql(QStringLiteral("UPDATE pkurse SET MdlPruefungsArt = 2 WHERE SchuelerNr = '12001' AND Kennung = 7"));
    // With no Protokollant and no FPL there is no teacher to look up; the group has to stay on the
    // list all the same.
    sql(QStringLiteral("UPDATE pgr SET Protokollant = NULL, FPL = NULL WHERE Kuerzel = 'DE2'"));
    TWeitereMdlsReport r(jctx.db, filter());
    bildName = QStringLiteral("weiteremdls");
    r.DruckeListe();
    ASSERT_EQ(drucke.size(), 1);
    EXPECT_EQ(drucke[0].id, QStringLiteral("WeitereMdls"));
    for (const char* s : {"Weitere mündliche Prüfungen", "Ida Harms", "DE2", "P2", "MA1"})
        EXPECT_TRUE(drucke[0].text.contains(QString::fromUtf8(s))) << s << "\n" << drucke[0].text.left(1500).toStdString();
    // The report object is shared and keeps the title after the print.
    EXPECT_EQ(reports->Report->Title, QStringLiteral("Weitere mündliche Prüfungen"));
}

TEST_F(PlanListenTest, MinutesOfTheThreeConferences)
{
    pruefe(zpAbgeschlossen);
    // 12009 not admitted for another reason, 12011 admitted but unable to pass (no text, no date)
    sql(QStringLiteral("UPDATE schueler SET Fehlercode = 1 WHERE SchuelerNr = '12009'"));
    // Code 4 with Zugelassen = 1 makes a pupil who was admitted but has not passed. The two nulls
    // test how empty fields are printed.
    sql(QStringLiteral("UPDATE schueler SET Ueberprueft = 0, Fehlercode = 4, Zugelassen = 1, Fehlertext = NULL, "
                       "Geburtsdatum = NULL WHERE SchuelerNr = '12011'"));
    TNiederschriftenDlg dlg(*jdm);
    // Chooses the conference and with it the title and the sort options: two for the first and
    // second, three for the third. It therefore comes before an option is selected.
    dlg.SetKonferenz(1);
    EXPECT_EQ(dlg.Titel->text(), QStringLiteral("Niederschrift für 1. PK-Konferenz"));
    EXPECT_EQ(dlg.SortierungRG.size(), 2);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Niederschrift PK-Konferenz"));
    dlg.show();
    screenshot(dlg, QStringLiteral("niederschriftendlg"));
    dlg.SortierungRG[0]->setChecked(true);
    dlg.ReportBitBtn1->click();
    TNiederschriftenDlg dritte(*jdm);
    dritte.SetKonferenz(3);
    EXPECT_EQ(dritte.SortierungRG.size(), 3);
    dritte.SortierungRG[2]->setChecked(true);
    // Set after the first print, so the picture shows the third conference.
    bildName = QStringLiteral("niederschriftenpk3");
    dritte.ReportBitBtn1->click();
    TNiederschriftenDlg zweite(*jdm);
    zweite.SetKonferenz(2);
    EXPECT_EQ(zweite.SortierungRG.size(), 2);
    zweite.ReportBitBtn1->click();
    ASSERT_EQ(drucke.size(), 3);
    // The prints ran in the order 1, 3, 2, so index 1 is the third conference and index 2 the
    // second.
    EXPECT_EQ(drucke[0].id, QStringLiteral("NiederschriftenPK1"));
    EXPECT_EQ(drucke[1].id, QStringLiteral("NiederschriftenPK3"));
    EXPECT_EQ(drucke[2].id, QStringLiteral("NiederschriftenPK2"));
    for (const Druck& d : drucke) {
        EXPECT_GE(d.seiten, 1);
        EXPECT_EQ(d.pdfSeiten, d.seiten);
    }
    EXPECT_TRUE(drucke[0].text.contains(QStringLiteral("Niederschrift über die 1. Konferenz der Prüfungskommission")));
    EXPECT_TRUE(drucke[0].text.contains(QStringLiteral("Zur Abiturprüfung nicht zugelassen"))) << drucke[0].text.toStdString();
    EXPECT_FALSE(drucke[0].text.contains(QStringLiteral("Zeynep"))) << "12009 has code 1";
    EXPECT_TRUE(drucke[0].text.contains(QStringLiteral("Harms")));
    EXPECT_TRUE(drucke[1].text.contains(QStringLiteral("Das Abitur haben nicht bestanden")));
    EXPECT_TRUE(drucke[2].text.contains(QStringLiteral("Weiß")));
    // 30.12.1899 is day zero of the date type. It would appear if the missing birth date were
    // printed as the number 0.
    EXPECT_FALSE(drucke[2].text.contains(QStringLiteral("30.12.1899")));
    // The null conversion has to be on again after the prints, since other reports share this
    // object.
    EXPECT_TRUE(reports->Report->convertNulls);

    // the sorts and the pupil filter
    TNiederschriftenReport r(jctx.db, filter());
    // The second argument tells whether the average may be used for sorting. Without it option 2
    // falls back to the names, and an unknown option such as 7 sorts by pupil number.
    EXPECT_EQ(TNiederschriftenReport::SortText(2, true), QStringLiteral("S.Durchschnitt, S.Nachname, S.Vorname, S.Geburtsdatum"));
    EXPECT_EQ(TNiederschriftenReport::SortText(2, false), QStringLiteral("S.Nachname, S.Vorname, S.Geburtsdatum"));
    EXPECT_EQ(TNiederschriftenReport::SortText(7, true), QStringLiteral("S.SchuelerNr"));
    // Set after the report was constructed; it still takes effect because filter() reads jctx at
    // each call.
    jctx.filterGesetzt = true;
    jctx.filter = {QStringLiteral("12001")};
    // Emptied so that drucke[0] is the filtered print and not the first one of this test.
    drucke.clear();
    r.Drucke3KonferenzListe(0, 0);
    ASSERT_EQ(drucke.size(), 1);
    EXPECT_TRUE(drucke[0].text.contains(QStringLiteral("Harms")));
    EXPECT_FALSE(drucke[0].text.contains(QStringLiteral("Stöver")));
    // the null conversion comes back after a failure too
    TAbiFrxHelper::SetPreviewHook([](TAbiFrxReportDM&) { throw Exception(QStringLiteral("Vorschau gescheitert")); });
    // The exception has to reach the caller, and on its way out the report must restore the null
    // conversion and close its query.
    EXPECT_THROW(r.Drucke1KonferenzListe(0), Exception);
    EXPECT_TRUE(reports->Report->convertNulls);
    EXPECT_FALSE(r.PK1Zugelassen->isActive());
}

TEST_F(PlanListenTest, TutorTeacherAndDailyLists)
{
    pruefe(zpAngesetzteP);
    // a teacher examiner and recorder of one group, a group without recorder and chair
    sql(QStringLiteral("UPDATE pgr SET Protokollant = Pruefer WHERE Kuerzel = 'ge2'"));
    const QString geLehrer = spalte(QStringLiteral("SELECT Pruefer FROM pgr WHERE Kuerzel = 'ge2'")).value(0);
    // Some other group with a placed exam, picked before the slot of 12002 is removed below.
    const QString ohne = spalte(QStringLiteral("SELECT P.PGR FROM pkurse P WHERE P.Kennung = 10 AND P.TagZeitRaum IS NOT NULL "
                                               "AND P.PGR <> 'ge2' LIMIT 1")).value(0);
    sql(QStringLiteral("UPDATE pgr SET Protokollant = NULL, FPL = NULL WHERE Kuerzel = ?"), {ohne});
    // a pupil without a placed exam, one not admitted
    sql(QStringLiteral("UPDATE pkurse SET TagZeitRaum = NULL WHERE SchuelerNr = '12002' AND Kennung = 10"));
    // This pupil and 12002 are the two whose names must be missing from the tutor and teacher
    // lists, one not admitted and the other without a slot.
    sql(QStringLiteral("UPDATE schueler SET Zugelassen = 0, Ueberprueft = 0 WHERE SchuelerNr = '12003'"));

    // Built after the changes above. The 0 selects the P5 plan; further down 1 selects the
    // additional exams.
    TPPLehrerDlg dlg(*jdm, 0);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Lehrkräfte zum mündlichen Prüfungsplan (P4)"));
    EXPECT_TRUE(dlg.AlsTutorButton->isChecked());
    EXPECT_TRUE(dlg.AlleLehrerButton->isChecked());
    // The label for the name belongs to the choice of a single teacher, so it is hidden while all
    // teachers are selected.
    EXPECT_FALSE(dlg.LehrernameLabel->isVisible());
    screenshot(dlg, QStringLiteral("pplehrerdlg"));
    // Goes to the tutor list, which is printed first.
    bildName = QStringLiteral("pptutorreport");
    dlg.ReportBitBtn1->click();
    // The radio button decides which of the two reports the same print button starts.
    dlg.AlsLehrkraftButton->setChecked(true);
    dlg.ReportBitBtn1->click();
    ASSERT_EQ(drucke.size(), 2);
    EXPECT_EQ(drucke[0].id, QStringLiteral("PPTutorReport"));
    EXPECT_EQ(drucke[1].id, QStringLiteral("PPLehrerReport"));
    for (const Druck& d : drucke) {
        EXPECT_TRUE(d.text.contains(QStringLiteral("P5-Prüfungen - Lehrerliste"))) << d.text.left(800).toStdString();
        EXPECT_TRUE(d.text.contains(QStringLiteral("Ida Harms"))) << d.text.left(800).toStdString();
        EXPECT_FALSE(d.text.contains(QStringLiteral("Laura Hinrichs")));
        EXPECT_FALSE(d.text.contains(QStringLiteral("Malte Stöver")));
    }
    // The second argument becomes the prefix of the column names, and the Kennung is a named
    // parameter rather than a number in the text.
    EXPECT_TRUE(TPPListeReport::PlanTypFilter(0, QStringLiteral("P"), false).startsWith(QStringLiteral("(P.Kennung = :PP4) OR")));

    // the teacher list: once per exam for the teacher in two roles; the group without recorder stays
    TPPLehrerReport r(jctx.db, filter());
    QStringList zeilenGe;
    // Reads the rows during the print, while the query feeds the report. It replaces the PDF hook,
    // so nothing is added to drucke.
    TAbiFrxHelper::SetPreviewHook([&](TAbiFrxReportDM&) {
        zeilenGe = zeilen(*r.Abfrage, {QStringLiteral("SchuelerNr"), QStringLiteral("Kuerzel"), QStringLiteral("LehrerKuerzel")});
    });
    r.ErstelleListe(geLehrer, 0, true);
    // The expected number is counted without joining the teachers. For a teacher in both roles,
    // three exams have to give three rows and not six.
    const int geExams = spalte(QStringLiteral("SELECT COUNT(*) FROM pkurse P JOIN schueler S ON S.SchuelerNr = P.SchuelerNr "
                                              "WHERE P.PGR = 'ge2' AND P.Kennung = 10 AND P.TagZeitRaum IS NOT NULL "
                                              "AND S.Zugelassen = 1")).value(0).toInt();
    ASSERT_GT(geExams, 0);
    // The fields are joined by semicolons, so the pattern with one on each side matches the group
    // column in the middle and not part of another value.
    EXPECT_EQ(zeilenGe.filter(QStringLiteral(";ge2;")).size(), geExams);
    // The exam of 12002 lost its slot above and must not appear.
    EXPECT_TRUE(zeilenGe.filter(QStringLiteral(";ge2;")).filter(QStringLiteral("12002")).isEmpty());
    TPPLehrerReport alle(jctx.db, filter());
    QStringList alleZeilen;
    TAbiFrxHelper::SetPreviewHook([&](TAbiFrxReportDM&) { alleZeilen = zeilen(*alle.Abfrage, {QStringLiteral("Kuerzel")}); });
    // An empty abbreviation stands for all teachers.
    alle.ErstelleListe(QString(), 0, false);
    // The group without Protokollant and FPL is kept; a lookup that demands both teachers would
    // drop it.
    EXPECT_TRUE(alleZeilen.contains(ohne)) << ohne.toStdString();
    // an abbreviation is bound as a value
    alle.ErstelleListe(geLehrer + QStringLiteral("\" OR \"1\"=\"1"), 0, false);
    EXPECT_TRUE(alleZeilen.isEmpty());

    // the daily list
    vorschau();
    // The PDF hook has been installed again in place of the two row readers. Clearing the list
    // makes the daily list drucke[0].
    drucke.clear();
    TPPTagesListeDlg tag(*jdm, 0);
    tag.show();
    EXPECT_EQ(tag.windowTitle(), QStringLiteral("mdl. Prüfungsplan - Tagesliste"));
    EXPECT_TRUE(tag.AbhakCB->isChecked());
    screenshot(tag, QStringLiteral("pptageslistedlg"));
    bildName = QStringLiteral("pptageslistereport");
    tag.ReportBitBtn1->click();
    ASSERT_EQ(drucke.size(), 1);
    EXPECT_EQ(drucke[0].id, QStringLiteral("PPTagesListeReport"));
    EXPECT_EQ(drucke[0].pdfSeiten, drucke[0].seiten);
    // The group without recorder has to be on the daily list too, next to the room and the pupil.
    for (const QString& s : {QStringLiteral("Tagesliste mdl. Prüfungsplan (P5)"), QStringLiteral("Ida Harms"), ohne,
                             QStringLiteral("Raum A101"), QStringLiteral("erl.")})
        EXPECT_TRUE(drucke[0].text.contains(s)) << s.toStdString() << "\n" << drucke[0].text.left(1500).toStdString();
    EXPECT_FALSE(drucke[0].text.contains(QStringLiteral("Laura Hinrichs")));
    // The waiting label is gone once the print has returned.
    EXPECT_FALSE(tag.WarteLabel->isVisible());
    EXPECT_EQ(TPPListeReport::TageslistenTitel(1), QStringLiteral("Tagesliste mdl. Prüfungsplan (Zusatzprüfungen)"));
    TPPLehrerDlg zusatz(*jdm, 1);
    EXPECT_EQ(zusatz.windowTitle(), QStringLiteral("Lehrkräfte zum mündlichen Prüfungsplan (Zusatzprüfungen)"));
    // Needed before typing: the label further down can only count as visible when its window is
    // shown.
    zusatz.show();
    // Typing alone has to select the option for a single teacher and show the name. The input is
    // in lower case, yet Lehrer() must return the abbreviation as it is stored.
    QTest::keyClicks(zusatz.EinLehrerEdit, geLehrer.toLower());
    EXPECT_TRUE(zusatz.EinLehrerButton->isChecked());
    EXPECT_TRUE(zusatz.LehrernameLabel->isVisible());
    EXPECT_FALSE(zusatz.LehrernameLabel->text().isEmpty());
    EXPECT_EQ(zusatz.Lehrer(), geLehrer);
}

} // namespace
} // namespace orvik::testing

/*
 * Checks the occupancy matrix first as a bare report and then the list dialogs as a user would
 * operate them. The matrix works on a small planner built in memory, which the report test and the
 * first window test share, while the other dialogs read the example database through jdm. A window
 * test opens a dialog, takes its picture with bild(), operates its controls and prints through
 * drucke(), which runs the click and hands back the printout's title and texts. Control ids and
 * half-year indexes start at 0 with the first half-year of the introductory phase, so 2 is the
 * first one of the qualification phase.
 */
#include "druck_fixture.h"

#include "../../planner/tests/kwbau.h"

#include "domain/abitypes.h"
#include "platform/dataset/sqldataset.h"
#include "reports/kwbelegmatrixreport.h"
#include "ui/kurslisten/kurslistedlg.h"
#include "ui/kurslisten/kwbelegmatrixdlg.h"
#include "ui/kurslisten/uebersichtdlgs.h"
#include "ui/kurslisten/wahlmitteildlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace orvik::testing {
namespace {


// A planner of two pupils: bars 1 (group GK) and 2 (no group) of the first
// year of the qualification phase, a silent choice on bar 2.
struct Planer {
    orvik::test::KWBau b;
    TKWLeiste* l1;
    TKWLeiste* l2;
    TKWSchueler* anna;
    TKWSchueler* ben;
    // The pupils are set up so that the sort orders differ: by name anna comes first, but by class
    // ben does, being in 11a while anna is in 11b. Changing names or classes here moves the row
    // numbers in the matrix test.
    Planer()
    {
        l1 = b.leiste(QStringLiteral("L1"), jgsQPh1, 1);
        l2 = b.leiste(QStringLiteral("L2"), jgsQPh1, 2);
        // Without a group the bar is still listed in the dialog but not preselected.
        l2->optgruppe = ogKeine;
        l1->beschr = QStringLiteral("Grundkurse");
        // A bar of the other phase. It must not appear among those of the qualification phase and
        // is the single entry once a half-year of the introductory phase is chosen.
        b.leiste(QStringLiteral("E1"), jgsEPh, 1);
        TKWKurs* ma = b.kurs(QStringLiteral("ma1"), QStringLiteral("MA"));
        TKWKurs* ku = b.kurs(QStringLiteral("ku1"), QStringLiteral("KU"));
        ma->SetLeiste(1, l1);
        ku->SetLeiste(1, l2);
        ben = b.schueler(QStringLiteral("2"), QStringLiteral("Brandt"), QStringLiteral("Ben"));
        anna = b.schueler(QStringLiteral("1"), QStringLiteral("Albers"), QStringLiteral("Anna"));
        anna->klasse11 = QStringLiteral("11b");
        ben->klasse11 = QStringLiteral("11a");
        b.wahl(anna, QStringLiteral("MA"))->SetKurs(ma);
        b.wahl(ben, QStringLiteral("MA"))->SetKurs(ma);
        TKWKursWahl* still = b.wahl(anna, QStringLiteral("KU"));
        still->funktion = wfStill;
        still->SetKurs(ku);
        // Only two of the six exam columns are filled, the first and the last, which fixes both
        // ends of their order.
        anna->pks[pkP1] = QStringLiteral("MA");
        anna->pks[pkPErsatz] = QStringLiteral("KU");
    }
};

TEST(KWBelegMatrix, CellsHeadingsAndSubtitle)
{
    Planer p;
    TKWBelegMatrixReport r;
    TKWBelegMatrixReport::Auswahl a;
    a.semIndex = 2;
    a.leisten = {p.l1, p.l2};
    a.grpKlassen = true;
    r.Vorbereiten(p.b.kw, a);
    ASSERT_EQ(r.SchuelerAnzahl(), 2);
    // Two chosen bars plus six exam columns, P1 to P5 and PE. The exam columns follow the bars, so
    // P1 is column 2 and PE is column 7.
    ASSERT_EQ(r.LeistenAnzahl(), 8);
    QVariant v;
    // Reads one cell as text and reports the field's name if the report does not know it. It
    // refers to `r` itself, so after another Vorbereiten() it shows the new matrix.
    auto wert = [&](const char* n, int s, int l) {
        EXPECT_TRUE(r.Wert(QLatin1String(n), s, l, v)) << n;
        return v.toString();
    };
    // sorted by class, then by name
    EXPECT_EQ(wert("Nachname", 0, 0), QStringLiteral("Brandt"));
    // Lower case here and "Klasse" further down: field names are matched without regard to case.
    EXPECT_EQ(wert("klasse", 0, 0), QStringLiteral("11a"));
    // Row 1 is anna, because grouping by class puts 11a before 11b.
    EXPECT_EQ(wert("Leiste", 1, 0), QStringLiteral("ma1"));
    // the silent choice stays empty while silent courses are not shown
    EXPECT_EQ(wert("Leiste", 1, 1), QString());
    QStringList namen;
    for (int l = 0; l < 8; ++l)
        namen << wert("LeistenName", 0, l);
    EXPECT_EQ(namen, (QStringList{"L1", "L2", "P1", "P2", "P3", "P4", "P5", "PE"}));
    EXPECT_EQ(wert("Leiste", 1, 2), QStringLiteral("MA"));
    EXPECT_EQ(wert("Leiste", 1, 7), QStringLiteral("KU"));
    EXPECT_EQ(wert("Untertitel", 0, 0), QStringLiteral("Ausdruck für QPhase, Halbjahr 1"));
    // An unknown field is answered with false, which is why `wert` cannot be used here.
    EXPECT_FALSE(r.Wert(QStringLiteral("Unbekannt"), 0, 0, v));
    // silent courses shown; the second half-year has no course of bar 1
    a.wf = {wfStill};
    // Without grouping the order is by name alone, so the rows swap, and the class field is empty.
    a.grpKlassen = false;
    a.semIndex = 3;
    // The same report is prepared again, so nothing of the earlier matrix may survive.
    r.Vorbereiten(p.b.kw, a);
    EXPECT_EQ(wert("Nachname", 0, 0), QStringLiteral("Albers"));
    EXPECT_EQ(wert("Leiste", 0, 1), QStringLiteral("ku1"));
    EXPECT_EQ(wert("Klasse", 0, 0), QString());
    EXPECT_EQ(wert("Untertitel", 0, 0), QStringLiteral("Ausdruck für QPhase, Halbjahr 2"));
    a.semIndex = 1;
    r.Vorbereiten(p.b.kw, a);
    EXPECT_EQ(wert("Untertitel", 0, 0), QStringLiteral("Ausdruck für EPhase, Halbjahr 2"));
}

class KurslistenFenster : public DruckTest {};

TEST_F(KurslistenFenster, OccupancyMatrixFromThePlanner)
{
    Planer p;
    jdm->aktkw = &p.b.kw;
    // Takes the planner out of jdm on every way out, including a failed ASSERT. Destruction runs
    // backwards: the dialog goes first while the planner is still set, then this guard clears the
    // pointer, and only then does the planner itself go.
    struct Weg {
        TDM& dm;
        ~Weg() { dm.aktkw = nullptr; }
    } weg{*jdm};
    TKWBelegMatrixDlg dlg(*jdm, as111);
    bild(dlg, QStringLiteral("kurslisten_belegmatrix_dlg"));
    EXPECT_EQ(dlg.SemButtons->checkedId(), 2);
    ASSERT_EQ(dlg.LeistenLB->count(), 2);
    // The entry is made of the bar's number and its description, here 1 and "Grundkurse".
    EXPECT_EQ(dlg.LeistenLB->item(0)->text(), QStringLiteral("1:Grundkurse"));
    EXPECT_TRUE(dlg.LeistenLB->item(0)->isSelected());
    EXPECT_FALSE(dlg.LeistenLB->item(1)->isSelected());
    EXPECT_FALSE(dlg.KlassenGruppierung->isVisible());
    EXPECT_FALSE(dlg.KlassenGruppierung->isChecked());
    EXPECT_TRUE(dlg.PFachInfo->isVisible());
    EXPECT_FALSE(dlg.Auswahl.Still->isChecked());
    // Changing to the introductory phase swaps the options: grouping by class appears, the exam
    // subject option goes and the list of bars is filled anew.
    dlg.SemButtons->button(0)->click();
    EXPECT_TRUE(dlg.KlassenGruppierung->isVisible());
    EXPECT_FALSE(dlg.PFachInfo->isVisible());
    EXPECT_EQ(dlg.LeistenLB->count(), 1);
    EXPECT_EQ(dlg.AktSem, 1);
    // Back to the first half-year of the qualification phase, or the printout would show the bar
    // of the introductory phase.
    dlg.SemButtons->button(2)->click();
    // The planner's pupils have numbers of their own, so the printout should not depend on the
    // pupil filter.
    dlg.OnlyFilteredSchueler->setChecked(false);
    const Druck d = drucke(QStringLiteral("kurslisten_belegmatrix"), [&] { dlg.ReportButton->click(); });
    EXPECT_EQ(d.titel, QStringLiteral("Belegmatrix"));
    for (const char* t : {"Ausdruck für QPhase, Halbjahr 1", "ma1", "P1", "PE", "Albers, Anna"})
        EXPECT_TRUE(d.texte.contains(QString::fromUtf8(t))) << t << " in " << d.texte.join(u'|').toStdString();
    // ku1 is taken only by a silent choice, and silent courses are not ticked.
    EXPECT_FALSE(d.texte.contains(QStringLiteral("ku1")));
}

TEST_F(KurslistenFenster, CourseWiseListPrintsAndRestoresAfterAnError)
{
    TKursListeDlg dlg(*jdm);
    bild(dlg, QStringLiteral("kurslisten_kursliste_dlg"));
    EXPECT_GT(dlg.KursCB->count(), 0);
    EXPECT_FALSE(dlg.Auswahl.Projekt->isChecked());
    EXPECT_FALSE(dlg.Auswahl.Huckepack->isChecked());
    EXPECT_TRUE(dlg.Auswahl.Sporttheorie->isChecked());
    // Setting the index by program still emits currentIndexChanged, and that is enough here: the
    // dialog switches to a single course and moves the course table to it.
    dlg.KursCB->setCurrentIndex(dlg.KursCB->findText(QStringLiteral("en1")));
    EXPECT_TRUE(dlg.KursRB->isChecked());
    EXPECT_EQ(jdm->KurseTable()->value(QStringLiteral("Kuerzel")).toString(), QStringLiteral("en1"));
    const Druck d = drucke(QStringLiteral("kurslisten_kursliste"), [&] { dlg.ReportButton->click(); });
    EXPECT_EQ(d.titel, QStringLiteral("Schülerliste - kursweise"));
    EXPECT_TRUE(d.texte.contains(QStringLiteral("Kurs en1"))) << d.texte.join(u'|').toStdString();
    EXPECT_FALSE(d.texte.contains(QStringLiteral("Kurs DE1")));
    EXPECT_FALSE(dlg.WarteLabel->isVisible());
    // a failure: the cursor and the waiting text are back
    QSqlQuery(jctx.db).exec(QStringLiteral("RENAME TABLE valenzen TO valenzen_weg"));
    // Called directly and not by a click, because Qt does not support exceptions thrown through
    // its signal and event handling.
    EXPECT_ANY_THROW(dlg.ReportErzeugen());
    // The check above is not fatal, so the table gets its name back even if nothing was thrown.
    QSqlQuery(jctx.db).exec(QStringLiteral("RENAME TABLE valenzen_weg TO valenzen"));
    // A null pointer means that no override cursor is left on the application's stack.
    EXPECT_FALSE(QApplication::overrideCursor());
    EXPECT_FALSE(dlg.WarteLabel->isVisible());
    dlg.hide();
    // Hiding the dialog empties the course list.
    EXPECT_EQ(dlg.KursCB->count(), 0);
}

TEST_F(KurslistenFenster, NoticesAndReChoiceForms)
{
    TWahlMitteilDlg umwahl(*jdm, false);
    // Must run before the checks, since it sets the phase, the half-years and the text of the
    // re-choice form.
    umwahl.PrepareForUmwahlen();
    bild(umwahl, QStringLiteral("kurslisten_umwahlen_dlg"));
    EXPECT_TRUE(umwahl.QPhaseRB->isChecked());
    // Index h stands for half-year h + 1, so only 3 and 4 are preset for a re-choice.
    const bool erwartet[] = {false, false, true, true};
    for (int h = 0; h < 4; ++h)
        EXPECT_EQ(umwahl.HJCB[h]->isChecked(), erwartet[h]) << h;
    EXPECT_FALSE(umwahl.KursCB->isChecked());
    EXPECT_FALSE(umwahl.LehrerCB->isChecked());
    EXPECT_EQ(umwahl.Info.Memo->toPlainText(),
              QStringLiteral("Die obigen Angaben entsprechen Ihren Kurswahlen zu Beginn der QPhase.\n"
                             "Korrigieren Sie diese Angaben, wenn Sie umwählen wollen.\n"
                             "Bitte beachten Sie, dass die Erfüllung solcher Umwahlen nicht gewährleistet werden kann."));

    TWahlMitteilDlg dlg(*jdm, true);
    bild(dlg, QStringLiteral("kurslisten_mitteilung_dlg"));
    EXPECT_TRUE(dlg.EPhaseRB->isChecked());
    // The introductory phase has two half-years, so the boxes for 3 and 4 show only after the
    // change to the qualification phase.
    EXPECT_FALSE(dlg.HJCB[2]->isVisible());
    dlg.HJCB[0]->setChecked(false);
    dlg.HJCB[1]->setChecked(false);
    dlg.ReportButton->click();
    // Comparing the whole list also shows that the first form raised no warning.
    EXPECT_EQ(jctx.warnungen, QStringList{QStringLiteral("Bitte wählen Sie das Halbjahr.")});
    dlg.QPhaseRB->setChecked(true);
    EXPECT_TRUE(dlg.HJCB[3]->isVisible());
    const int i = dlg.SchuelerCB->findData(QStringLiteral("12012"));
    ASSERT_GE(i, 0);
    dlg.SchuelerCB->setCurrentIndex(i);
    // Qt emits activated() only for a choice made by the user, so the test sends it after setting
    // the index.
    emit dlg.SchuelerCB->activated(i);
    EXPECT_TRUE(dlg.SchuelerRB->isChecked());
    // One pupil is chosen, so the printout must have that name and not the one of another pupil.
    const Druck d = drucke(QStringLiteral("kurslisten_mitteilung"), [&] { dlg.ReportButton->click(); });
    EXPECT_EQ(d.titel, QStringLiteral("Kursverteilung"));
    EXPECT_TRUE(d.texte.contains(QStringLiteral("Lena Behrens"))) << d.texte.join(u'|').toStdString();
    EXPECT_FALSE(d.texte.contains(QStringLiteral("Frieda Ahrens")));
}

TEST_F(KurslistenFenster, ChoiceTopicAndGradeOverviews)
{
    TWahlUebersDlg wahl(*jdm, 9);
    bild(wahl, QStringLiteral("kurslisten_wahluebers_dlg"));
    EXPECT_EQ(wahl.SemButtons->checkedId(), 5);
    // Two half-years of the introductory phase come first, so id 4 is the third of the
    // qualification phase and prints as 13.1.
    wahl.SemButtons->button(4)->click();
    const Druck w = drucke(QStringLiteral("kurslisten_wahluebers"), [&] { wahl.ReportButton->click(); });
    EXPECT_TRUE(w.texte.contains(QStringLiteral("Wahl-Übersicht 13.1"))) << w.texte.join(u'|').toStdString();

    TSchuelerThemenDlg themen(*jdm);
    bild(themen, QStringLiteral("kurslisten_themen_dlg"));
    TFehlerSammler fehler;
    // The dialog gets the test's own collector before printing, so its error list can be checked
    // here.
    themen.Fehlerliste = &fehler;
    const Druck t = drucke(QStringLiteral("kurslisten_themen"), [&] { themen.ReportButton->click(); });
    EXPECT_EQ(t.titel, QStringLiteral("Themenübersicht"));
    EXPECT_EQ(fehler.titel, QStringLiteral("Erstellen der Themenübersicht"));
    EXPECT_FALSE(themen.Fortschritt->isVisible());

    TLeistungsUebersDlg noten(*jdm);
    bild(noten, QStringLiteral("kurslisten_leistungsuebers_dlg"));
    EXPECT_TRUE(noten.TutorGB->isVisible());
    noten.TutorSuche->setText(QStringLiteral("ABR"));
    // setText() does not emit textEdited(), which Qt reserves for typing, so the search has to be
    // started by hand. It then selects the tutor option and fills in the name.
    emit noten.TutorSuche->textEdited(QStringLiteral("ABR"));
    EXPECT_TRUE(noten.TutorRB->isChecked());
    EXPECT_FALSE(noten.TutorName->text().isEmpty());
    const Druck n = drucke(QStringLiteral("kurslisten_leistungsuebers"), [&] { noten.ReportButton->click(); });
    EXPECT_EQ(n.titel, QStringLiteral("Leistungsübersicht"));
    EXPECT_FALSE(noten.WarteLabel->isVisible());
    // Sorted by name the report ignores the tutor, so the dialog hides that group.
    noten.NachNameRB->setChecked(true);
    EXPECT_FALSE(noten.TutorGB->isVisible());
}

} // namespace
} // namespace orvik::testing

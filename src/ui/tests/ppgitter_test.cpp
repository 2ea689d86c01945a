// The plan grid of the exam-plan editor: what its cells show, drops from the
// lists, removing, locking and preferences over the selection.

#include "ppeditor_fixture.h"

#include "ui/exams/ppablageziel.h"
#include "ui/exams/ppnichtgesetztdlg.h"
#include "ui/exams/ppverb2permdlg.h"
#include "ui/exams/ppziehgrid.h"

#include <QAction>
#include <QCheckBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace orvik::testing {
namespace {

// Grid columns are days and rows are pairs of time and room; column 0 and row 0 hold the headings.
// Cells are given as column first, then row, as ZellenInhalt() takes them.
class PPGitterTest : public PPEditorTest {
protected:
    // Opens the editor and returns the grid window that comes up with it. It belongs to the head
    // window, so the reference is good only as long as kopf lives.
    TPPGitterDlg& gitter()
    {
        editor();
        return *TPPGitterDlg::FormVar();
    }
    void waehle(TPPGitterDlg& g, const QList<QPair<int, int>>& zellen)
    {
        // More than one cell needs multiple selection, so the mode is set from the number of cells
        // before anything is selected.
        g.MehrfachSelektionCheckBox->setChecked(zellen.size() > 1);
        g.Grid->clearSelection();
        // The model takes the row first, so the pair is turned round here.
        for (const auto& [c, i] : zellen)
            g.Grid->selectionModel()->select(g.Grid->model()->index(i, c), QItemSelectionModel::Select);
        // Selecting through the selection model does not move the current cell, so a single cell
        // is made current as well.
        if (zellen.size() == 1)
            g.Grid->setCurrentCell(zellen[0].second, zellen[0].first);
    }
};

TEST_F(PPGitterTest, CellsShowDatesTimesExamsAndDeviationsFromTheReferenceDay)
{
    TPPGitterDlg& g = gitter();
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Plan-Übersicht"));
    // Five columns are the heading and four days; 25 rows are the heading and 24 pairs of time and
    // room.
    EXPECT_EQ(g.Grid->columnCount(), 5);
    EXPECT_EQ(g.Grid->rowCount(), 25);
    const TPPGitterZelle kopf1 = g.ZellenInhalt(1, 0);
    EXPECT_EQ(kopf1.Texte(), QStringList{plan().TagZeitRaumTabelle.Eintrag(1, 1, 1)->Tag().toString(QStringLiteral("dd.MM.yyyy"))});
    EXPECT_TRUE(kopf1.fett);
    EXPECT_FALSE(g.ZellenInhalt(2, 0).fett);
    // day 2 starts time 3 ten minutes later: the cell shows its own time first, the heading the reference time
    const TTagZeitRaumEintrag* ref = plan().TagZeitRaumTabelle.Eintrag(1, 3, 1);
    // Only the time of day 2 changes, by 600 seconds; date and room are passed back as they were.
    // No refresh is needed before the checks, since ZellenInhalt() reads the plan at each call.
    plan().TagZeitRaumTabelle.AendereEintrag(2, 3, 1, plan().TagZeitRaumTabelle.Eintrag(2, 3, 1)->Tag(),
                                             ref->Zeit().addSecs(600), ref->Raum());
    const int i = gitterZeile(g, 3, 1);
    EXPECT_EQ(g.ZellenInhalt(0, i).Texte(), QStringList{ref->Zeit().toString(QStringLiteral("hh:mm")) + QLatin1Char(' ') + ref->Raum()});
    EXPECT_EQ(g.ZellenInhalt(2, i).Texte().value(0), ref->Zeit().addSecs(600).toString(QStringLiteral("hh:mm")));
    // a placed exam: name and group; locked: grey with the anchor
    TPPVerbund* v = verbundVon(QStringLiteral("12044"));
    ASSERT_TRUE(v && v->IstGesetzt());
    const int vi = gitterZeile(g, v->aktpos.z, v->aktpos.r);
    const TPPGitterZelle z = g.ZellenInhalt(v->aktpos.t, vi);
    // The exam is the last text of a cell; a differing time or a preference note can stand beside
    // it, so the test does not count from the front.
    EXPECT_EQ(z.texte.last().text, QStringLiteral("Amir Rahimi, ") + v->pgr()->kuerzel);
    EXPECT_FALSE(z.anker);
    v->arretiert = true;
    EXPECT_TRUE(g.ZellenInhalt(v->aktpos.t, vi).anker);
    EXPECT_EQ(g.ZellenInhalt(v->aktpos.t, vi).texte.last().farbe, QColor(Qt::gray));
    // a pause before time 2 of day 1 makes the separator under time 1 red there only
    plan().AddPause(1, 2);
    // Room 2 is the last room of time 1, so its row carries the line between times 1 and 2. The
    // row of room 1 lies inside the same time and has no line, hence the invalid colour.
    const int letzte1 = gitterZeile(g, 1, 2);
    EXPECT_EQ(g.ZellenInhalt(1, letzte1).trennlinie, QColor(Qt::red));
    EXPECT_EQ(g.ZellenInhalt(2, letzte1).trennlinie, QColor(Qt::black));
    EXPECT_FALSE(g.ZellenInhalt(1, gitterZeile(g, 1, 1)).trennlinie.isValid());
    g.Grid->viewport()->update();
    screenshot(&g, QStringLiteral("ppgitterdlg"));
}

// A row disappears only when its slot is blocked on each day in use, so the test first needs a
// time and room without an exam on all of them.
TEST_F(PPGitterTest, ARowBlockedOnAllDaysIsHiddenUntilBlockedCellsAreShown)
{
    TPPGitterDlg& g = gitter();
    // a new last time: rows without exams on any day, one blocked everywhere
    plan().NeueGrenzen(plan().genutztetage, plan().genutztezeiten + 1, plan().genutzteraeume);
    int fz = 0, fr = 0;
    // Searches from the latest time down, because the time just added is the likeliest to be free.
    // fz doubles as the found flag: both loops stop once it is no longer 0.
    for (int z = plan().genutztezeiten; z >= 1 && !fz; --z)
        for (int r = 1; r <= plan().genutzteraeume && !fz; ++r) {
            bool frei = true;
            for (int t = 1; t <= plan().genutztetage; ++t)
                frei = frei && !plan().PruefungAnPos(t, z, r);
            if (frei)
                fz = z, fr = r;
        }
    ASSERT_GT(fz, 0);
    for (int t = 1; t <= plan().genutztetage; ++t)
        plan().SetBeguenstigung(t, fz, fr, Gesperrt);
    // GitterZeilen is rebuilt by the refresh, so without this call the row would still be found.
    g.UpdatePP();
    EXPECT_EQ(gitterZeile(g, fz, fr), -1);
    g.GesperrteZellenItem->trigger();
    EXPECT_GT(gitterZeile(g, fz, fr), 0);
    EXPECT_EQ(g.ZellenInhalt(1, gitterZeile(g, fz, fr)).texte.last().text, QStringLiteral("---gesperrt---"));
}

// Covers the whole way from a press in the list to the placed pair. The same drop is made twice,
// first with the order dialog cancelled and then with it accepted.
TEST_F(PPGitterTest, ADragFromTheUnplacedListPlacesTheBundleAndAPairAsksItsOrder)
{
    TPPGitterDlg& g = gitter();
    TPPVerbund* paar = nullptr;
    for (int i = 0; i < plan().verbindungenliste.Count(); ++i)
        if (plan().verbindungenliste[i]->Mehrfach() == 2)
            paar = plan().verbindungenliste[i];
    ASSERT_TRUE(paar);
    paar->Entferne();
    // the target: a free cell of a row whose next time is free as well
    plan().NeueGrenzen(5, plan().genutztezeiten, plan().genutzteraeume);
    kopf->UpdateAll();
    warte();
    TPPNichtGesetztDlg* ng = TPPNichtGesetztDlg::FormVar();
    ASSERT_EQ(ng->grid->rowCount(), 1);
    const QRect zeile0 = ng->grid->visualRect(ng->grid->model()->index(0, 1));
    // The press alone records the bundle under the mouse as the dragged one; releasing at the same
    // point keeps a real drag, which would wait for the mouse, from starting.
    QTest::mousePress(ng->grid->viewport(), Qt::LeftButton, {}, zeile0.center());
    QTest::mouseRelease(ng->grid->viewport(), Qt::LeftButton, {}, zeile0.center());
    EXPECT_EQ(kopf->draggingverbund, paar);

    const int i = gitterZeile(g, 1, 1);
    const QPoint ziel = g.Grid->visualRect(g.Grid->model()->index(i, 5)).center();
    // Does what a drop does, without a running drag. The events do not take over the mime data, so
    // it is deleted here after each go.
    auto ablegen = [&] {
        QMimeData* daten = TPPZiehGrid::ZiehDaten();
        QDragEnterEvent enter(ziel, Qt::MoveAction, daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(g.Grid->viewport(), &enter);
        g.Grid->onDrop(ziel);
        warte();
        delete daten;
    };
    dialogErgebnis = QDialog::Rejected;
    ablegen();
    EXPECT_EQ(dialoge, QStringList{QStringLiteral("Reihenfolge bestimmen")});
    EXPECT_FALSE(paar->IstGesetzt()) << "cancel leaves the pair where it was";
    dialogErgebnis = QDialog::Accepted;
    // The hook ticks the order 2-1 in the dialog, while dialogErgebnis is what the editor gets
    // back as the result; both are needed for an accepted choice. No new press comes before this
    // drop, so the pair must still be recorded as dragged after the cancel.
    imDialog = [](QDialog& d) { static_cast<TPPVerb2PermDlg&>(d).Perm21Radio->setChecked(true); static_cast<TPPVerb2PermDlg&>(d).accept(); };
    ablegen();
    ASSERT_TRUE(paar->IstGesetzt());
    EXPECT_EQ(paar->aktpos, TSetzungsPos::Von(5, 1, 1, Perm21));
    EXPECT_EQ(ng->grid->item(0, 1)->text(), QStringLiteral("keine Einträge"));
    // The order 2-1 puts the second exam at the earlier time, so the cell at time 1 names the
    // pupil of exam 2.
    EXPECT_TRUE(g.ZellenInhalt(5, i).texte.last().text.startsWith(paar->pruefung(2)->schueler->vorname));
}

// Deleting and blocking treat an obstacle differently: deleting skips the locked bundle and goes
// on, while blocking ends at the occupied cell and keeps what it has done so far.
TEST_F(PPGitterTest, DeletingPassesOverLockedBundlesAndPreferencesStopAtTheFirstRefusingCell)
{
    TPPGitterDlg& g = gitter();
    TPPVerbund* a = plan().VerbundAnPos(1, 3, 1);
    TPPVerbund* b = plan().VerbundAnPos(1, 4, 1);
    ASSERT_TRUE(a && b && a != b);
    b->arretiert = true;
    waehle(g, {{1, gitterZeile(g, 3, 1)}, {1, gitterZeile(g, 4, 1)}});
    g.LoeschenItem->trigger();
    EXPECT_FALSE(a->IstGesetzt());
    EXPECT_TRUE(b->IstGesetzt());
    EXPECT_EQ(kopf->dm()->Fehlerliste().titel, QStringLiteral("Entfernen von Prüfungen"));
    // The list gets its title but no line, so a locked bundle that was passed over does not count
    // as an error.
    EXPECT_TRUE(kopf->dm()->Fehlerliste().zeilen.isEmpty());

    // blocking: cell (1, 3, 1) is free now, (1, 4, 1) holds the locked bundle
    g.PlatzBegItem->trigger();
    waehle(g, {{1, gitterZeile(g, 3, 1)}, {1, gitterZeile(g, 4, 1)}, {1, gitterZeile(g, 5, 1)}});
    g.Platz.sperren->click();
    EXPECT_EQ(fehler, QStringList{QStringLiteral("Sperre kollidiert mit bereits gesetzter Prüfung")});
    // Of times 3, 4 and 5 the first is blocked, the second refuses because of its bundle, and the
    // third is not reached. The block on time 3 is not taken back.
    EXPECT_TRUE(plan().IstGesperrt(1, 3, 1));
    EXPECT_FALSE(plan().IstGesperrt(1, 5, 1));
    // the slot editor needs one cell
    g.TagZeitRaumItem->trigger();
    EXPECT_EQ(fehler.value(1), QStringLiteral("Bitte markieren Sie nur eine Zelle"));
    // a value on one cell, shown as its note
    waehle(g, {{2, gitterZeile(g, 6, 2)}});
    g.Platz.trackbar->setValue(40);
    g.Platz.ok->click();
    EXPECT_EQ(plan().GetBeguenstigung(2, 6, 2), 40);
    EXPECT_TRUE(g.ZellenInhalt(2, gitterZeile(g, 6, 2)).Texte().contains(QStringLiteral("Beg.: 40")));
}

// Both panels take the person from the current row of their table, so the test steers them by
// moving the table and then clicking.
TEST_F(PPGitterTest, PupilAndTeacherPanelsHighlightOrRefuseUnknownPersons)
{
    TPPGitterDlg& g = gitter();
    g.SchuelerBegItem->trigger();
    g.LehrerBegItem->trigger();
    ASSERT_TRUE(kopf->dm()->SchuelerTable.locate(QStringLiteral("SchuelerNr"), QStringLiteral("12044")));
    g.Schueler.zusammenstellen->click();
    ASSERT_TRUE(g.hervschueler);
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Plan-Übersicht für SchülerIn: Amir Rahimi"));
    TPPVerbund* v = verbundVon(QStringLiteral("12044"));
    EXPECT_EQ(g.ZellenInhalt(v->aktpos.t, gitterZeile(g, v->aktpos.z, v->aktpos.r)).texte.last().farbe, QColor(255, 0, 255));
    g.Schueler.anderer->click();
    EXPECT_FALSE(g.hervschueler);
    // a pupil of the table without exams in the plan
    kopf->dm()->SchuelerTable.first();
    // Stops at the first pupil the plan does not know, or at the end of the table if it knows them
    // all; in that case the refusal cannot be tried and is left out.
    while (!kopf->dm()->SchuelerTable.eof()
           && plan().SucheSchueler(kopf->dm()->SchuelerTable.value(QStringLiteral("SchuelerNr")).toString()))
        kopf->dm()->SchuelerTable.next();
    if (!kopf->dm()->SchuelerTable.eof()) {
        g.Schueler.zusammenstellen->click();
        EXPECT_EQ(fehler.value(0), QStringLiteral("Schüler nicht im Prüfungsplan gesetzt"));
    }
    kopf->dm()->LehrerTable.first();
    while (!kopf->dm()->LehrerTable.eof()
           && plan().SucheLehrer(kopf->dm()->LehrerTable.value(QStringLiteral("Kuerzel")).toString()))
        kopf->dm()->LehrerTable.next();
    if (!kopf->dm()->LehrerTable.eof()) {
        g.Lehrer.zusammenstellen->click();
        // Asks for the last message, since the pupil part above may or may not have recorded one.
        EXPECT_EQ(fehler.last(), QStringLiteral("Lehrkraft nicht im Prüfungsplan verfügbar"));
    }
}

TEST_F(PPGitterTest, ADropThatDoesNotFitShowsTheMessageAndLeavesTheBundle)
{
    TPPGitterDlg& g = gitter();
    TPPVerbund* a = plan().VerbundAnPos(1, 3, 1);
    TPPVerbund* b = plan().VerbundAnPos(1, 4, 1);
    // The moved bundle must be a single exam, otherwise the order dialog would come up; the target
    // at time 4 is held by another bundle.
    ASSERT_TRUE(a && b && a != b && a->Mehrfach() == 1);
    const TSetzungsPos pos = a->aktpos;
    fehler.clear();
    // Passes bundle, column and row straight to the drop: column 1 is day 1. Both bundles must be
    // where they were afterwards.
    g.VerbundAblegen(a, 1, gitterZeile(g, 4, 1));
    warte();
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_FALSE(fehler.first().isEmpty());
    EXPECT_EQ(a->aktpos, pos);
    EXPECT_EQ(plan().VerbundAnPos(1, 4, 1), b);
}

TEST_F(PPGitterTest, ABundleDroppedOnASearchPanelHighlightsItsPupilOrExaminer)
{
    TPPGitterDlg& g = gitter();
    g.SchuelerBegItem->trigger();
    g.LehrerBegItem->trigger();
    TPPVerbund* v = verbundVon(QStringLiteral("12044"));
    ASSERT_TRUE(v && v->pgr() && v->pgr()->pruefer);
    kopf->draggingverbund = v;
    kopf->draggingpruefung = v->pruefung(1);
    // a drag from outside the plan windows is refused
    QMimeData* daten = TPPZiehGrid::ZiehDaten();
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(g.Schueler.suche, &enter);
    EXPECT_FALSE(enter.isAccepted());
    delete daten;
    EXPECT_TRUE(g.Schueler.suche->acceptDrops());
    EXPECT_TRUE(g.Lehrer.suche->acceptDrops());
    // The drop reads the bundle and exam set in the head window above: the pupil comes from the
    // exam, the examiner further down from the bundle's group.
    g.SchuelerAblage->onDrop();
    warte();
    ASSERT_EQ(g.hervschueler, v->pruefung(1)->schueler);
    // isVisibleTo() tells whether the search field itself has been hidden within the grid window;
    // it has to give way once a person is highlighted.
    EXPECT_FALSE(g.Schueler.suche->isVisibleTo(&g));
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Plan-Übersicht für SchülerIn: Amir Rahimi"));
    g.LehrerAblage->onDrop();
    warte();
    EXPECT_EQ(g.hervlehrer, v->pgr()->pruefer);
    EXPECT_FALSE(g.Lehrer.suche->isVisibleTo(&g));
    screenshot(&g, QStringLiteral("ppgitter_suchpanel_drop"));
}

} // namespace
} // namespace orvik::testing

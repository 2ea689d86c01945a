// The exam-plan editor's head window and its bundle lists on the example year group.

#include "ppeditor_fixture.h"

#include "ui/exams/ppallelistedlg.h"
#include "ui/exams/ppmehrfachlistedlg.h"
#include "ui/exams/ppnichtgesetztdlg.h"
#include "ui/exams/ppschuelerlistedlg.h"
#include "ui/exams/ppziehgrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

namespace orvik::testing {
namespace {

// Each plan type goes through a full round of opening, discarding and deleting. The recorders are
// emptied at the end of a round, so the exact comparisons of locks, questions and endings hold for
// the second type too.
TEST_F(PPEditorTest, TheHeadWindowNamesItsTypeLocksAndOpensTheGridAndTheUnplacedList)
{
    struct Fall {
        PPlanTypen typ;
        const char* titel;
        bool mehrfach;
    };
    for (const Fall& f : {Fall{ptP4, "Prüfungsplaneditor: P5-Plan", true},
                          Fall{ptZusatz, "Prüfungsplaneditor: Zusatzprüfungen", false}}) {
        TPPKopfDlg& k = editor(f.typ);
        EXPECT_EQ(k.windowTitle(), QString::fromUtf8(f.titel));
        EXPECT_EQ(k.MehrfachpruefungenItem->isEnabled(), f.mehrfach);
        // Opening reports one lock; the matching false arrives by the time the window is deleted,
        // which the comparison further down checks as the pair true, false.
        EXPECT_EQ(sperren, QList<bool>{true});
        ASSERT_TRUE(TPPGitterDlg::FormVar());
        ASSERT_TRUE(TPPNichtGesetztDlg::FormVar());
        EXPECT_TRUE(TPPGitterDlg::FormVar()->isVisible());
        if (f.typ == ptP4)
            screenshot(&k, QStringLiteral("ppkopfdlg"));
        // discarding asks and writes nothing
        const QStringList vorher = pkurseSlots();
        // The removal changes only the plan in memory. The slots were read from the database just
        // before it, so an equal list after discarding proves that nothing was written back.
        plan().verbindungenliste[0]->Entferne();
        k.AenderungenVerwerfenItem->trigger();
        warte();
        EXPECT_EQ(fragen.value(0).left(50), QStringLiteral("Mit dieser Operation gehen die gerade gemachten Än"));
        EXPECT_TRUE(k.isHidden());
        // Discarding has only hidden the window so far. Deleting it must also take the grid along,
        // which is why the grid's FormVar is expected to be null afterwards.
        delete kopf.data();
        EXPECT_EQ(pkurseSlots(), vorher);
        EXPECT_EQ(sperren, (QList<bool>{true, false}));
        EXPECT_EQ(beendet, 1);
        EXPECT_FALSE(TPPGitterDlg::FormVar());
        sperren.clear();
        fragen.clear();
        beendet = 0;
    }
}

// The first editor saves a removed bundle and ends; the second one meets a write-back that cannot
// succeed. The end counter therefore stays at 1 after both, because the second editor is still
// open.
TEST_F(PPEditorTest, SavingWritesBackAndARefusedWriteBackKeepsTheEditorOpen)
{
    TPPKopfDlg& k = editor();
    TPPVerbund* v = verbundVon(QStringLiteral("12030"));
    ASSERT_TRUE(v);
    v->Entferne();
    k.UndSpeichernItem->trigger();
    warte();
    EXPECT_EQ(layouts, 1);
    EXPECT_TRUE(k.isHidden());
    delete kopf.data();
    // An unplaced exam is stored as a null slot, so the removal made in memory shows up here as
    // null.
    EXPECT_TRUE(wert(QStringLiteral("SELECT TagZeitRaum FROM pkurse WHERE SchuelerNr = '12030' AND Kennung = 10")).isNull());

    // a write-back that fails keeps the editor open with the error shown
    TPPKopfDlg& k2 = editor();
    // With the table renamed, the write-back on closing fails. The name is restored before the
    // first expectation, so the later checks and the teardown find the table again whatever the
    // outcome.
    sql(QStringLiteral("RENAME TABLE pkurse TO pkurse_weg"));
    k2.close();
    warte();
    sql(QStringLiteral("RENAME TABLE pkurse_weg TO pkurse"));
    EXPECT_TRUE(k2.isVisible());
    EXPECT_EQ(fehler.size(), 1);
    EXPECT_EQ(beendet, 1);
}

TEST_F(PPEditorTest, ClearingThePreferencesAsksFirst)
{
    TPPKopfDlg& k = editor();
    plan().SetBeguenstigung(1, 2, 1, 60);
    // No comes first, because Yes destroys the value under test: the preference of 60 must survive
    // the first answer and read 0 after the second.
    for (TModalResult a : {mrNo, mrYes}) {
        antwort = a;
        k.BeguenstigungenLoeschenItem->trigger();
        EXPECT_EQ(plan().GetBeguenstigung(1, 2, 1), a == mrYes ? 0 : 60);
    }
    EXPECT_EQ(fragen.value(0), QStringLiteral("Wollen Sie wirklich alle Begünstigungs-Einstellungen löschen?"));
}

// Refreshes are collected: five changes with UpdateAll() after each, but no event processing in
// between, may raise a window's refresh counter by one only.
TEST_F(PPEditorTest, ABurstOfChangesRefreshesEachWindowOnce)
{
    TPPKopfDlg& k = editor();
    k.allePruefungenItem->trigger();
    k.SchuelerListeItem->trigger();
    warte();
    QList<int> vorher;
    for (TGeneralPPDlg* f : k.PlanFenster())
        vorher << f->Aktualisierungen();
    // The grid and the unplaced list open with the editor, and the two menu items add one window
    // each, which makes four. The counters are read after warte(), so refreshes from opening are
    // not counted.
    ASSERT_EQ(vorher.size(), 4);
    for (int i = 0; i < 5; ++i) {
        plan().SetBeguenstigung(1, 1, 2, 10 * i);
        k.UpdateAll();
    }
    warte();
    for (int i = 0; i < vorher.size(); ++i)
        EXPECT_EQ(k.PlanFenster()[i]->Aktualisierungen(), vorher[i] + 1) << i;
}

TEST_F(PPEditorTest, ListsShowTheirBundlesSortedAndAnEmptyListSaysSo)
{
    TPPKopfDlg& k = editor();
    TPPNichtGesetztDlg* leer = TPPNichtGesetztDlg::FormVar();
    EXPECT_EQ(leer->windowTitle(), QStringLiteral("nicht gesetzte Prüfungen"));
    // An empty list still has one row, which carries the text in column 1; a row count of 1 alone
    // therefore does not mean that there is one bundle.
    EXPECT_EQ(leer->grid->rowCount(), 1);
    EXPECT_EQ(leer->grid->item(0, 1)->text(), QStringLiteral("keine Einträge"));
    EXPECT_FALSE(leer->AutomatischeSetzungButton->isEnabled());
    EXPECT_FALSE(leer->AllesMarkierenButton->isEnabled());

    k.allePruefungenItem->trigger();
    warte();
    TPPAlleListeDlg* alle = TPPAlleListeDlg::FormVar();
    ASSERT_TRUE(alle);
    EXPECT_EQ(alle->grid->rowCount(), plan().verbindungenliste.Count());
    // two bundles unplaced: they sort by name below the placed ones in both value orders
    verbundVon(QStringLiteral("12030"))->Entferne();
    verbundVon(QStringLiteral("12031"))->Entferne();
    for (int s : {int(lsBewertungAufsteigend), int(lsBewertungAbfallend)}) {
        alle->ListenSortierungComboBox->setCurrentIndex(s);
        // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user,
        // so the signal is sent by hand to make the list sort again.
        emit alle->ListenSortierungComboBox->activated(s);
        QList<qint64> werte;
        QStringList ungesetzt;
        // Splits the list in its displayed order: placed bundles give their value, unplaced ones
        // the surname of their first exam's pupil. The void casts give both branches of the
        // conditional the same type.
        for (const auto& [key, v] : alle->verbundliste)
            v->IstGesetzt() ? void(werte << v->WertungAnAktPos()) : void(ungesetzt << v->pruefung(1)->schueler->nachname);
        QList<qint64> sortiert = werte;
        std::sort(sortiert.begin(), sortiert.end());
        if (s == lsBewertungAbfallend)
            std::reverse(sortiert.begin(), sortiert.end());
        EXPECT_EQ(werte, sortiert);
        ASSERT_EQ(ungesetzt.size(), 2);
        EXPECT_LE(QString::localeAwareCompare(ungesetzt[0].toLower(), ungesetzt[1].toLower()), 0);
        // If both ends held placed bundles, the unplaced ones would be lying among the values.
        EXPECT_FALSE(alle->verbundliste.first().second->IstGesetzt() && alle->verbundliste.last().second->IstGesetzt());
    }
    screenshot(alle, QStringLiteral("ppallelistedlg"));

    k.MehrfachpruefungenItem->trigger();
    warte();
    ASSERT_TRUE(TPPMehrfachListeDlg::FormVar());
    for (const auto& [key, v] : TPPMehrfachListeDlg::FormVar()->verbundliste)
        EXPECT_GT(v->Mehrfach(), 1);
    // Without this the loop above would also pass on an empty list.
    EXPECT_FALSE(TPPMehrfachListeDlg::FormVar()->verbundliste.isEmpty());
}

TEST_F(PPEditorTest, APupilWithoutExamsGivesTheNoPupilCaptionAndAnEmptyList)
{
    TPPKopfDlg& k = editor();
    k.SchuelerListeItem->trigger();
    warte();
    TPPSchuelerListeDlg* s = TPPSchuelerListeDlg::FormVar();
    ASSERT_TRUE(s);
    for (const char* nr : {"99999", "12044"}) {
        // 99999 is not expected in the table, so its failed search is let through by the leading
        // 9; 12044 has to be found.
        ASSERT_TRUE(kopf->dm()->SchuelerTable.locate(QStringLiteral("SchuelerNr"), QString::fromLatin1(nr)) || nr[0] == '9');
        s->setSchuelernr(QString::fromLatin1(nr));
        s->UpdatePP();
        if (nr[0] == '9') {
            EXPECT_EQ(s->windowTitle(), QStringLiteral("Prüfungen eines Schülers anzeigen - kein Schüler ausgewählt"));
            EXPECT_EQ(s->grid->item(0, 1)->text(), QStringLiteral("keine Einträge"));
        } else {
            EXPECT_EQ(s->windowTitle(), QStringLiteral("Prüfungen eines Schülers anzeigen: Amir Rahimi"));
            EXPECT_GE(s->grid->rowCount(), 1);
            EXPECT_EQ(s->grid->item(0, 0)->text().left(5), QStringLiteral("12044"));
        }
    }
}

// Two bundles are unplaced but one row is selected, so only that one may be placed and the other
// has to remain as the list's single row.
TEST_F(PPEditorTest, AutomaticPlacementRunsOnTheSelectedRowsOnly)
{
    editor();
    TPPVerbund* a = verbundVon(QStringLiteral("12001"));
    TPPVerbund* b = verbundVon(QStringLiteral("12002"));
    ASSERT_TRUE(a && b && a != b);
    a->Entferne();
    b->Entferne();
    kopf->UpdateAll();
    warte();
    TPPNichtGesetztDlg* ng = TPPNichtGesetztDlg::FormVar();
    ASSERT_EQ(ng->grid->rowCount(), 2);
    ng->MehrfachSelektionCheckBox->setChecked(true);
    // The list's sorting decides which bundle comes first, so the row of a is looked up and not
    // assumed.
    int zeileA = -1;
    for (int r = 0; r < 2; ++r)
        if (ng->VerbundInZeile(r) == a)
            zeileA = r;
    ASSERT_GE(zeileA, 0);
    ng->grid->selectRow(zeileA);
    ng->AutomatischeSetzungButton->click();
    warte();
    EXPECT_TRUE(a->IstGesetzt());
    EXPECT_FALSE(b->IstGesetzt());
    ASSERT_EQ(ng->grid->rowCount(), 1);
    EXPECT_EQ(ng->VerbundInZeile(0), b);
}

// What is being dragged is kept in the head window, not in the mime data, so the test sets
// draggingverbund itself. The refusal must leave the position as it was and reach the error
// presenter.
TEST_F(PPEditorTest, DroppingALockedBundleOnTheUnplacedListRaisesAndChangesNothing)
{
    TPPKopfDlg& k = editor();
    TPPVerbund* v = verbundVon(QStringLiteral("12031"));
    v->arretiert = true;
    const TSetzungsPos pos = v->aktpos;
    k.draggingverbund = v;
    k.draggingpruefung = v->pruefung(1);
    TPPNichtGesetztDlg* ng = TPPNichtGesetztDlg::FormVar();
    QMimeData* daten = TPPZiehGrid::ZiehDaten();
    QDropEvent drop(QPointF(20, 10), Qt::MoveAction, daten, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::MoveAction);
    // the source: a widget of a plan window
    QDragEnterEvent enter(QPoint(20, 10), Qt::MoveAction, daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ng->grid->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted()) << "no source: not from a plan window";
    // The entering event has no source widget and is refused, so the drop is handed to the grid
    // directly.
    ng->grid->onDrop(QPoint(20, 10));
    warte();
    EXPECT_EQ(fehler, QStringList{QStringLiteral("Prüfung(en) lässt/lassen sich nicht wegsetzen")});
    EXPECT_EQ(v->aktpos, pos);
    delete daten;
}

} // namespace
} // namespace orvik::testing

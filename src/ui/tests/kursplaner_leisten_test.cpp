// "Leisten-Kartei", "Lehrkräfte-Sperren" and "Themen-Katalog bearbeiten".

#include "kursplaner_karten_fixture.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/abirecordviewpanel.h"
#include "ui/kartei/datensatznavigator.h"
#include "ui/kartei/farbdelegate.h"
#include "ui/kursplaner/kwlehrersperrendlg.h"
#include "ui/kursplaner/kwleistendlg.h"
#include "ui/kursplaner/themendlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QFocusEvent>
#include <QTest>
#include <QToolButton>

namespace orvik::testing {
namespace {

// Opens three planner windows and works them through the data module's datasets: a test moves the
// current record or edits a field, then reads the window, the collected messages and the tables.
// The bar window follows the record of LeistenTable, so moving that record changes which main bars
// it offers. The teacher blocks are saved through the navigator or by leaving the grid, and both
// ways lead to the same rule messages. The topic catalogue asks through a replaceable question
// function, which has to be removed again after the test.
class LeistenKartei : public KartenTest {
protected:
    void vorDemAktivieren() override
    {
        // Jahrg is NULL here, so the first test can move to a bar without a stage and see what the
        // picker offers for it.
        exec(QStringLiteral("INSERT INTO leisten (Kuerzel, Jahrg, Nummer, Beschr, Stunden, OptGruppe) "
                            "VALUES ('X 1', NULL, 11, 'ohne Stufe', 2, 2)"));
    }
    Dataset* leisten() { return dm->dataset(QStringLiteral("LeistenTable")); }
    // Reads the current record of the shared dataset, so the answer changes with each GotoLeiste.
    QString aktuell() { return leisten()->value(QStringLiteral("Kuerzel")).toString(); }
};

TEST_F(LeistenKartei, OpensOnThePlannedStageAndOffersMainBarsOfTheCurrentStage)
{
    auto* d = oeffne(new TKWLeistenDlg(*dm));
    // The abbreviation has two blanks after the E, unlike "Q2 3" with one. The comparison is
    // exact, so the blanks in these literals matter.
    EXPECT_EQ(aktuell(), QStringLiteral("E  1")) << "planning the introductory phase";
    QString stufe;
    EXPECT_TRUE(d->LeistenGrid->ComboText(leisten()->findField(QStringLiteral("Jahrg")),
                                          leisten()->value(QStringLiteral("Jahrg")), stufe));
    EXPECT_EQ(stufe, QStringLiteral("EPh")) << "the stage as its text";
    EXPECT_EQ(d->HauptleistenAuswahl(), (QStringList{"E  1", "E  2", "E  3", "E  4"}));
    ASSERT_TRUE(dm->GotoLeiste(QStringLiteral("Q2 3")));
    EXPECT_EQ(d->HauptleistenAuswahl().size(), 9);
    EXPECT_TRUE(d->HauptleistenAuswahl().contains(QStringLiteral("Q2 9")));
    // a bar without stage offers the bars of stage 0
    ASSERT_TRUE(dm->GotoLeiste(QStringLiteral("X 1")));
    EXPECT_EQ(d->HauptleistenAuswahl(), (QStringList{"E  1", "E  2", "E  3", "E  4"}));
    // grey for the other phase while the box is ticked
    EXPECT_TRUE(d->GrauCB->isChecked());
    // Moves to the bar first and then reads its position. recNo() counts from 1 and the grid's
    // rows from 0, hence the minus one.
    const int q1 = [&] {
        dm->GotoLeiste(QStringLiteral("Q1 1"));
        return leisten()->recNo() - 1;
    }();
    const int e1 = [&] {
        dm->GotoLeiste(QStringLiteral("E  1"));
        return leisten()->recNo() - 1;
    }();
    // Either a background or a text colour counts as greyed, so the test does not fix which of the
    // two is used.
    EXPECT_TRUE(d->Zellfarbe(q1, 0).hintergrund.isValid() || d->Zellfarbe(q1, 0).schrift.isValid());
    EXPECT_FALSE(d->Zellfarbe(e1, 0).hintergrund.isValid() || d->Zellfarbe(e1, 0).schrift.isValid());
    // The click unticks the box, and the same Q1 cell must then lose its colour.
    d->GrauCB->click();
    EXPECT_FALSE(d->Zellfarbe(q1, 0).hintergrund.isValid() || d->Zellfarbe(q1, 0).schrift.isValid());
    screenshot(*d, QStringLiteral("leistenkartei"));
}

TEST_F(LeistenKartei, ThreeCoursesDroppedOnASecondStageBarAllGetItAsSecondBar)
{
    auto* d = oeffne(new TKWLeistenDlg(*dm));
    ASSERT_TRUE(dm->GotoLeiste(QStringLiteral("Q2 9")));
    // Mode and objects are set by hand, standing in for a drag begun in another window. DragDrop
    // takes both from the data module and the target from the current row, Q2 9.
    dm->dragModus = dmKurs;
    dm->dragObj = {kurs("re1"), kurs("rk1"), kurs("wn1")};
    d->DragDrop();
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
    // Checks the second bar in the planner and in the column Leiste2, since a drop has to change
    // both.
    for (const char* k : {"re1", "rk1", "wn1"}) {
        EXPECT_EQ(kurs(k)->GetLeiste(2), leiste("Q2 9")) << k;
        EXPECT_EQ(text(QStringLiteral("SELECT Leiste2 FROM kurse WHERE Kuerzel = ?"), {QString::fromLatin1(k)}),
                  QStringLiteral("Q2 9"));
    }
    // the bar of the current row is what a drag carries
    EXPECT_TRUE(d->DragStart());
    EXPECT_EQ(dm->dragModus, dmLeiste);
    EXPECT_EQ(dm->dragObj, std::vector<void*>{leiste("Q2 9")});
}

TEST_F(LeistenKartei, StaysOpenWithoutPlannerAndYearGroupWithAnEmptyPicker)
{
    auto* d = oeffne(new TKWLeistenDlg(*dm));
    // Without this the empty picker further down would prove nothing.
    ASSERT_FALSE(d->HauptleistenAuswahl().isEmpty());
    d->dispatchNotification(2055);
    d->dispatchNotification(2056);
    EXPECT_TRUE(d->isVisible());
    d->dispatchNotification(2024); // the year group's close query
    d->dispatchNotification(2025);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->EigeneLeisten->isActive());
    EXPECT_TRUE(d->HauptleistenAuswahl().isEmpty());
    // Brings the window back to work without reopening it: its own dataset is active again and the
    // picker is filled.
    d->dispatchNotification(2026);
    EXPECT_TRUE(d->EigeneLeisten->isActive());
    EXPECT_FALSE(d->HauptleistenAuswahl().isEmpty());
}

using LehrerSperren = KartenTest;

TEST_F(LehrerSperren, TheBlockRulesRefuseWithTheirMessages)
{
    auto* d = oeffne(new TKWLehrerSperrenDlg(*dm));
    EXPECT_EQ(d->LehrerGrid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    ASSERT_TRUE(dm->LehrerTable()->locate(QStringLiteral("Kuerzel"), QStringLiteral("DRE")));
    Dataset* sp = dm->dataset(QStringLiteral("LehrerSperrenTable"));
    // The blocks follow the teacher located above. This counts DRE's block, while the table as a
    // whole holds more.
    EXPECT_EQ(sp->recordCount(), 1);
    screenshot(*d, QStringLiteral("lehrersperren"));
    // Both cases pair a bar with the half-years of the other stage: a Q1 bar with 3 to 4 and a Q2
    // bar with 1 to 2.
    struct Fall {
        const char* leiste;
        int von, bis;
        const char* meldung;
    } faelle[] = {
        {"Q1 5", 3, 4, "Nur Halbjahr 1 und 2 verfügbar"},
        {"Q2 5", 1, 2, "Nur Halbjahr 3 und 4 verfügbar"},
    };
    for (const Fall& f : faelle) {
        meldungen.clear();
        sp->append();
        sp->setValue(QStringLiteral("Leiste"), QString::fromLatin1(f.leiste));
        sp->setValue(QStringLiteral("Von"), f.von);
        sp->setValue(QStringLiteral("Bis"), f.bis);
        d->SperrenNavigator->knopf(TDatensatzNavigator::Speichern)->click();
        EXPECT_EQ(meldungen, QStringList{QString::fromUtf8(f.meldung)}) << f.leiste;
        // The refused record is still being edited. Cancelling drops it, so the next append starts
        // afresh and nothing is posted later by accident.
        sp->cancel();
    }
    // leaving the block grid posts the pending block
    meldungen.clear();
    sp->append();
    sp->setValue(QStringLiteral("Leiste"), QStringLiteral("Q1 6"));
    sp->setValue(QStringLiteral("Von"), 3);
    sp->setValue(QStringLiteral("Bis"), 4);
    // The event is sent directly, so the test does not depend on the grid really having the focus.
    // sendEvent doesn't take ownership, which is why the same object can be sent a second time
    // below.
    QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(d->SperrenGrid, &weg);
    // The message need not be there when sendEvent returns, so the test waits for it.
    EXPECT_TRUE(warte([&] { return !meldungen.isEmpty(); }));
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Nur Halbjahr 1 und 2 verfügbar")});
    // After the refusal the record stays in edit mode with its values, so the half-years can be
    // corrected from 3-4 to 1-2 and posted by leaving again.
    EXPECT_TRUE(sp->isEditing());
    sp->setValue(QStringLiteral("Von"), 1);
    sp->setValue(QStringLiteral("Bis"), 2);
    d->SperrenGrid->clearFocus();
    QCoreApplication::sendEvent(d->SperrenGrid, &weg);
    EXPECT_TRUE(warte([&] { return !sp->isEditing(); }));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM lehrersperren WHERE Lehrer = 'DRE' AND Leiste = 'Q1 6'")), 1);
    // a teacher already planned on the bar in those half-years
    ASSERT_TRUE(dm->LehrerTable()->locate(QStringLiteral("Kuerzel"), QStringLiteral("HOF")));
    meldungen.clear();
    sp->append();
    // Half-years 1 and 2 fit a Q1 bar, so the stage rule is met and the refusal comes from the
    // teacher's existing plan.
    sp->setValue(QStringLiteral("Leiste"), QStringLiteral("Q1 2"));
    sp->setValue(QStringLiteral("Von"), 1);
    sp->setValue(QStringLiteral("Bis"), 2);
    d->SperrenNavigator->knopf(TDatensatzNavigator::Speichern)->click();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Sperre kann nicht gesetzt werden.\r"))) << meldungen[0].toStdString();
    sp->cancel();
    // Two blocks existed at the start and the corrected Q1 6 was added, which makes 3. The refused
    // ones left no row.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM lehrersperren")), 3);
}

class ThemenKatalog : public KartenTest {
protected:
    void TearDown() override
    {
        // The question function is set on the class and refers to local variables of the test. It
        // must not outlive the test, and TearDown also runs when an ASSERT has ended the body
        // early.
        TThemenDlg::setFrage({});
        KartenTest::TearDown();
    }
};

TEST_F(ThemenKatalog, SportOnlyForSportSubjectsAndTheTransferAsksFirst)
{
    auto* d = oeffne(new TThemenDlg(*dm));
    Dataset* t = dm->dataset(QStringLiteral("ThemenTable"));
    Field* sportart = t->findField(QStringLiteral("Sportart"));
    ASSERT_TRUE(t->locate(QStringLiteral("Kuerzel"), QStringLiteral("SF11")));
    EXPECT_TRUE(d->Grid->IsFieldHidden(sportart));
    // The visibility of the record view is brought up to date explicitly after each move, before
    // the control is asked.
    d->Satz->AdjustVisibles(false);
    EXPECT_FALSE(d->Satz->Control(QStringLiteral("Sportart"))->isVisible());
    ASSERT_TRUE(t->locate(QStringLiteral("Kuerzel"), QStringLiteral("SPTA")));
    EXPECT_FALSE(d->Grid->IsFieldHidden(sportart));
    d->Satz->AdjustVisibles(false);
    EXPECT_TRUE(d->Satz->Control(QStringLiteral("Sportart"))->isVisible());
    screenshot(*d, QStringLiteral("themenkatalog"));

    QStringList fragen;
    TModalResult antwort = mrNo;
    // antwort is captured by reference, so the later assignments change the reply without setting
    // the function again.
    TThemenDlg::setFrage([&](const QString& f) {
        fragen << f;
        return antwort;
    });
    // Counts the rows that already carry the topic in one of the two columns. It stays 0 while the
    // reply is No or Cancel.
    const QString ohne = QStringLiteral("SELECT COUNT(*) FROM valenzen WHERE ThemaText1 = 'Tanz' OR ThemaText3 = 'Tanz'");
    for (TModalResult a : {mrNo, mrCancel}) {
        antwort = a;
        d->UebertragenButton->click();
        EXPECT_EQ(zahl(ohne), 0);
    }
    EXPECT_EQ(fragen, QStringList(2, QString::fromUtf8(TThemenDlg::UebertragenFrage)));
    antwort = mrYes;
    d->UebertragenButton->click();
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT ThemaText3 FROM valenzen WHERE KursID = 58")), QStringLiteral("Tanz"));
    EXPECT_EQ(text(QStringLiteral("SELECT ThemaText1 FROM valenzen WHERE KursID = 59")), QStringLiteral("Tanz"));
    // The two rows are those of courses 58 and 59, one filled in ThemaText3 and the other in
    // ThemaText1, so no further course was touched.
    EXPECT_EQ(zahl(ohne), 2);
}

} // namespace
} // namespace orvik::testing

// The tab "Semesternoten" with the counted-course panel on the example year group.

#include "kartei_notenseiten_fixture.h"
#include "ui/kartei/blockablage.h"
#include "ui/kartei/kurseeingebrachtpanel.h"
#include "ui/kartei/semesternotenseite.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

namespace orvik::testing {
namespace {

// Checks the semester grade tab: which grade cells are hidden or coloured, how drops assign
// courses to blocks, when the counted-course panel appears, and what is shown for a missing
// regulation. A test changes a dataset or sends events to a widget, then reads the result from the
// widgets, from SQL or from the calls the card recorded in checks. Page, grid and panel share the
// datasets of dm and their current rows, so the row has to be set before a cell is chosen. After
// direct changes to the points table the page's SchuelerGeaendert must be called.
class Semesternoten : public NotenSeitenTest {
protected:
    void SetUp() override
    {
        NotenSeitenTest::SetUp();
        if (HasFatalFailure())
            return;
        seite = karte->seite<TSemesternotenSeite>();
        ASSERT_TRUE(seite);
        karte->zeige(seite);
    }
    Dataset* sld() { return dm->SLDTable(); }
    Field* feld(const char* name) { return &sld()->fieldByName(QLatin1String(name)); }
    TBlockAblage* ablage(const QString& titel)
    {
        // Matches the exact caption and ignores visibility, so a panel hidden under the current
        // regulation is found as well.
        for (TBlockAblage* a : seite->Ablagen)
            if (a->text() == titel)
                return a;
        return nullptr;
    }
    // A drop from the grade grid (or of another format) on the panel.
    bool ablegen(TBlockAblage* a, const char* format = TBlockAblage::MimeFormat)
    {
        // sendEvent returns only after the event is handled, so the MIME data can live on the
        // stack.
        QMimeData mime;
        // The payload is always "1" and names no course. What is dropped follows from the grid's
        // current cell, so waehleSpalte has to come first.
        mime.setData(QLatin1String(format), "1");
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(a, &enter);
        // Qt delivers a drop only to a widget that accepted the drag, so a refused enter ends the
        // attempt here.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(a, &drop);
        return drop.isAccepted();
    }
    void waehleSpalte(int row, const QString& f)
    {
        // Moves only the grid's current cell; callers set the dataset to the same row beforehand.
        seite->Grid->setCurrentIndex(seite->Grid->model()->index(row, seite->Spalte(f)));
    }
    // Rows of schueler_punkte for the current pupil: (courses, Block1, Block3).
    void punkte(std::initializer_list<std::tuple<int, QVariant, int>> zeilen)
    {
        Dataset* p = dm->dataset(QStringLiteral("SchuelerPunkteTable"));
        // No pupil number is set here, so the card must already stand on the pupil meant. Block1
        // is a QVariant so that a row can hold an empty value as distinct from 0.
        for (const auto& [kurse, b1, b3] : zeilen) {
            p->append();
            p->setValue(QStringLiteral("KurseEingebracht"), kurse);
            p->setValue(QStringLiteral("Block1"), b1);
            p->setValue(QStringLiteral("Block3"), b3);
            p->post();
        }
        p->refresh(); // in the table's order
        p->first();
    }

    TSemesternotenSeite* seite = nullptr;
};

// Leistung1 to Leistung4 are judged per row from Funktion, Kurs, Von and Bis, including values not
// yet posted.
TEST_F(Semesternoten, GradeCellsAreHiddenOutsideTheirHalfYearsWithoutCourseAndForOtherFunctions)
{
    const int ku = zeileMit(sld(), QStringLiteral("KU")); // half-years 1 and 2
    // zeileMit returns -1 when the subject is missing, which would be no valid grid row.
    ASSERT_GE(ku, 0);
    EXPECT_FALSE(seite->Grid->IsFieldHiddenAt(ku, feld("Leistung2")));
    EXPECT_TRUE(seite->Grid->IsFieldHiddenAt(ku, feld("Leistung3")));
    const int de = zeileMit(sld(), QStringLiteral("DE"));
    sld()->setRecNo(de + 1);
    struct Fall {
        const char* feld;
        QVariant wert;
        bool versteckt;
    };
    // Each case changes one field and looks at Leistung1. Von = 3 starts after the first half-year
    // and Bis = 0 ends before it, so both hide the cell; an empty Kurs does so too.
    const Fall faelle[] = {
        {"Funktion", wfNormal, false},       {"Funktion", wfStill, true},  {"Funktion", wfHuckePack, true},
        {"Funktion", wfSportTheorie, false}, {"Funktion", wfWahlfach, false}, {"Funktion", wfWahlpflichtfach, false},
        {"Kurs", QString(), true},           {"Von", 3, true},            {"Bis", 0, true},
    };
    for (const Fall& f : faelle) {
        sld()->edit();
        sld()->setValue(QLatin1String(f.feld), f.wert);
        EXPECT_EQ(seite->Grid->IsFieldHiddenAt(sld()->recNo() - 1, feld("Leistung1")), f.versteckt)
            << f.feld << '=' << f.wert.toString().toStdString();
        // Cancel restores the stored row, so the cases do not add up.
        sld()->cancel();
    }
    screenshot(QStringLiteral("kartei_semesternoten"));
}

TEST_F(Semesternoten, RedLowGradesAndBlockColoursOnlyAfterTheFourthHalfYear)
{
    const int de = zeileMit(sld(), QStringLiteral("DE"));
    sld()->setRecNo(de + 1);
    sld()->edit();
    // 4 is coloured red and 5 is not, so the two grades lie on either side of the limit. Leistung2
    // can therefore show the block colour without red getting in the way.
    sld()->setValue(QStringLiteral("Leistung1"), 4);
    sld()->setValue(QStringLiteral("Leistung2"), 5);
    sld()->setValue(QStringLiteral("Eingebracht2"), 1);
    sld()->post();
    // Read after the post, because storing may move the row.
    const int r = sld()->recNo() - 1;
    const int l1 = seite->Spalte(QStringLiteral("Leistung1"));
    const int l2 = seite->Spalte(QStringLiteral("Leistung2"));
    EXPECT_EQ(seite->Zellfarbe(r, l1).hintergrund, QColor(Qt::red));
    EXPECT_EQ(seite->Zellfarbe(r, l1).schrift, QColor(Qt::white));
    seite->UnterkurseRotCB->setChecked(false);
    EXPECT_FALSE(seite->Zellfarbe(r, l1).hintergrund.isValid());
    // Switched on again so that the block colours below are tested with the red marking active.
    seite->UnterkurseRotCB->setChecked(true);

    karte->zeitpunkt(zpSem4);
    // The course is already marked as counted in Eingebracht2, yet its colour must wait for
    // zpZulassung. There the background turns orange until BlockverteilungGelbCB is switched off.
    EXPECT_FALSE(seite->Zellfarbe(r, l2).hintergrund.isValid());
    EXPECT_FALSE(seite->BlockverteilungCB->isEnabled());
    karte->zeitpunkt(zpZulassung);
    EXPECT_TRUE(seite->BlockverteilungCB->isEnabled());
    EXPECT_EQ(seite->Zellfarbe(r, l2).hintergrund, QColor(255, 140, 0));
    seite->BlockverteilungGelbCB->setChecked(false);
    EXPECT_FALSE(seite->Zellfarbe(r, l2).hintergrund.isValid());

    // an empty grade is never red
    const int ku = zeileMit(sld(), QStringLiteral("KU"));
    // KU has no third half-year. An empty grade read as 0 would fall below the limit and turn red.
    EXPECT_FALSE(seite->Zellfarbe(ku, seite->Spalte(QStringLiteral("Leistung3"))).hintergrund.isValid());
    screenshot(QStringLiteral("kartei_semesternoten_farben"));
}

// A drop touches two tables: the course row receives the block number and the pupil row loses its
// automatic distribution.
TEST_F(Semesternoten, DropOnBlockIPlusIIIStoresFiveAndSwitchesToManual)
{
    schreibeSchueler(QStringLiteral("12001"), QStringLiteral("VOGO"), QStringLiteral("VOGO2005"));
    karte->zeitpunkt(zpZulassung);
    int sichtbar = 0;
    for (TBlockAblage* a : seite->Ablagen)
        sichtbar += a->isVisibleTo(seite) ? 1 : 0;
    EXPECT_EQ(sichtbar, 6);
    // Records the automatic state before the drop, so that "manuell" afterwards is shown to come
    // from it.
    EXPECT_TRUE(seite->BlockverteilungCB->isChecked());
    EXPECT_EQ(seite->BlockModusLabel->text(), QStringLiteral("automatisch"));

    const int de = zeileMit(sld(), QStringLiteral("DE"));
    sld()->setRecNo(de + 1);
    waehleSpalte(de, QStringLiteral("Leistung2"));
    EXPECT_FALSE(ablegen(ablage(QStringLiteral("Block I+III")), "text/plain")); // only the grade grid's drags
    ASSERT_TRUE(ablegen(ablage(QStringLiteral("Block I+III"))));
    EXPECT_EQ(seite->BlockModusLabel->text(), QStringLiteral("manuell"));
    EXPECT_TRUE(seite->ZiehenHinweis->isVisibleTo(seite));
    // Both edits are still open after the drop, and each dataset needs its own post before SQL
    // sees the change.
    dm->SchuelerTable()->post();
    sld()->post();
    // Dropping Leistung2 fills Eingebracht2, the field of the same half-year, and Block I+III is
    // stored as 5.
    EXPECT_EQ(number(QStringLiteral("SELECT Eingebracht2 FROM sld WHERE SchuelerNr='12001' AND Fach='DE' AND Elfer=0")), 5);
    EXPECT_EQ(number(QStringLiteral("SELECT AutomatikBloecke FROM schueler WHERE SchuelerNr='12001'")), 0);

    // with the course column selected only the distribution mode changes
    schreibeSchueler(QStringLiteral("12001"), QStringLiteral("AutomatikBloecke"), 1);
    const int en = zeileMit(sld(), QStringLiteral("EN"));
    sld()->setRecNo(en + 1);
    // KursInfo belongs to no half-year, so there is no Eingebracht field for the drop to fill.
    waehleSpalte(en, QStringLiteral("KursInfo"));
    ASSERT_TRUE(ablegen(ablage(QStringLiteral("Block I"))));
    dm->SchuelerTable()->post();
    // This drop leaves the course row unchanged, so it need not be in editing; checkBrowseMode
    // copes with both states.
    sld()->checkBrowseMode();
    // The four fields are joined into one text, so a block number in any half-year would break the
    // "0000".
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(Eingebracht1, Eingebracht2, Eingebracht3, Eingebracht4) FROM sld "
                                  "WHERE SchuelerNr='12001' AND Fach='EN' AND Elfer=0")),
              QStringLiteral("0000"));
    EXPECT_EQ(number(QStringLiteral("SELECT AutomatikBloecke FROM schueler WHERE SchuelerNr='12001'")), 0);

    // from 2007 on only "Block I" and "(nicht eingebracht)" remain
    schreibeSchueler(QStringLiteral("12001"), QStringLiteral("VOGO"), QStringLiteral("VOGO2016"));
    // Collected in the order of Ablagen, so the comparison checks the sequence as well as the
    // captions.
    QStringList titel;
    for (TBlockAblage* a : seite->Ablagen)
        if (a->isVisibleTo(seite))
            titel << a->text();
    EXPECT_EQ(titel, (QStringList{QStringLiteral("Block I"), QStringLiteral("(nicht eingebracht)")}));
    screenshot(QStringLiteral("kartei_semesternoten_manuell"));
}

TEST_F(Semesternoten, ValenceOptimisationPostsWithoutDirectCheckAndChecksWithTheOptimisation)
{
    // Leaves the pupil row in editing on purpose; the button has to store it before the check
    // runs.
    setzeSchueler(QStringLiteral("SPBefreit1"), true);
    seite->ValenzenButton->click();
    EXPECT_FALSE(dm->SchuelerTable()->isEditing());
    // The direct check must be allowed again once the click has been handled.
    EXPECT_TRUE(dm->AllowDirectCheck());
    // The host writes pupil, valence flag and course count. A single entry shows that the post did
    // not cause a second check.
    EXPECT_EQ(karte->checks, QStringList{QStringLiteral("12001:true:0")});
    EXPECT_EQ(number(QStringLiteral("SELECT SPBefreit1 FROM schueler WHERE SchuelerNr='12001'")), 1);
    seite->HilfeButton->click();
    EXPECT_EQ(karte->hilfe, QStringList{QStringLiteral("Kurse.chm:62")});
    EXPECT_EQ(seite->BerechnungLabel->text(), QStringLiteral("Gesamtqualifikation - Berechnung gemäß VOGO2016"));
    EXPECT_TRUE(seite->PruefungsfaecherLabel->text().contains(QLatin1Char('\n')));
}

TEST_F(Semesternoten, CountedCoursePanelOnlyFor2016PupilsWithRowsAndARowClickChoosesItsNumber)
{
    EXPECT_FALSE(seite->KurseEingebracht->isVisibleTo(seite)); // no rows yet
    // Entered from 36 down to 30; the refresh in punkte brings them into ascending order, so grid
    // row 0 is the one with 30 courses.
    punkte({{36, 300, 0}, {34, 0, 0}, {32, QVariant(), 0}, {30, 280, 0}});
    // Rows added to the dataset do not open the panel by themselves here; the hook makes the page
    // decide again.
    seite->SchuelerGeaendert(nullptr);
    EXPECT_TRUE(seite->KurseEingebracht->isVisibleTo(seite));
    TAbiDBGrid* g = seite->KurseEingebracht->Grid;
    const int b3 = 3;
    EXPECT_EQ(g->model()->headerData(b3, Qt::Horizontal).toString(), QStringLiteral("Block III"));
    EXPECT_TRUE(g->isColumnHidden(b3));
    // rows by course count: 30 (280), 32 (empty), 34 (0), 36 (the best 300)
    const QColor farben[] = {QColor(170, 179, 0), QColor(170, 179, 0), QColor(174, 0, 0), QColor(33, 133, 33)};
    // Row 1 with its empty Block1 gets the same colour as the 280 of row 0, while the 0 of row 2
    // gets a different one. Empty must not be treated as 0.
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(seite->KurseEingebracht->KursanzahlFarbe(r), farben[r]) << r;

    screenshot(QStringLiteral("kartei_kurse_eingebracht"));
    // After sorting, grid row 1 holds 32 courses, the number expected in the recorded check.
    const QRect zeile = g->visualRect(g->model()->index(1, 0)); // 32 courses
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, zeile.center());
    EXPECT_EQ(karte->checks, QStringList{QStringLiteral("12001:false:32")});
    // The click stores the switch to a chosen number itself; the test posts nothing.
    EXPECT_EQ(number(QStringLiteral("SELECT kurse_eingebracht_automatisch FROM schueler WHERE SchuelerNr='12001'")), 0);

    // after a check the grid stands on the pupil's number of counted courses
    schreibeSchueler(QStringLiteral("12001"), QStringLiteral("kurse_eingebracht"), 34);
    // Rereading the tables may have moved the current row, so the panel is told to look up the
    // pupil's 34 again.
    seite->KurseEingebracht->ZuKurseEingebracht();
    EXPECT_EQ(g->dataset()->value(QStringLiteral("KurseEingebracht")).toInt(), 34);

    // Block3 above 0 in the current row shows the column
    Dataset* p = dm->dataset(QStringLiteral("SchuelerPunkteTable"));
    // Edits the row with 34 courses on which the grid now stands; the Block III column depends on
    // this current row.
    p->edit();
    p->setValue(QStringLiteral("Block3"), 90);
    p->post();
    seite->SchuelerGeaendert(nullptr);
    EXPECT_FALSE(g->isColumnHidden(b3));

    // a 2014 pupil never sees the panel
    karte->gehe(QStringLiteral("12039"));
    // The 2014 pupil is given a row too, so the panel stays hidden because of the regulation and
    // not for lack of data.
    punkte({{36, 300, 0}});
    seite->SchuelerGeaendert(nullptr);
    EXPECT_FALSE(seite->KurseEingebracht->isVisibleTo(seite));
}

TEST_F(Semesternoten, MissingOrUnknownRegulationIsShownAndThePageStaysUsable)
{
    // The invalid QVariant is bound as SQL NULL and gives the missing regulation; VOGO1999 is
    // present but unknown. Each has its own message.
    const std::pair<QVariant, const char*> faelle[] = {
        {QVariant(), "Der Schüler hat keine für ihn geltende VOGO"},
        {QStringLiteral("VOGO1999"), "Die für den Schüler geltende VOGO ist unbekannt"},
    };
    for (const auto& [vogo, meldung] : faelle) {
        schreibeSchueler(QStringLiteral("12001"), QStringLiteral("VOGO"), vogo);
        EXPECT_EQ(seite->BerechnungLabel->text(), QString::fromUtf8(meldung));
        EXPECT_FALSE(seite->KurseEingebracht->isVisibleTo(seite));
        // Activates every page of the card, not just this one. There is no expectation inside; the
        // check is that none of them fails without a usable regulation.
        for (TKarteiSeite* s : karte->seiten)
            s->SeiteAktiviert();
    }
    // Moving on to a pupil with a known regulation must replace the message, so nothing of the
    // error state may stick to the page.
    karte->gehe(QStringLiteral("12002"));
    EXPECT_EQ(seite->BerechnungLabel->text(), QStringLiteral("Gesamtqualifikation - Berechnung gemäß VOGO2016"));
}

} // namespace
} // namespace orvik::testing

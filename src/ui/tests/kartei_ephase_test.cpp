// The tabs "Vorkurs", "EPhase", "Vor-Informationen" and "Sprachen" of the
// record card on the example year group.

#include "kartei_ephase_fixture.h"
#include "ui/kartei/allgemein2seite.h"
#include "ui/kartei/ephaseseite.h"
#include "ui/kartei/ephasehilfen.h"
#include "ui/kartei/belegungsseiten.h"
#include "ui/kartei/karteicheckbox.h"
#include "ui/kartei/sprachenseite.h"
#include "ui/kartei/vorinformationenseite.h"
#include "ui/kartei/vorkursseite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace orvik::testing {
namespace {

// Handed to the card as its registration callback. The factory receives the card as parent and
// gets the data module from it through the context.
void mitAllgemein2()
{
    RegistriereBelegungsSeiten();
    TKarteiSeiten::registriere(TKarteiSeiten::Allgemein2, [](QWidget* p) -> TKarteiSeite* {
        return new TAllgemein2Seite(TKarteiNotenKontext::von(p).dm(), p);
    });
}

// Opens the card on pupil 12001 for every test here; edits are mostly left pending and cancelled,
// so the pages are tested on unposted values.
class EPhaseSeiten : public EPhaseSeitenTest {
protected:
    void SetUp() override
    {
        EPhaseSeitenTest::SetUp();
        // A fatal failure in the base returns only from the base's SetUp, so it has to be checked
        // here before the card is built on missing data.
        if (HasFatalFailure())
            return;
        oeffnen(mitAllgemein2);
    }
    // Starts editing only if the pupil's record is not yet being edited, so several calls add up
    // in one pending edit. Nothing is posted; the tests end with cancel() to drop the values.
    void setzeSchueler(const QString& feld, const QVariant& wert)
    {
        Dataset* s = dm->SchuelerTable();
        if (!s->isEditing())
            s->edit();
        s->setValue(feld, wert);
    }
    Field* feld(Dataset* d, const char* name) { return &d->fieldByName(QLatin1String(name)); }
    Dataset* sprachen() { return dm->dataset(QStringLiteral("SprachenTable")); }
    Dataset* vorkurse() { return dm->dataset(QStringLiteral("LeistVorkurseTable")); }
    QString kopf(TAbiDBGrid* g, int c) { return g->model()->headerData(c, Qt::Horizontal).toString(); }
};

// Walks one language row through spans of grades and both lengths of schooling, and checks which
// grade cells the grid hides while the values are still pending.
TEST_F(EPhaseSeiten, LanguageGradeCellsFollowTheGradeOfTheIntroductoryPhase)
{
    auto* seite = karte->seite<TSprachenSeite>();
    ASSERT_TRUE(seite);
    karte->zeige(seite);
    TAbiDBGrid* g = seite->Grid;
    EXPECT_EQ(kopf(g, TKarteiNotenSeite::spalteVon(g, QStringLiteral("Note10"))), QStringLiteral("Note Versetzung"));
    EXPECT_EQ(kopf(g, TKarteiNotenSeite::spalteVon(g, QStringLiteral("Note111"))), QStringLiteral("Note EPh.1"));
    EXPECT_EQ(kopf(g, TKarteiNotenSeite::spalteVon(g, QStringLiteral("Note112"))), QStringLiteral("Note EPh.2"));
    const int en = zeileMit(sprachen(), QStringLiteral("EN"));
    ASSERT_GE(en, 0);
    // zeileMit counts from 0 and setRecNo from 1.
    sprachen()->setRecNo(en + 1);
    struct Fall {
        int dauer; // 13: grade 11 in the introductory phase, 12: grade 10
        int von, bis;
        bool note10, note11; // hidden
    };
    // The cases differ most where a language ends in grade 9: with 13 years all three grades are
    // hidden, with 12 years the promotion grade stays and just the two of the introductory phase
    // go. Ending in grade 10 shows all three for both lengths. A start after the phase, such as
    // 12-13 or 11-13, hides them all.
    const Fall faelle[] = {
        {13, 6, 10, false, false}, {13, 6, 9, true, true}, {13, 12, 13, true, true}, {13, 5, 8, true, true},
        {12, 6, 10, false, false}, {12, 6, 9, false, true}, {12, 11, 13, true, true}, {12, 5, 13, false, false},
    };
    for (const Fall& f : faelle) {
        // The pupil's edit stays open through the loop, while the language row is opened and
        // cancelled in each round.
        setzeSchueler(QStringLiteral("DauerBildungsgang"), f.dauer);
        sprachen()->edit();
        sprachen()->setValue(QStringLiteral("Von"), f.von);
        sprachen()->setValue(QStringLiteral("Bis"), f.bis);
        const int r = sprachen()->recNo() - 1;
        EXPECT_EQ(g->IsFieldHiddenAt(r, feld(sprachen(), "Note10")), f.note10) << f.dauer << ' ' << f.von << '-' << f.bis;
        EXPECT_EQ(g->IsFieldHiddenAt(r, feld(sprachen(), "Note111")), f.note11) << f.dauer << ' ' << f.von << '-' << f.bis;
        EXPECT_EQ(g->IsFieldHiddenAt(r, feld(sprachen(), "Note112")), f.note11) << f.dauer << ' ' << f.von << '-' << f.bis;
        // Drops Von and Bis so that the next case starts from the stored row.
        sprachen()->cancel();
    }
    // Ends the pending change of DauerBildungsgang made in the loop.
    dm->SchuelerTable()->cancel();
    // the pre-course grades only at evening grammar schools and colleges
    EXPECT_TRUE(g->IsFieldHiddenAt(en, feld(sprachen(), "NoteVorkurs1")));
    // The school kind is changed on the host alone, with no notification, so the grid has to ask
    // the context again when the cell is queried.
    karte->schulart = saKolleg;
    EXPECT_FALSE(g->IsFieldHiddenAt(en, feld(sprachen(), "NoteVorkurs2")));
    screenshot(QStringLiteral("kartei_sprachen"));
}

// Checks the correction of the start grade when a subject is entered in the language table, on a
// new row and on an existing one; both rows are cancelled.
TEST_F(EPhaseSeiten, EnglishFromGradeZeroStartsInGradeThree)
{
    auto* seite = karte->seite<TSprachenSeite>();
    karte->zeige(seite);
    sprachen()->append();
    // Von is set before the subject: the entry of EN then meets a start of 0 and raises it to 3.
    sprachen()->setValue(QStringLiteral("Von"), 0);
    sprachen()->setValue(QStringLiteral("Fach"), QStringLiteral("EN"));
    EXPECT_EQ(sprachen()->value(QStringLiteral("Von")).toInt(), 3);
    sprachen()->cancel();
    // another subject or another start stays as it is
    const int la = zeileMit(sprachen(), QStringLiteral("LA"));
    sprachen()->setRecNo(la + 1);
    sprachen()->edit();
    sprachen()->setValue(QStringLiteral("Von"), 0);
    sprachen()->setValue(QStringLiteral("Fach"), QStringLiteral("FR"));
    EXPECT_EQ(sprachen()->value(QStringLiteral("Von")).toInt(), 0);
    sprachen()->cancel();
}

// Covers two grids of one page: the course grid's hidden grade cells, and the red grades of the
// class-teaching grid, whose limit depends on the pupil's regulation.
TEST_F(EPhaseSeiten, CourseGradesHideForProjectsAndColourByRegulation)
{
    auto* seite = karte->seite<TEPhaseSeite>();
    ASSERT_TRUE(seite);
    // The course grid works on SLDTable, so the filter for rows of the introductory phase is set
    // before the page is shown.
    dm->SLDTable()->setFilter(QStringLiteral("Elfer=true"));
    dm->SLDTable()->setFiltered(true);
    karte->zeige(seite);
    Dataset* sld = dm->SLDTable();
    ASSERT_GT(sld->recordCount(), 0);
    sld->first();
    TAbiDBGrid* g = seite->KursGrid;
    const int r = sld->recNo() - 1;
    EXPECT_FALSE(g->IsFieldHiddenAt(r, feld(sld, "Leistung1")));
    // One changed field with its value, and whether the grades of the first and second half-year
    // must then be hidden.
    struct Fall {
        const char* feld;
        QVariant wert;
        bool l1, l2;
    };
    // Von 2 leaves out the first half-year and hides Leistung1; Bis 1 leaves out the second and
    // hides Leistung2. A project and two of the functions hide both, while wfWahlfach hides
    // neither.
    const Fall faelle[] = {
        {"Art", kaProjekt, true, true},        {"Funktion", wfStill, true, true}, {"Funktion", wfHuckePack, true, true},
        {"Von", 2, true, false},               {"Bis", 1, false, true},          {"Funktion", wfWahlfach, false, false},
    };
    for (const Fall& f : faelle) {
        sld->edit();
        sld->setValue(QLatin1String(f.feld), f.wert);
        EXPECT_EQ(g->IsFieldHiddenAt(r, feld(sld, "Leistung1")), f.l1) << f.feld;
        EXPECT_EQ(g->IsFieldHiddenAt(r, feld(sld, "Leistung2")), f.l2) << f.feld;
        // Restores the row, so every case changes exactly one field of the stored record.
        sld->cancel();
    }
    // grade colours of the class-teaching grid by the pupil's regulation
    Dataset* l11 = dm->dataset(QStringLiteral("Leistg11Table"));
    l11->first();
    const int c1 = TKarteiNotenSeite::spalteVon(seite->KlassenGrid, QStringLiteral("Leistung1"));
    struct Farbe {
        const char* vogo;
        bool neueZaehlung;
        int note;
        bool rot;
    };
    // Under VOGO2002 a 4 is red and a 5 is not; under VOGO2008 it is the other way round. VOGO2016
    // follows the switch neueZaehlung: without it 5 is red, with it 4 is.
    const Farbe farben[] = {{"VOGO2002", false, 4, true}, {"VOGO2002", false, 5, false}, {"VOGO2008", false, 5, true},
                            {"VOGO2008", false, 4, false}, {"VOGO2016", false, 5, true}, {"VOGO2016", true, 5, false},
                            {"VOGO2016", true, 4, true}};
    for (const Farbe& f : farben) {
        // Set before the tables are refreshed and the pupil is selected again, so that both see
        // the new switch.
        ctx.ab2019 = f.neueZaehlung;
        // The regulation is written straight to the database, past the open tables. Without the
        // refresh and the new selection of the pupil the page would still judge by the old value.
        exec(QStringLiteral("UPDATE schueler SET VOGO = ? WHERE SchuelerNr = '12001'"), {QLatin1String(f.vogo)});
        dm->RefreshAllTables();
        karte->gehe(QStringLiteral("12001"));
        // Row 0 is asked for its colour below, so the cursor must be back on the first record
        // after the reload.
        l11->first();
        l11->edit();
        l11->setValue(QStringLiteral("Leistung1"), f.note);
        EXPECT_EQ(seite->Zellfarbe(seite->KlassenGrid, 0, c1).hintergrund == QColor(Qt::red), f.rot) << f.vogo << ' ' << f.note;
        l11->cancel();
    }
    EXPECT_TRUE(seite->Zellfarbe(seite->KursGrid, 0, 0).fett);
    // grades keep the grid's size, the other cells are small
    EXPECT_EQ(seite->Zellfarbe(seite->KursGrid, 0, 0).punktgroesse, 8);
    EXPECT_EQ(seite->Zellfarbe(seite->KlassenGrid, 0, c1).punktgroesse, 0);
    screenshot(QStringLiteral("kartei_ephase"));
}

// Follows one check box through true, false and null, then checks that two buttons pass on to the
// host what they are clicked for.
TEST_F(EPhaseSeiten, PromotionIsRedOnlyWhenFalseAndTheButtonsReachTheirWindows)
{
    auto* seite = karte->seite<TEPhaseSeite>();
    karte->zeige(seite);
    const QColor rot(Qt::red);
    EXPECT_EQ(seite->VersetztCB->checkState(), Qt::Checked);
    EXPECT_NE(seite->VersetztCB->palette().color(QPalette::Window), rot);
    setzeSchueler(QStringLiteral("Versetzt11"), false);
    // Here the changed field is named, unlike in gehe(), which passes nullptr.
    seite->SchuelerGeaendert(&dm->SchuelerTable()->fieldByName(QStringLiteral("Versetzt11")));
    EXPECT_EQ(seite->VersetztCB->palette().color(QPalette::Window), rot);
    // Null is a third state beside true and false: the box is partially checked and the red goes.
    // The page is not notified by hand this time.
    setzeSchueler(QStringLiteral("Versetzt11"), QVariant());
    EXPECT_EQ(seite->VersetztCB->checkState(), Qt::PartiallyChecked);
    EXPECT_NE(seite->VersetztCB->palette().color(QPalette::Window), rot);
    dm->SchuelerTable()->cancel();

    // "ändern" is enabled as the menu entry is
    karte->menue->setEnabled(false);
    // The page is activated again after the entry changes, which gives the button the chance to
    // take over its state.
    karte->zeige(seite);
    EXPECT_FALSE(seite->AendernButton->isEnabled());
    karte->menue->setEnabled(true);
    karte->zeige(seite);
    ASSERT_TRUE(seite->AendernButton->isEnabled());
    // The counter hangs on the action's triggered signal, so it rises only if the button really
    // sets off the menu entry.
    QTest::mouseClick(seite->AendernButton, Qt::LeftButton);
    EXPECT_EQ(karte->menueGeklickt, 1);

    // the pattern copy posts what is pending first
    Dataset* l11 = dm->dataset(QStringLiteral("Leistg11Table"));
    l11->first();
    l11->edit();
    // Left pending on purpose: the click on the pattern button has to post it.
    l11->setValue(QStringLiteral("Leistung2"), 7);
    QTest::mouseClick(seite->MusterButton, Qt::LeftButton);
    EXPECT_EQ(karte->muster, QStringList{QStringLiteral("Leistg11")});
    EXPECT_FALSE(l11->isEditing());
    // Read by SQL, so a value that merely sits in the open table would not count.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM leistg11 WHERE SchuelerNr = '12001' AND Leistung2 = 7")), 1);
    EXPECT_FALSE(seite->FehlenPanel->isVisibleTo(seite));
}

// Checks that the three pre-course rows are made when the box is checked and are not made again on
// a later check.
TEST_F(EPhaseSeiten, CheckingPreCourseTwiceMakesTheThreeRowsOnce)
{
    auto* a2 = karte->seite<TAllgemein2Seite>();
    ASSERT_TRUE(a2);
    karte->zeige(a2);
    ASSERT_EQ(vorkurse()->recordCount(), 0);
    // Three clicks go on, off, on. The box ends up checked after being switched on twice, and
    // there must be three rows, not six.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(a2->cbVorkurs, Qt::LeftButton, {}, QPoint(4, a2->cbVorkurs->height() / 2));
    EXPECT_TRUE(a2->cbVorkurs->isChecked());
    QStringList faecher;
    for (int r = 0; r < vorkurse()->recordCount(); ++r)
        faecher << KarteiWertIn(*vorkurse(), r, QStringLiteral("Fach")).toString();
    // The order of the rows is of no concern here, so the subjects are sorted before the
    // comparison.
    faecher.sort();
    EXPECT_EQ(faecher, (QStringList{QStringLiteral("DE"), QStringLiteral("EN"), QStringLiteral("MA")}));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM leistvorkurse WHERE SchuelerNr = '12001'")), 3);
    dm->SchuelerTable()->cancel();

    // only the language obligation: no rows
    karte->gehe(QStringLiteral("12002"));
    // Must be set before the click, since the click decides whether rows are made.
    setzeSchueler(QStringLiteral("VorkursNurSprachverpflichtung"), true);
    QTest::mouseClick(a2->cbVorkurs, Qt::LeftButton, {}, QPoint(4, a2->cbVorkurs->height() / 2));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM leistvorkurse WHERE SchuelerNr = '12002'")), 0);
    dm->SchuelerTable()->cancel();
}

// Uses pupil 12043, who already has four pre-course rows; all changes to the first row stay
// pending and are cancelled.
TEST_F(EPhaseSeiten, PreCourseGradesHideOutsideTheirHalfYearsAndAboveFourAreRed)
{
    karte->gehe(QStringLiteral("12043"));
    auto* seite = karte->seite<TVorkursSeite>();
    ASSERT_TRUE(seite);
    karte->zeige(seite);
    ASSERT_EQ(vorkurse()->recordCount(), 4);
    vorkurse()->first();
    TAbiDBGrid* g = seite->Grid;
    const int l1 = TKarteiNotenSeite::spalteVon(g, QStringLiteral("Leistung1"));
    vorkurse()->edit();
    // Von 2 with Bis 1 is an empty span: half-year 1 lies before the start and half-year 2 after
    // the end, so both grades are hidden. With 1 to 2 both could be shown.
    vorkurse()->setValue(QStringLiteral("Von"), 2);
    vorkurse()->setValue(QStringLiteral("Bis"), 1);
    EXPECT_TRUE(g->IsFieldHiddenAt(0, feld(vorkurse(), "Leistung1")));
    EXPECT_TRUE(g->IsFieldHiddenAt(0, feld(vorkurse(), "Leistung2")));
    vorkurse()->setValue(QStringLiteral("Von"), 1);
    vorkurse()->setValue(QStringLiteral("Bis"), 2);
    EXPECT_FALSE(g->IsFieldHiddenAt(0, feld(vorkurse(), "Leistung1")));
    vorkurse()->setValue(QStringLiteral("Leistung1"), 5);
    EXPECT_EQ(seite->Zellfarbe(0, l1).hintergrund, QColor(Qt::red));
    vorkurse()->setValue(QStringLiteral("Leistung1"), 4);
    // An invalid colour means that the page sets no background, which is the expected result for a
    // 4; the 5 before it was red.
    EXPECT_FALSE(seite->Zellfarbe(0, l1).hintergrund.isValid());
    vorkurse()->cancel();
    EXPECT_EQ(kopf(g, TKarteiNotenSeite::spalteVon(g, QStringLiteral("fachart"))), QStringLiteral("Fachart"));
    screenshot(QStringLiteral("kartei_vorkurs"));
}

// Checks the fixed list per school kind first, without any page, and then the panels filled from
// the pupil's earlier subjects.
TEST_F(EPhaseSeiten, CategoriesThatNeedNoRecordFollowTheSchoolKind)
{
    // The list shared by the four kinds at the end of the table; it has neither Erdkunde nor a
    // subject of a special branch.
    const QStringList alle = {QStringLiteral("Deutsch"), QStringLiteral("Politik"), QStringLiteral("Geschichte"),
                              QStringLiteral("kath. Religion"), QStringLiteral("ev. Religion"),
                              QStringLiteral("Werte und Normen"), QStringLiteral("Mathematik")};
    struct Fall {
        int schulart;
        QStringList erwartet;
    };
    // Lists are compared with their order, so the position of a subject counts. The four kinds
    // starting with saFG have an economics subject in fourth place, where the first two have
    // Erdkunde, and one more subject at the end.
    const Fall faelle[] = {
        {saGymnasium, {"Deutsch", "Politik", "Geschichte", "Erdkunde", "kath. Religion", "ev. Religion", "Werte und Normen", "Mathematik"}},
        {saKGS_SZ, {"Deutsch", "Politik", "Geschichte", "Erdkunde", "kath. Religion", "ev. Religion", "Werte und Normen", "Mathematik"}},
        {saFGAgrar, {"Deutsch", "Politik", "Geschichte", "Wirtschaftslehre", "kath. Religion", "ev. Religion", "Werte und Normen", "Mathematik", "Agrartechnik"}},
        {saFGHauswirtschaft, {"Deutsch", "Politik", "Geschichte", "Wirtschaftslehre", "kath. Religion", "ev. Religion", "Werte und Normen", "Mathematik", "Ernährungslehre"}},
        {saFGWirtschaft, {"Deutsch", "Politik", "Geschichte", "Betriebs- und Volkswirtschaftslehre", "kath. Religion", "ev. Religion", "Werte und Normen", "Mathematik", "Rechnungswesen"}},
        {saFGTechnik, {"Deutsch", "Politik", "Geschichte", "Wirtschaftslehre", "kath. Religion", "ev. Religion", "Werte und Normen", "Mathematik", "Physik"}},
        {saIGS, alle}, {saKGS_JG, alle}, {saAbendGymnasium, alle}, {saKolleg, alle},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TVorInformationenSeite::NichtZuErfassen(f.schulart), f.erwartet) << f.schulart;

    auto* seite = karte->seite<TVorInformationenSeite>();
    ASSERT_TRUE(seite);
    karte->zeige(seite);
    Dataset* bel = dm->dataset(QStringLiteral("BelFaecherTable"));
    const int n = bel->recordCount();
    ASSERT_GT(n, 0);
    // At least one panel must be free for the entry made below.
    ASSERT_LT(n, TVorInformationenSeite::Spalten * TVorInformationenSeite::Zeilen);
    EXPECT_EQ(seite->Panels[0].fach->currentData().toString(), KarteiWertIn(*bel, 0, QStringLiteral("Fach")).toString());
    // The panels 0 to n-1 hold the n subjects, panel n is open for the next one and the panel
    // after it is locked. With 5 subjects, panel 5 is enabled and panel 6 is not.
    EXPECT_TRUE(seite->Panels[n].rahmen->isEnabled());
    EXPECT_FALSE(seite->Panels[n + 1].rahmen->isEnabled());
    // Filling the first free panel must add a row and post it at once, since the count after it
    // comes from the database.
    seite->FachSetzen(n, QStringLiteral("mu"));
    EXPECT_EQ(bel->recordCount(), n + 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM belfaecher WHERE SchuelerNr = '12001' AND Fach = 'MU'")), 1);
    screenshot(QStringLiteral("kartei_vorinformationen"));
}

} // namespace
} // namespace orvik::testing

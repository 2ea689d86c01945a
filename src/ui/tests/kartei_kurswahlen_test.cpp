// The tabs "Kurswahlen" and "Wahlübersicht" of the record card with the
// planner switched on over the example year group.

#include "kartei_ephase_fixture.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwschueler.h"
#include "plannerlink/kwlink.h"
#include "platform/dataset/transaction.h"
#include "platform/ui/errorbox.h"
#include "platform/util/fehlersammler.h"
#include "ui/kartei/belegungsseiten.h"
#include "ui/kartei/karteiedit.h"
#include "ui/kartei/karteikw.h"
#include "ui/kartei/kurswahlenseite.h"
#include "ui/kartei/wahluebersichtseite.h"
#include "ui/kursplaner/kursuebersgrid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

namespace orvik::testing {
namespace {

// Gives the data module a planner link and stands in for the program's message channel. Codes are
// recorded in order, and 2064 is passed on to the pages so that they refresh from the planner.
class KWKarteiContext : public RecordingDMContext {
public:
    TDMKursplanerLink* KursplanerLink() override { return &link; }
    void SendeKWNachricht(int code) override
    {
        codes << code;
        // Messages sent while the planner starts up arrive before the card exists and are just
        // recorded; the pointer turns null when the card is deleted.
        if (karte && code == 2064)
            for (TKarteiSeite* s : karte->seiten)
                s->KWAktualisiert();
    }
    TKWLink link;
    QList<int> codes;
    QPointer<EPhaseKarte> karte;
};

// Replaces the base's data module by one on a context with planner, then opens the card on it.
// Changes are checked in three places: the page, the planner's objects and the database.
class KurswahlSeiten : public EPhaseSeitenTest {
protected:
    void SetUp() override
    {
        EPhaseSeitenTest::SetUp();
        if (HasFatalFailure())
            return;
        // The lookups are filled in memory and must be open before the data module opens its
        // tables on the context that offers them.
        fachKategorien.addField(QStringLiteral("ID"), QMetaType::Int);
        fachKategorien.addField(QStringLiteral("Bezeichnung"), QMetaType::QString, 40);
        fachKategorien.open();
        for (int i = 0; i < FachKategorienCount; ++i)
            fachKategorien.appendRecord({i, QString::fromUtf8(FachKategorienText[size_t(i)])});
        schwerpunkte.addField(QStringLiteral("ID"), QMetaType::Int);
        schwerpunkte.addField(QStringLiteral("Bezeichnung"), QMetaType::QString, 40);
        schwerpunkte.open();
        // Starts at 1, leaving out entry 0, whereas the categories above start at 0; the ID equals
        // the index of the text in both tables.
        for (int i = 1; i < TSchwerpunktCount; ++i)
            schwerpunkte.appendRecord({i, abiText(TSchwerpunktText[size_t(i)])});
        kwctx.db = ctx.db;
        kwctx.lookups.insert(QStringLiteral("FachKategorienTable"), &fachKategorien);
        kwctx.lookups.insert(QStringLiteral("SchwerpunktTable"), &schwerpunkte);
        // The base's module is released before its successor is opened on the same connection.
        dm.reset();
        dm = std::make_unique<TDM>(kwctx);
        dm->OpenTables();
        dm->setFehlerBericht(&fehler);
        // The planner is switched on only after the tables are open.
        dm->AktiviereKW();
        ASSERT_TRUE(dm->KWAktiv());
        // Error boxes are collected as text instead of being shown, where they would wait for a
        // click.
        alterPresenter = SetErrorBoxPresenter([this](QWidget*, const QString& t) { boxen << t; });
        karte = new EPhaseKarte(*dm, [] { RegistriereBelegungsSeiten(); });
        // From here on the context passes refresh messages to the pages.
        kwctx.karte = karte;
        karte->show();
        karte->gehe(QStringLiteral("12001"));
        wahlen = karte->seite<TKurswahlenSeite>();
        uebers = karte->seite<TWahluebersichtSeite>();
        ASSERT_TRUE(wahlen && uebers);
    }
    void TearDown() override
    {
        // The card goes before the data module it refers to. The former presenter is put back
        // because the current one captures this fixture. The module is released before the context
        // drops its copy of the connection, so that nothing here holds it when the base tears
        // down.
        delete karte.data();
        SetErrorBoxPresenter(alterPresenter);
        dm.reset();
        kwctx.db = QSqlDatabase();
        EPhaseSeitenTest::TearDown();
    }
    Dataset* sld() { return dm->SLDTable(); }
    TKWSchueler* schueler() { return KarteiAktSchueler(*dm); }
    // Moves to the pupil's choice of the subject in the shown phase.
    TKWKursWahl* waehle(const QString& fach)
    {
        const int r = zeileMit(sld(), fach);
        // Also happens when the subject exists but the table's filter hides it, so tests set the
        // phase first.
        if (r < 0)
            return nullptr;
        sld()->setRecNo(r + 1);
        // Moving the dataset by hand is followed by the notice to the pages, which then show the
        // new choice.
        for (TKarteiSeite* s : karte->seiten)
            s->KurswahlGeaendert(nullptr);
        return KarteiAktWahl(*dm);
    }
    QString kursInDB(int id)
    {
        // A missing course reads as '-', which tells NULL apart from an empty text.
        return text(QStringLiteral("SELECT COALESCE(Kurs, '-') FROM sld WHERE ID = ?"), {id});
    }
    QStringList meldungen, boxen;
    ErrorBoxPresenter alterPresenter;
    // Refusals come as exceptions from the page; they are collected so that a test can compare the
    // messages and go on.
    void doppelklick(TKWKurs* c)
    {
        try {
            uebers->KursUebersGridDblClick(c);
        } catch (const Exception& e) {
            meldungen << e.message();
        }
    }

    KWKarteiContext kwctx;
    MemoryTable schwerpunkte;
    TFehlerSammler fehler;
    TKurswahlenSeite* wahlen = nullptr;
    TWahluebersichtSeite* uebers = nullptr;
};

// Switches phase and regulation and checks what hangs on them: the filter of the choices, the list
// of course types, the exam labels and the info page beside them.
TEST_F(KurswahlSeiten, PhaseTypeLookupAndExamLabelsFollowPlanningAndRegulation)
{
    karte->zeige(wahlen);
    // Has to be set before the point in time, because that call is what notifies the pages.
    karte->planungVS = true;
    karte->zeitpunkt(zp11Kurse, as111);
    EXPECT_EQ(wahlen->AktPhase(), TKurswahlenSeite::EPhase);
    EXPECT_EQ(sld()->filter(), QStringLiteral("Elfer=true"));
    EXPECT_EQ(wahlen->TypLookup(), QStringLiteral("KT2005EPhTable"));
    wahlen->PhaseKnoepfe->button(TKurswahlenSeite::QPhase)->click();
    EXPECT_EQ(sld()->filter(), QStringLiteral("Elfer=false"));
    EXPECT_EQ(wahlen->TypLookup(), QStringLiteral("KT2005QPhTable"));
    QStringList labels;
    for (QLabel* l : wahlen->PKTitel)
        labels << l->text();
    EXPECT_EQ(labels.join(u','), QStringLiteral("P1,P2,P3,P4,P5,PE"));
    EXPECT_EQ(wahlen->InfoSeiten->currentWidget(), wahlen->SchwerpunktSeite);
    EXPECT_EQ(wahlen->PKFach[0]->text(), QStringLiteral("EN"));
    // a new row belongs to the shown phase
    sld()->append();
    // The value comes from the page's phase, not from the test, which sets no field in the new
    // row.
    EXPECT_FALSE(sld()->value(QStringLiteral("Elfer")).toBool());
    sld()->cancel();
    screenshot(QStringLiteral("kartei_kurswahlen"));

    exec(QStringLiteral("UPDATE schueler SET VOGO = 'VOGO2002' WHERE SchuelerNr = '12001'"));
    dm->RefreshAllTables();
    karte->gehe(QStringLiteral("12001"));
    labels.clear();
    for (QLabel* l : wahlen->PKTitel)
        labels << l->text();
    // The trailing comma is meant: there are six labels, and under this regulation the last one is
    // empty.
    EXPECT_EQ(labels.join(u','), QStringLiteral("LK1,LK2,P3,P4,P4E,"));
    EXPECT_EQ(wahlen->InfoSeiten->currentWidget(), wahlen->WahlInfoSeite);
    EXPECT_EQ(wahlen->TypLookup(), QStringLiteral("KT2002Table"));
    // Without a regulation the page falls back to the list it used for the qualification phase at
    // the start.
    exec(QStringLiteral("UPDATE schueler SET VOGO = NULL WHERE SchuelerNr = '12001'"));
    dm->RefreshAllTables();
    karte->gehe(QStringLiteral("12001"));
    EXPECT_EQ(wahlen->TypLookup(), QStringLiteral("KT2005QPhTable"));
}

// Changes planner objects in memory and compares sums with and without one choice, so the pupil's
// other courses cancel out.
TEST_F(KurswahlSeiten, HoursAddTheCourseHoursOfEachHalfYear)
{
    karte->zeige(wahlen);
    wahlen->setPhase(TKurswahlenSeite::QPhase);
    TKWKursWahl* w = waehle(QStringLiteral("KU"));
    ASSERT_TRUE(w && w->Kurs());
    TKWKurs* k = w->Kurs();
    const int von = w->von, bis = w->bis, s12 = k->stunden12, s13 = k->stunden13;
    // Two different values show which year's hours were added.
    k->stunden12 = 3;
    k->stunden13 = 2;
    // A choice without a valid start is left out of the sums, which gives the baseline for the
    // differences below.
    w->von = 0; // adds nothing
    const std::array<int, 4> ohne = KarteiStunden(schueler(), false);
    // Half-years 3 and 4 take the hours of stunden13: with 2 hours there the differences are 0, 0,
    // 2, 2, and the 3 of stunden12 appears nowhere.
    w->von = 3;
    w->bis = 4;
    const std::array<int, 4> mit = KarteiStunden(schueler(), false);
    EXPECT_EQ(mit[0] - ohne[0], 0);
    EXPECT_EQ(mit[1] - ohne[1], 0);
    EXPECT_EQ(mit[2] - ohne[2], 2);
    EXPECT_EQ(mit[3] - ohne[3], 2);
    wahlen->StundenZeigen();
    EXPECT_EQ(wahlen->Stunden[2]->text(), QString::number(mit[2]));
    // The end is now beyond half-year 4, and the whole choice drops out rather than being cut off
    // at 4.
    w->bis = 5; // adds nothing either
    EXPECT_EQ(KarteiStunden(schueler(), false), ohne);
    w->bis = 4;
    // the introductory phase shows no hours of half-years 3 and 4
    wahlen->setPhase(TKurswahlenSeite::EPhase);
    EXPECT_FALSE(wahlen->Stunden[0]->text().isEmpty());
    EXPECT_TRUE(wahlen->Stunden[2]->text().isEmpty());
    EXPECT_TRUE(wahlen->Stunden[3]->text().isEmpty());
    // The values were changed directly in the planner's objects, so they are put back by hand.
    w->von = von;
    w->bis = bis;
    k->stunden12 = s12;
    k->stunden13 = s13;
}

// Checks which valence fields are visible, how choices are marked for optimisation, what a drag
// carries and when the pattern copy is offered.
TEST_F(KurswahlSeiten, ValenceEditsShowInsideTheChoiceAndOptimisationMarksBroadcast)
{
    karte->zeige(wahlen);
    wahlen->setPhase(TKurswahlenSeite::QPhase);
    TKWKursWahl* ku = waehle(QStringLiteral("KU")); // half-years 1 and 2
    ASSERT_TRUE(ku);
    // The index counts from 0: field 1 belongs to half-year 2, the last of this choice, and field
    // 2 to half-year 3, outside it.
    EXPECT_TRUE(wahlen->PVFach[1]->isVisibleTo(wahlen));
    EXPECT_FALSE(wahlen->PVFach[2]->isVisibleTo(wahlen));
    // Drops the codes sent during set-up, so that the comparison below sees just the broadcasts of
    // the two marking steps.
    kwctx.codes.clear();
    wahlen->AktWahlZurOptimierung();
    EXPECT_EQ(schueler()->optwahlen, std::vector<TKWKursWahl*>{ku});
    EXPECT_EQ(kwctx.codes, QList<int>{2064});
    QTest::mouseClick(wahlen->OptimierungButton, Qt::LeftButton);
    // The choice marked before must not appear twice: the number marked equals the number of
    // choices. Marking them all sends one message, not one per choice.
    EXPECT_EQ(int(schueler()->optwahlen.size()), schueler()->kurswahlen.Count());
    EXPECT_EQ(kwctx.codes, (QList<int>{2064, 2064}));
    // a drag of the grid carries the current choice
    ASSERT_TRUE(wahlen->WahlZiehen());
    EXPECT_EQ(dm->dragModus, dmWahl);
    EXPECT_EQ(dm->dragObj, std::vector<void*>{ku});
    // the pattern copy only before the courses are set
    karte->zeitpunkt(zpWahlen, as111);
    EXPECT_TRUE(wahlen->MusterButton->isVisibleTo(wahlen));
    QTest::mouseClick(wahlen->MusterButton, Qt::LeftButton);
    EXPECT_EQ(karte->muster, QStringList{QStringLiteral("SLD")});
    karte->zeitpunkt(zpKurse, as111);
    EXPECT_FALSE(wahlen->MusterButton->isVisibleTo(wahlen));
}

// Runs the subject defaults over a pupil who already has choices, so that some can be refused, and
// accounts for every default.
TEST_F(KurswahlSeiten, SubjectDefaultsOfTheFocusAreEnteredAndRefusalsListed)
{
    karte->zeige(wahlen);
    wahlen->setPhase(TKurswahlenSeite::QPhase);
    const int vorher = number(QStringLiteral("SELECT COUNT(*) FROM sld WHERE SchuelerNr = '12001'"));
    // Counts the defaults of focus 1 as the expected total; the test relies on the focus set below
    // being the same one.
    const int vorgaben = number(QStringLiteral("SELECT COUNT(*) FROM fachvorgaben WHERE Schwerpunkt = 1"));
    ASSERT_GT(vorgaben, 0);
    // The focus stays unposted; the button has to cope with the pending edit.
    dm->SchuelerTable()->edit();
    dm->SchuelerTable()->setValue(QStringLiteral("Schwerpunkt"), int(swpSprachlich));
    QTest::mouseClick(wahlen->FachvorgabenButton, Qt::LeftButton);
    EXPECT_EQ(fehler.titel, QStringLiteral("Kurswahlen aus Fachvorgaben erzeugen"));
    // each default makes a row or is listed
    int wahlFehler = 0;
    // Lines with this beginning are left out of the count, since they would upset the balance of
    // new rows and refused choices. With 10 defaults, 8 new rows call for 2 other lines.
    for (const QStringList& z : fehler.zeilen)
        if (!z.value(1).startsWith(QStringLiteral("Das Fach konnte nicht als")))
            ++wahlFehler;
    const int neu = number(QStringLiteral("SELECT COUNT(*) FROM sld WHERE SchuelerNr = '12001'")) - vorher;
    EXPECT_EQ(neu + wahlFehler, vorgaben);
    EXPECT_TRUE(boxen.isEmpty()) << boxen.join(u'\n').toStdString();
    // The run must have closed its transaction, also when it listed refusals.
    EXPECT_FALSE(Transaction::isOpen(ctx.db));
}

// Makes the server fail in the middle of the run and checks that database, open table and planner
// are all back at the empty start.
TEST_F(KurswahlSeiten, AFailingServerUndoesTheWholeRunOfSubjectDefaults)
{
    // Starts from no choices and no exam subjects, so anything found afterwards was left by the
    // run. Tables and planner are reloaded because the rows were changed past them.
    exec(QStringLiteral("DELETE FROM sld WHERE SchuelerNr = '12001'"));
    exec(QStringLiteral("UPDATE pkurse SET Fach = NULL WHERE SchuelerNr = '12001'"));
    dm->RefreshAllTables();
    dm->RefreshKW();
    karte->gehe(QStringLiteral("12001"));
    karte->zeige(wahlen);
    // With a single default there would be no second insert to fail.
    ASSERT_GE(number(QStringLiteral("SELECT COUNT(*) FROM fachvorgaben WHERE Schwerpunkt = 1")), 2);
    // the server refuses the second row
    exec(QStringLiteral("CREATE TRIGGER sld_zweite BEFORE INSERT ON sld FOR EACH ROW "
                        "IF (SELECT COUNT(*) FROM sld WHERE SchuelerNr = NEW.SchuelerNr) >= 1 THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Server streikt'; END IF"));
    dm->SchuelerTable()->edit();
    dm->SchuelerTable()->setValue(QStringLiteral("Schwerpunkt"), int(swpSprachlich));
    QTest::mouseClick(wahlen->FachvorgabenButton, Qt::LeftButton);
    // Removed before the assertions, because a fatal one would leave the test with the trigger
    // still in place.
    exec(QStringLiteral("DROP TRIGGER sld_zweite"));
    ASSERT_EQ(boxen.size(), 1);
    EXPECT_TRUE(boxen[0].contains(QStringLiteral("Server streikt"))) << boxen[0].toStdString();
    // The first insert had succeeded, so 0 rows here shows that it was undone with the rest.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM sld WHERE SchuelerNr = '12001'")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM pkurse WHERE SchuelerNr = '12001' AND Fach IS NOT NULL")), 0);
    EXPECT_EQ(dm->SchuelerTable()->value(QStringLiteral("SchuelerNr")).toString(), QStringLiteral("12001"));
    // Table and planner must agree with the database after the undo, not still show the first row.
    EXPECT_EQ(sld()->recordCount(), 0);
    EXPECT_EQ(schueler()->kurswahlen.Count(), 0);
    EXPECT_FALSE(Transaction::isOpen(ctx.db));
}

// Checks the presets of the overview, how the half-year filter follows the point in time, and how
// the current choice is described.
TEST_F(KurswahlSeiten, OverviewPresetsAndTheCurrentChoice)
{
    karte->zeige(uebers);
    EXPECT_EQ(uebers->KursUebersSemFilter->checkedId(), 7); // QPh12
    EXPECT_EQ(uebers->UnterbelegungEdit->value(), 15);
    EXPECT_TRUE(uebers->MitziehenCB->isChecked());
    karte->planungVS = true;
    karte->zeitpunkt(zp11Kurse, as111);
    EXPECT_EQ(uebers->KursUebersSemFilter->checkedId(), 6); // EPhase
    karte->planungVS = false;
    karte->zeitpunkt(zpSem1, as121);
    EXPECT_EQ(uebers->KursUebersSemFilter->checkedId(), 7);
    ASSERT_GE(uebers->InhaltCB->count(), 2);
    // The selected content must be stored in the host's settings, where the next line reads it.
    uebers->InhaltCB->setCurrentIndex(1);
    EXPECT_EQ(karte->allg.value(QStringLiteral("WahluebersInhalt")), 1);

    // Shows the choices of both phases, so LA is found whichever it belongs to.
    sld()->setFiltered(false);
    TKWKursWahl* w = waehle(QStringLiteral("LA"));
    ASSERT_TRUE(w);
    // A choice from half-year 1 to 4 reads "LA [1-4]"; one of the introductory phase has the
    // suffix added.
    const QString erwartet = QStringLiteral("%1 [%2-%3]").arg(w->fach).arg(w->von).arg(w->bis)
                             + (w->elfer ? QStringLiteral("   (EPh.-Kurs)") : QString());
    EXPECT_EQ(uebers->AktWahlLabel->text(), erwartet);
    EXPECT_EQ(w->elfer, uebers->AktWahlLabel->text().endsWith(QStringLiteral("   (EPh.-Kurs)")));
    EXPECT_TRUE(karte->KursListe(TKarteiNotenKontext::GesKurse).contains(w->Kurs()));
    EXPECT_EQ(uebers->KursSchrift(w->Kurs()), QColor(Qt::black));
    EXPECT_TRUE(uebers->KursFett(w->Kurs()));
    screenshot(QStringLiteral("kartei_wahluebersicht"));
}

// Takes one course through the answers to a double click: taken off, placed, refused as full and
// refused for lack of a matching choice. A drop on the other page ends the test.
TEST_F(KurswahlSeiten, DoubleClicksTakeOffAndPlaceBackThroughThePlanner)
{
    karte->zeige(uebers);
    sld()->setFilter(QStringLiteral("Elfer=false"));
    sld()->setFiltered(true);
    TKWKursWahl* w = waehle(QStringLiteral("KU"));
    ASSERT_TRUE(w && w->Kurs());
    TKWKurs* c = w->Kurs();
    // The pupil is in the course, so this double click takes the choice off; the next one, on the
    // now possible course, places it again.
    doppelklick(c);
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'\n').toStdString();
    EXPECT_EQ(w->Kurs(), nullptr);
    EXPECT_EQ(kursInDB(w->id), QStringLiteral("-"));
    ASSERT_TRUE(karte->KursListe(TKarteiNotenKontext::MoeglKurse).contains(c));
    doppelklick(c);
    EXPECT_EQ(w->Kurs(), c);
    EXPECT_EQ(kursInDB(w->id), c->kuerzel);

    // full but compatible: the size message, and nothing changes
    doppelklick(c);
    ASSERT_EQ(w->Kurs(), nullptr);
    // The limits are kept because they are changed in the planner's object itself; 0 makes the
    // course full for both years.
    const int m12 = c->maxSchueler12, m13 = c->maxschueler13;
    c->maxSchueler12 = 0;
    c->maxschueler13 = 0;
    // The course lists were built with the old limits and have to be worked out again.
    uebers->WahlKurseNeu();
    ASSERT_TRUE(karte->KursListe(TKarteiNotenKontext::KompKurse).contains(c));
    ASSERT_FALSE(karte->KursListe(TKarteiNotenKontext::MoeglKurse).contains(c));
    EXPECT_EQ(uebers->KursSchrift(c), QColor(Qt::blue));
    doppelklick(c);
    EXPECT_EQ(meldungen, QStringList{QString::fromUtf8(TWahluebersichtSeite::KursGroesseMeldung)});
    EXPECT_EQ(w->Kurs(), nullptr);
    EXPECT_EQ(kursInDB(w->id), QStringLiteral("-"));
    // Restored before the drop at the end, which needs room in the course.
    c->maxSchueler12 = m12;
    c->maxschueler13 = m13;

    // a course no choice of the pupil can take
    meldungen.clear();
    // Looks for the first course whose subject is in none of the pupil's choices, in either phase.
    TKWKurs* fremd = nullptr;
    for (int i = 0; i < dm->aktkw->kursliste.Count() && !fremd; ++i) {
        TKWKurs* k = dm->aktkw->kursliste[i];
        bool wahlDazu = false;
        for (int j = 0; j < schueler()->kurswahlen.Count(); ++j)
            wahlDazu = wahlDazu || schueler()->kurswahlen[j]->fach == k->fach;
        if (!wahlDazu)
            fremd = k;
    }
    ASSERT_TRUE(fremd);
    EXPECT_EQ(uebers->KursSchrift(fremd), QColor(Qt::gray));
    doppelklick(fremd);
    EXPECT_EQ(meldungen, QStringList{QString::fromUtf8(TWahluebersichtSeite::KeineWahlMeldung)});

    // a planner window's course dropped on the choice grid places the current choice
    karte->zeige(wahlen);
    wahlen->setPhase(TKurswahlenSeite::QPhase);
    w = waehle(QStringLiteral("KU"));
    ASSERT_TRUE(w);
    // Sets by hand what a planner window leaves behind when a course is dragged: the mode and the
    // course as the dragged object.
    dm->dragModus = dmKurs;
    dm->dragObj = {c};
    wahlen->Ablegen();
    EXPECT_EQ(w->Kurs(), c);
    EXPECT_EQ(kursInDB(w->id), c->kuerzel);
}

// Checks posting on loss of focus twice, first with a willing server and then with one that
// refuses updates.
TEST_F(KurswahlSeiten, LeavingTheGridPostsTheChoiceAndAFailingPostKeepsTheFocus)
{
    karte->zeige(wahlen);
    wahlen->setPhase(TKurswahlenSeite::QPhase);
    TKWKursWahl* w = waehle(QStringLiteral("EN"));
    ASSERT_TRUE(w && w->Kurs());
    // The code of the pupil's present course is used as the wish, so the value belongs to an
    // existing course.
    const QString wunsch = w->Kurs()->kuerzel;
    karte->activateWindow();
    // Widgets get the keyboard focus only in the active window, so the card is made active before
    // the focus is moved.
    QApplication::setActiveWindow(karte);
    wahlen->Grid->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(wahlen->Grid->hasFocus());
    sld()->edit();
    sld()->setValue(QStringLiteral("Wunsch1"), wunsch);
    wahlen->FArbeitThema->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(sld()->isEditing()) << boxen.join(u'\n').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT Wunsch1 FROM sld WHERE ID = ?"), {w->id}), wunsch);

    exec(QStringLiteral("CREATE TRIGGER sld_nie BEFORE UPDATE ON sld FOR EACH ROW "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Server streikt'"));
    wahlen->Grid->setFocus();
    QCoreApplication::processEvents();
    sld()->edit();
    sld()->setValue(QStringLiteral("Wunsch1"), QVariant());
    wahlen->FArbeitThema->setFocus();
    QCoreApplication::processEvents();
    // Dropped as soon as the refused post is over, so that no failing assertion can leave it in
    // the database.
    exec(QStringLiteral("DROP TRIGGER sld_nie"));
    ASSERT_EQ(boxen.size(), 1);
    EXPECT_TRUE(boxen[0].contains(QStringLiteral("Server streikt")));
    // The refused edit stays open and the focus goes back to the grid, so the user can correct the
    // entry or give it up.
    EXPECT_TRUE(sld()->isEditing());
    EXPECT_TRUE(wahlen->Grid->hasFocus());
    sld()->cancel();
}

// Compares row backgrounds in both phases; the row numbers are looked up after the phase is set,
// since its filter decides which rows there are.
TEST_F(KurswahlSeiten, RowColoursFollowTheExamRoleInTheQualificationPhase)
{
    karte->zeige(wahlen);
    wahlen->setPhase(TKurswahlenSeite::QPhase);
    const int en = zeileMit(sld(), QStringLiteral("EN")); // P1 of the pupil
    const int ku = zeileMit(sld(), QStringLiteral("KU"));
    ASSERT_GE(en, 0);
    ASSERT_GE(ku, 0);
    EXPECT_EQ(wahlen->Zeilenfarbe(en).hintergrund, karte->Farbe(aclP12, ackHG));
    // Two invalid colours would also be equal, so the comparison above needs this check to mean
    // anything.
    EXPECT_TRUE(wahlen->Zeilenfarbe(en).hintergrund.isValid());
    EXPECT_FALSE(wahlen->Zeilenfarbe(ku).hintergrund.isValid());
    // no exam colours in the introductory phase
    wahlen->setPhase(TKurswahlenSeite::EPhase);
    for (int r = 0; r < sld()->recordCount(); ++r)
        EXPECT_FALSE(wahlen->Zeilenfarbe(r).hintergrund.isValid());
}

// Sets the course by its code as the grid's column does, and checks planner and database after
// each accepted change.
TEST_F(KurswahlSeiten, TheCourseColumnPlacesThroughThePlanner)
{
    karte->zeige(wahlen);
    wahlen->setPhase(TKurswahlenSeite::QPhase);
    TKWKursWahl* w = waehle(QStringLiteral("KU"));
    ASSERT_TRUE(w && w->Kurs());
    TKWKurs* c = w->Kurs();
    // An empty code takes the choice out of its course.
    wahlen->KursSetzen(QString());
    EXPECT_EQ(w->Kurs(), nullptr);
    EXPECT_EQ(kursInDB(w->id), QStringLiteral("-"));
    wahlen->KursSetzen(c->kuerzel);
    EXPECT_EQ(w->Kurs(), c);
    EXPECT_EQ(kursInDB(w->id), c->kuerzel);
    // An unknown code is refused by an exception, and the course placed before has to remain.
    EXPECT_THROW(wahlen->KursSetzen(QStringLiteral("gibtsnicht")), Exception);
    EXPECT_EQ(w->Kurs(), c);
}

} // namespace
} // namespace orvik::testing

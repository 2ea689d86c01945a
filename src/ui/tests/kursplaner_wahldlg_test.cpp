// The choice windows of the planner: participants, fitting choices, unset
// choices and the subject-choice list.

#include "kursplaner_wahldlg_fixture.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/fehlerbericht.h"
#include "plannerlink/kwschreiber.h"
#include "reports/abifrreport.h"
#include "reports/abifrxhelper.h"
#include "reports/abifrxreportdm.h"
#include "reports/functions.h"
#include "reports/reportenvironment.h"
#include "ui/kursplaner/kwfaecherwahllistedlg.h"
#include "ui/kursplaner/kwlkoptdlg.h"
#include "ui/kursplaner/kwteilndlg.h"
#include "ui/kursplaner/kwungesetztewahlendlg.h"
#include "ui/kursplaner/kwwahlenzumkursdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace orvik::testing {
namespace {

// Templates from the shipped folder; everything else answers empty.
class DruckUmgebung : public TReportEnvironment {
public:
    QString GetJahrgInfoString(const QString&) override { return {}; }
    void SetJahrgInfoString(const QString&, const QString&) override {}
    void DeleteJahrgInfo(const QString&) override {}
    QString LayoutVerzeichnis() override { return {}; }
    QString StandLayoutVerzeichnis() override { return QStringLiteral(ORVIK_STANDARD_LAYOUTS); }
    QString AbfrageVerzeichnis() override { return {}; }
    QString StandAbfragenVerzeichnis() override { return {}; }
    bool HatRecht(const QString&) override { return true; }
    void UpdateRechte(const QString&, int) override {}
    void LogActivity(int, int, const QString&, const QString&) override {}
    void ShowInformation(const QString&, const QString&) override {}
    void ShowWarning(const QString&, const QString&) override {}
    QString GetAllgInfoString(const QString& key) override
    {
        // The print test finds this text again in front of the page number.
        return key == QLatin1String("SchulBez1") ? QStringLiteral("Gymnasium am Südwall") : QString();
    }
};

// Catches the messages and questions of the windows in lists, so no modal box stops a test. A
// question is answered with the current value of antwort.
class WahlDlg : public WahlDlgSuite {
protected:
    void SetUp() override
    {
        // A fatal failure in there leaves only the base method, so the hooks below are installed
        // even then. They use neither dm nor the shared object.
        WahlDlgSuite::SetUp();
        TKWGeneralWahlDlg::setMeldung([this](QWidget*, const QString& t) { meldungen << t; });
        TKWTeilnDlg::setFrage([this](const QString& t) {
            fragen << t;
            return antwort;
        });
    }
    void TearDown() override
    {
        // Both hooks capture this test object, so they are emptied before it goes away.
        TKWGeneralWahlDlg::setMeldung({});
        TKWTeilnDlg::setFrage({});
        // A window that is already gone reads as null, and deleting null does nothing. The rest
        // are deleted while the data module they were built on still exists.
        for (const QPointer<QWidget>& w : offen)
            delete w.data();
        WahlDlgSuite::TearDown();
    }
    // Hands the window over to TearDown for deletion, in addition to registering and showing it.
    template <typename T>
    T* oeffne(T* w)
    {
        offen << w;
        return fenster(w);
    }
    // Finds the column by its heading, because the class column moves the others along by one. A
    // cell without an item gives an empty text, an unknown heading "<keine Spalte>", so a wrong
    // heading cannot pass for an empty cell.
    static QString zelle(const TKWGeneralWahlDlg& d, int row, const QString& kopf)
    {
        for (int c = 0; c < d.Grid->columnCount(); ++c)
            if (d.Grid->horizontalHeaderItem(c)->text() == kopf)
                return d.Grid->item(row, c) ? d.Grid->item(row, c)->text() : QString();
        return QStringLiteral("<keine Spalte>");
    }
    // Gives the first matching row, or -1 when the pupil is not listed.
    static int zeileVon(const TKWGeneralWahlDlg& d, const QString& nr)
    {
        for (int r = 0; r < d.Grid->rowCount(); ++r)
            if (zelle(d, r, QStringLiteral("Nr.")) == nr)
                return r;
        return -1;
    }
    static QStringList koepfe(const TKWGeneralWahlDlg& d)
    {
        QStringList k;
        for (int c = 0; c < d.Grid->columnCount(); ++c)
            k << d.Grid->horizontalHeaderItem(c)->text();
        return k;
    }
    // Counts in the database, independently of what a grid shows.
    int teilnehmer(const QString& kurs) { return text(QStringLiteral("SELECT COUNT(*) FROM sld WHERE Kurs = ?"), {kurs}).toInt(); }
    QString kursVon(int id) { return text(QStringLiteral("SELECT IFNULL(Kurs, '') FROM sld WHERE ID = ?"), {id}); }
    // Range selection is switched on only for more than one row: {1} works on a single row, {0, 2}
    // on two rows with a gap. The old selection has to be cleared first, because Select adds to
    // what is marked already.
    static void selektiere(TKWGeneralWahlDlg& d, std::initializer_list<int> rows)
    {
        d.Mehrfach->setChecked(rows.size() > 1);
        d.Grid->clearSelection();
        for (int r : rows)
            d.Grid->selectionModel()->select(d.Grid->model()->index(r, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    QList<QPointer<QWidget>> offen;
    QStringList meldungen, fragen;
    // Cancel is the preset, so a question that a test does not expect is not answered with a yes.
    TModalResult antwort = mrCancel;
};

TEST_F(WahlDlg, ParticipantsShowTheColumnsTheExamRolesAndFollowTheFilter)
{
    auto* d = oeffne(new TKWTeilnDlg(*dm, kurs("MA2")));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Kurs-Teilnehmer"));
    EXPECT_EQ(d->KursLabel->text(), QStringLiteral("MA2"));
    // Twelve columns, without the class column that an introductory phase course puts in front.
    EXPECT_EQ(koepfe(*d), (QStringList{"Nr.", "Name", "Fach", "Kennz.", "Typ", "Dauer", "1.Wunsch", "2.Wunsch", "3.Wunsch",
                                       "Art", "Funktion", "ges.Kurs"}));
    EXPECT_EQ(d->Grid->rowCount(), teilnehmer(QStringLiteral("MA2")));
    struct Fall {
        const char* nr;
        const char* name;
        const char* typ;
    };
    // the course's subject is the pupil's first or second exam subject
    for (const Fall& f : {Fall{"12006", "Ole Bartels", "P1"}, Fall{"12008", "Jannik Siemers", "P2"}}) {
        const int r = zeileVon(*d, QString::fromLatin1(f.nr));
        ASSERT_GE(r, 0) << f.nr;
        EXPECT_EQ(zelle(*d, r, "Name"), QString::fromUtf8(f.name));
        EXPECT_EQ(zelle(*d, r, "Typ"), QString::fromLatin1(f.typ));
        EXPECT_EQ(zelle(*d, r, "Fach"), QStringLiteral("MA"));
        EXPECT_EQ(zelle(*d, r, "Dauer"), QStringLiteral("1-4"));
        EXPECT_EQ(zelle(*d, r, "Art"), QStringLiteral("normal"));
        EXPECT_EQ(zelle(*d, r, "Funktion"), QStringLiteral("normal"));
        EXPECT_EQ(zelle(*d, r, "ges.Kurs"), QStringLiteral("MA2"));
        QVariant v;
        // The field name is written in lower case here and as "Schuelername" further down; both
        // must be found.
        EXPECT_TRUE(d->BerichtWert(QStringLiteral("schuelername"), r, v));
        EXPECT_EQ(v.toString(), QString::fromUtf8(f.name));
        // The field is known, hence true, but its value is null because this course shows no class
        // column.
        EXPECT_TRUE(d->BerichtWert(QStringLiteral("Klasse"), r, v));
        EXPECT_TRUE(v.isNull());
    }
    EXPECT_EQ(d->BerichtSaetze(), d->Grid->rowCount());
    screenshot(*d, QStringLiteral("kurs_teilnehmer"));

    ctx().filterGesetzt = true;
    // Two numbers, but only 12006 takes part in MA2, so a single row is left.
    ctx().filter = {QStringLiteral("12006"), QStringLiteral("12001")};
    // The changed filter reaches the grid with this notification, which makes the window build its
    // rows anew.
    d->dispatchNotification(2038);
    ASSERT_EQ(d->Grid->rowCount(), 1);
    EXPECT_EQ(zelle(*d, 0, "Nr."), QStringLiteral("12006"));

    // no pupil of the filter: one blank row and one blank record
    ctx().filter = {QStringLiteral("12001")};
    d->dispatchNotification(2038);
    ASSERT_EQ(d->Grid->rowCount(), 1);
    // The blank row has no choice behind it, so callers of WahlInZeile must expect null even
    // though the grid has a row.
    EXPECT_EQ(d->WahlInZeile(0), nullptr);
    EXPECT_EQ(d->BerichtSaetze(), 1);
    // The fields of the blank record are still answered with true, only with empty values, so a
    // report can print it without a special case.
    for (const char* f : {"SchuelerNr", "Schuelername", "Typ", "GesKurs"}) {
        QVariant v;
        EXPECT_TRUE(d->BerichtWert(QString::fromLatin1(f), 0, v));
        EXPECT_EQ(v.toString(), QString()) << f;
    }
}

TEST_F(WahlDlg, PrintingReadsOneRecordPerGridRow)
{
    DruckUmgebung umgebung;
    // The environment, the functions, the report module and the preview hook are global, and they
    // refer to locals of this test. They are undone at the end, and the checks in between are
    // EXPECTs, which do not leave the function early.
    TReportEnvironment::Install(&umgebung);
    TFunctions::Register();
    TAbiFrxReportDM rdm;
    SetAbiFrxReportDM(&rdm);
    QStringList texte;
    // Collects the text of every placed line on all prepared pages. Clearing first means that only
    // the latest preview counts.
    TAbiFrxHelper::SetPreviewHook([&](TAbiFrxReportDM& m) {
        texte.clear();
        for (const PlacedPage& p : m.Report->prepared().pages)
            for (const PlacedItem& it : p.items)
                for (const PlacedLine& l : it.lines)
                    texte << l.text;
    });
    auto* d = oeffne(new TKWTeilnDlg(*dm, kurs("MA2")));
    ctx().filterGesetzt = true;
    // Both pupils take part in MA2, so the report gets two records.
    ctx().filter = {QStringLiteral("12006"), QStringLiteral("12008")};
    d->dispatchNotification(2038);
    d->DruckButton->click();
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
    EXPECT_EQ(rdm.Report->ReportID, QStringLiteral("KurswahlenlisteKursteilnehmer"));
    for (const char* t : {"Kurs-Teilnehmer", "Gymnasium am Südwall - Seite 1 von 1", "Ole Bartels", "Jannik Siemers", "P1", "P2", "12006", "12008"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t << " in " << texte.join(u'|').toStdString();
    // The checks above would not notice a record that was printed twice; the exact count for two
    // pupils does.
    EXPECT_EQ(texte.count(QStringLiteral("MA2")), 2);
    TAbiFrxHelper::SetPreviewHook({});
    SetAbiFrxReportDM(nullptr);
    TFunctions::Unregister();
    TReportEnvironment::Install(nullptr);
}

TEST_F(WahlDlg, IntroductoryPhaseCourseShowsTheClassColumnAndEleventhGrade)
{
    auto* d = oeffne(new TKWTeilnDlg(*dm, kurs("1fr1")));
    // With this column in front, the fixed column positions of the other courses no longer hold,
    // which is why the cells are looked up by heading.
    ASSERT_TRUE(d->KlassenSpalte());
    EXPECT_EQ(koepfe(*d).first(), QStringLiteral("Klasse"));
    EXPECT_EQ(d->Grid->columnWidth(0), 40);
    const TKWKursWahl* w = d->WahlInZeile(0);
    // An empty course would show a blank row with no choice behind it, and the lines below read
    // the pupil from w.
    ASSERT_TRUE(w);
    EXPECT_EQ(zelle(*d, 0, "Typ"), QStringLiteral("11er"));
    EXPECT_EQ(zelle(*d, 0, "Klasse"), w->Schueler()->klasse11);
    QVariant v;
    EXPECT_TRUE(d->BerichtWert(QStringLiteral("KlasseAnzeigen"), 0, v));
    EXPECT_TRUE(v.toBool());
    EXPECT_TRUE(d->BerichtWert(QStringLiteral("Klasse"), 0, v));
    EXPECT_EQ(v.toString(), w->Schueler()->klasse11);
    screenshot(*d, QStringLiteral("kurs_teilnehmer_eph"));
    // Taking the class column away leads from thirteen columns back to the twelve of the ordinary
    // participants window.
    d->SetKlassenSpalte(false);
    EXPECT_EQ(koepfe(*d).first(), QStringLiteral("Nr."));
    EXPECT_EQ(d->Grid->columnCount(), 12);
}

TEST_F(WahlDlg, CardFollowingDoubleClickEnterAndDrags)
{
    auto* d = oeffne(new TKWTeilnDlg(*dm, kurs("EN2")));
    // Rows 0 to 2 are all used below.
    ASSERT_GE(d->Grid->rowCount(), 3);
    TKWKursWahl* w1 = d->WahlInZeile(1);
    // With this box ticked, marking a row moves the data module's choice table to the same record.
    d->KarteiCB->setChecked(true);
    selektiere(*d, {1});
    EXPECT_EQ(dm->SLDTable()->value(QStringLiteral("ID")).toInt(), w1->id);
    // with range selection on the module stays where it is
    selektiere(*d, {0, 2});
    EXPECT_EQ(dm->SLDTable()->value(QStringLiteral("ID")).toInt(), w1->id);

    const QPoint zeile0 = d->Grid->visualRect(d->Grid->model()->index(0, 1)).center();
    EXPECT_FALSE(d->DragStart(zeile0, false)); // the press extends the selection
    dm->dragModus = dmSonst;
    // The drag takes along both marked rows, not just the one under the point, and leaves out row
    // 1 between them.
    EXPECT_TRUE(d->DragStart(QPoint(5, 5), true));
    EXPECT_EQ(dm->dragModus, dmWahl);
    EXPECT_EQ(dm->dragObj, (std::vector<void*>{d->WahlInZeile(0), d->WahlInZeile(2)}));
    selektiere(*d, {1});
    // The point lies on row 0, yet the drag carries the marked row 1: the selection decides, not
    // the position.
    EXPECT_TRUE(d->DragStart(zeile0, false));
    EXPECT_EQ(dm->dragObj, (std::vector<void*>{w1}));

    ctx().hauptfenster.clear();
    QTest::mouseDClick(d->Grid->viewport(), Qt::LeftButton, {}, d->Grid->visualRect(d->Grid->model()->index(1, 1)).center());
    ASSERT_FALSE(ctx().hauptfenster.isEmpty());
    // The request to the main window consists of a code, the pupil's number and the choice's ID,
    // joined by colons.
    EXPECT_EQ(ctx().hauptfenster.last(), QStringLiteral("2126:%1:%2").arg(w1->Schueler()->schuelernr).arg(w1->id));

    // the base action of Enter: the choice overview
    auto* u = oeffne(new TKWFaecherWahlListeDlg(*dm, false, 1, TSchwerpunktSet::range(swpOhne, swpSportlich),
                                                PKennungenSet::range(PLK1, pkOhne), {ktENiv}, {},
                                                {QStringLiteral("MA"), {}, kaNormal}));
    ASSERT_TRUE(u->WahlInZeile(0));
    // The key acts on the current row, so there has to be one before Enter is pressed.
    u->Grid->setCurrentCell(0, 1);
    ctx().hauptfenster.clear();
    QTest::keyClick(u->Grid, Qt::Key_Return);
    ASSERT_EQ(ctx().hauptfenster.size(), 1);
    // Only the code is compared, because the test does not settle which pupil stands in row 0.
    EXPECT_TRUE(ctx().hauptfenster[0].startsWith(QStringLiteral("2129:"))) << ctx().hauptfenster[0].toStdString();
}

TEST_F(WahlDlg, DroppedCourseGoesOntoTheChoiceUnderTheDrop)
{
    // a choice taken off its course, then the course dropped onto it again
    TKWKurs* passend = kurs("ge1");
    ASSERT_TRUE(passend && !passend->teilnehmer.empty());
    // Fetched before the course is taken off, since afterwards the choice is no longer among the
    // participants.
    TKWKursWahl* frei = passend->teilnehmer.front();
    TKWSchreiber::SetDataKurs(*dm, *frei, nullptr);
    ASSERT_EQ(kursVon(frei->id), QString());
    auto* u = oeffne(new TKWUngesetzteWahlenDlg(*dm));
    // With this setting the list holds every choice without a course, so the one just freed has to
    // be in it.
    u->AlleWahlen->setChecked(true);
    int row = -1;
    for (int r = 0; r < u->Grid->rowCount(); ++r)
        if (u->WahlInZeile(r) == frei)
            row = r;
    ASSERT_GE(row, 0);
    // The drop reads what is being dragged from the data module, so the drag is set up there
    // directly, without any mouse events.
    dm->dragModus = dmKurs;
    dm->dragObj = {passend};
    u->DragDrop(row);
    EXPECT_EQ(frei->Kurs(), passend);
    EXPECT_EQ(kursVon(frei->id), passend->kuerzel);
    // set now: the window no longer lists it
    for (int r = 0; r < u->Grid->rowCount(); ++r)
        EXPECT_NE(u->WahlInZeile(r), frei);
    // The data module lives as long as the suite, so a drag left standing here would reach into
    // the next case.
    dm->dragModus = dmSonst;
}

TEST_F(WahlDlg, FreeingReleasesOnlyTheMarkedRowsInOneGo)
{
    auto* d = oeffne(new TKWTeilnDlg(*dm, kurs("ge2")));
    const int vorher = d->Grid->rowCount();
    // With at least three rows, releasing one can be told from releasing the whole course.
    ASSERT_GE(vorher, 3);
    // Kept before the click, because the rows are renumbered once the choice leaves the course.
    TKWKursWahl* w = d->WahlInZeile(1);
    const int id = w->id;
    selektiere(*d, {1});
    ctx().codes.clear();
    d->Freisetzen->click();
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
    EXPECT_EQ(kursVon(id), QString());
    // The planner's object outlives the release; it only loses its course. The line above checks
    // the same for the stored row.
    EXPECT_EQ(w->Kurs(), nullptr);
    EXPECT_EQ(teilnehmer(QStringLiteral("ge2")), vorher - 1);
    EXPECT_EQ(d->Grid->rowCount(), vorher - 1);
    // The context passes this code on to the registered windows, so the others can follow the
    // change as well.
    EXPECT_TRUE(ctx().codes.contains(2064));
}

TEST_F(WahlDlg, RemovingAsksWhetherTheChoiceStays)
{
    auto* d = oeffne(new TKWTeilnDlg(*dm, kurs("de1")));
    ASSERT_GE(d->Grid->rowCount(), 2);
    const int n = teilnehmer(QStringLiteral("de1"));
    const int id0 = d->WahlInZeile(0)->id;
    selektiere(*d, {0});
    antwort = mrCancel;
    QTest::keyClick(d->Grid, Qt::Key_Delete);
    ASSERT_EQ(fragen.size(), 1);
    EXPECT_EQ(fragen[0], QStringLiteral("Soll die Kurswahl des Schülers erhalten bleiben und nur die Setzung auf diesen "
                                        "Kurs gelöscht werden?"));
    // After a cancel the row also remains marked, so the next press of Delete works on the same
    // choice without a new selection.
    EXPECT_EQ(teilnehmer(QStringLiteral("de1")), n);

    antwort = mrYes; // the choice stays, without its course
    QTest::keyClick(d->Grid, Qt::Key_Delete);
    EXPECT_EQ(kursVon(id0), QString());
    EXPECT_EQ(teilnehmer(QStringLiteral("de1")), n - 1);

    // The first choice has left the grid, so row 0 now holds another one and its ID has to be read
    // anew.
    const int id1 = d->WahlInZeile(0)->id;
    selektiere(*d, {0});
    antwort = mrNo; // the whole choice goes
    QTest::keyClick(d->Grid, Qt::Key_Delete);
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
    EXPECT_EQ(kursVon(id1), QStringLiteral("<none>"));
    EXPECT_EQ(wahl(id1), nullptr);
    // One choice was released and one deleted, and both leave the participants: n - 2.
    EXPECT_EQ(d->Grid->rowCount(), n - 2);
}

// The number of marked rows decides how a failure is handled. With three, each row stands for
// itself and failures go to a list; with two, the first failure undoes the whole action.
TEST_F(WahlDlg, RemovingThreeRowsKeepsTheGoodOnesAndListsTheFailingOne)
{
    auto* d = oeffne(new TKWTeilnDlg(*dm, kurs("en1")));
    ASSERT_GE(d->Grid->rowCount(), 3);
    // The IDs are noted in advance, because the row numbers no longer fit after the removal.
    const int ids[] = {d->WahlInZeile(0)->id, d->WahlInZeile(1)->id, d->WahlInZeile(2)->id};
    const QString nr1 = d->WahlInZeile(1)->Schueler()->schuelernr;
    // Makes the server refuse an update of the middle row only, so there is a good row on each
    // side of the failing one.
    exec(QStringLiteral("CREATE TRIGGER sld_gesperrt BEFORE UPDATE ON sld FOR EACH ROW "
                        "IF OLD.ID = %1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zeile gesperrt'; END IF")
             .arg(ids[1]));
    TFehlerBericht liste;
    d->Fehlerliste = &liste;
    // Yes keeps the choice and only clears its course, which is an update and therefore sets off
    // the trigger.
    antwort = mrYes;
    selektiere(*d, {0, 1, 2});
    d->Entfernen();
    EXPECT_EQ(kursVon(ids[0]), QString());
    EXPECT_EQ(kursVon(ids[1]), QStringLiteral("en1"));
    EXPECT_EQ(kursVon(ids[2]), QString());
    EXPECT_EQ(liste.Operation(), QStringLiteral("Kurs für Schüler löschen"));
    // Two rows for a single failure: the pupil stands in row 1, not in row 0.
    ASSERT_EQ(liste.Grid->rowCount(), 2);
    EXPECT_EQ(liste.Grid->item(1, 0)->text(), nr1);
    EXPECT_TRUE(liste.Grid->item(1, 2)->text().contains(QStringLiteral("Zeile gesperrt")));
    screenshot(liste, QStringLiteral("kurs_fuer_schueler_loeschen"));

    // two rows: the failure ends the action and nothing stays changed
    int r1 = -1;
    for (int r = 0; r < d->Grid->rowCount(); ++r)
        if (d->WahlInZeile(r)->id == ids[1])
            r1 = r;
    ASSERT_GE(r1, 0);
    ASSERT_GE(d->Grid->rowCount(), 2);
    // Takes the neighbour above, or the one below when there is none: row 2 pairs with row 1, row
    // 0 also with row 1.
    const int r0 = r1 > 0 ? r1 - 1 : r1 + 1;
    const int weiter = d->WahlInZeile(r0)->id;
    selektiere(*d, {r0, r1});
    QTest::keyClick(d->Grid, Qt::Key_Delete);
    // The database is shared by the suite. Dropping the trigger here keeps the ASSERT below from
    // leaving it behind for later cases.
    exec(QStringLiteral("DROP TRIGGER sld_gesperrt"));
    // A single message in the whole test also means that the pass with three rows reported through
    // the list alone.
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Zeile gesperrt")));
    EXPECT_EQ(kursVon(ids[1]), QStringLiteral("en1"));
    // The neighbour was not blocked, yet it must keep its course because both changes belong
    // together.
    EXPECT_EQ(kursVon(weiter), QStringLiteral("en1"));
    ASSERT_TRUE(wahl(weiter));
    // The planner's memory has to be taken back along with the database, otherwise the two would
    // disagree.
    EXPECT_EQ(wahl(weiter)->Kurs(), kurs("en1"));
}

TEST_F(WahlDlg, FittingChoicesMarkTheSetAndTheUnsettableRows)
{
    auto* d = oeffne(new TKWWahlenZumKursDlg(*dm, kurs("MA1")));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("passende Kurswahlen"));
    // Both hold the first matching row and stay at -1 when there is none, which the assertions
    // after the loop catch.
    int fett = -1, maroon = -1;
    for (int r = 0; r < d->Grid->rowCount(); ++r) {
        const TKWKursWahl* w = d->WahlInZeile(r);
        const bool gesetzt = w->Kurs() == kurs("MA1");
        // Bold is checked in both directions: set in this course means bold, anything else means
        // not bold.
        EXPECT_EQ(d->Grid->item(r, 1)->font().bold(), gesetzt);
        if (gesetzt && fett < 0)
            fett = r;
        // A pupil already in the parallel course MA2 fits by subject, but cannot be placed in MA1
        // as well.
        if (w->Kurs() == kurs("MA2") && maroon < 0)
            maroon = r;
    }
    ASSERT_GE(fett, 0);
    ASSERT_GE(maroon, 0);
    EXPECT_EQ(d->Grid->item(maroon, 1)->foreground().color(), QColor(128, 0, 0));
    screenshot(*d, QStringLiteral("passende_kurswahlen"));

    TKWKursWahl* andere = d->WahlInZeile(maroon);
    QTest::mouseDClick(d->Grid->viewport(), Qt::LeftButton, {}, d->Grid->visualRect(d->Grid->model()->index(maroon, 1)).center());
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0], QStringLiteral("Der Kurs ist zwar kompatibel zur Kurswahl,\n\rläßt sich im Kontext der "
                                           "anderen Kurse des Schülers jedoch nicht setzen"));
    // The refused double click leaves the choice with its old course.
    EXPECT_EQ(kursVon(andere->id), QStringLiteral("MA2"));

    // a set choice loses the course, a second double click sets it again
    TKWKursWahl* w = d->WahlInZeile(fett);
    d->ShowWahl(w);
    EXPECT_EQ(kursVon(w->id), QString());
    // Calling it again for the same choice reverses the release, which also gives the shared data
    // its earlier state back.
    d->ShowWahl(w);
    EXPECT_EQ(kursVon(w->id), QStringLiteral("MA1"));
}

TEST_F(WahlDlg, UnsetChoicesOpenFromTheOptimisationWindowAndSort)
{
    auto* opt = TFormBase::Create<TKWLKOptDlg>(*dm);
    offen << opt;
    // Shown directly and not through fenster(), so the context does not pass notifications on to
    // this window.
    opt->show();
    opt->UngesWahlenButton->click();
    // The button creates the window itself, so the test gets hold of it through Instance() and
    // then notes it for deletion.
    TKWUngesetzteWahlenDlg* u = TKWUngesetzteWahlenDlg::Instance();
    ASSERT_TRUE(u);
    offen << u;
    EXPECT_TRUE(u->isVisible());
    EXPECT_TRUE(u->OptWahlen->isChecked());
    // isVisibleTo() asks whether the button itself is hidden, regardless of whether the window is
    // on screen.
    EXPECT_FALSE(u->Freisetzen->isVisibleTo(u));
    int frei = 0;
    for (TKWSchueler* s : kw().schuelerliste)
        for (TKWKursWahl* w : s->optwahlen)
            frei += w->Kurs() ? 0 : 1;
    // An empty list still shows one blank row: no free choice gives 1 row, four free ones give 4.
    EXPECT_EQ(u->Grid->rowCount(), std::max(frei, 1));
    screenshot(*u, QStringLiteral("ungesetzte_wahlen"));

    // two choices taken off their courses, so that there is something to sort
    for (const char* k : {"ch1", "pl1"})
        TKWSchreiber::SetDataKurs(*dm, *kurs(k)->teilnehmer.front(), nullptr);
    u->AlleWahlen->setChecked(true);
    const int ohneKurs = text(QStringLiteral("SELECT COUNT(*) FROM sld WHERE Kurs IS NULL")).toInt();
    // With fewer than two rows the loop below would compare nothing and pass without having tested
    // the sorting.
    ASSERT_GE(ohneKurs, 2);
    EXPECT_EQ(u->Grid->rowCount(), ohneKurs);
    u->SortCB->setCurrentIndex(1); // "Fach+Name"
    for (int r = 1; r < u->Grid->rowCount(); ++r) {
        const TKWKursWahl* a = u->WahlInZeile(r - 1);
        const TKWKursWahl* b = u->WahlInZeile(r);
        // Compares each row with the one before it by subject key, then last name, then first
        // name, in the order of the locale. Equal keys are allowed, since one pupil may have
        // several choices without a course.
        EXPECT_LE(QString::localeAwareCompare(a->SortKey + a->Schueler()->nachname + a->Schueler()->vorname,
                                              b->SortKey + b->Schueler()->nachname + b->Schueler()->vorname),
                  0);
    }
    // a second "Anzeigen" reuses the window with the optimisation's choices
    u->AlleWahlen->setChecked(true);
    opt->UngesWahlenButton->click();
    EXPECT_EQ(TKWUngesetzteWahlenDlg::Instance(), u);
    // AlleWahlen was ticked just before the click, so the button must have switched the setting
    // back.
    EXPECT_TRUE(u->OptWahlen->isChecked());
}

TEST_F(WahlDlg, SubjectChoiceListPairsTheChoicesOfBothSubjects)
{
    const TSchwerpunktSet alleSchwerpunkte = TSchwerpunktSet::range(swpOhne, swpSportlich);
    const PKennungenSet alleRollen = PKennungenSet::range(PLK1, pkOhne);
    // BI is passed before MA, but the label and each pair of rows show MA first.
    auto* d = oeffne(new TKWFaecherWahlListeDlg(*dm, false, 1, alleSchwerpunkte, alleRollen, {ktENiv},
                                                {QStringLiteral("BI"), {}, kaNormal}, {QStringLiteral("MA"), {}, kaNormal}));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Fächer-Wahl-Liste"));
    EXPECT_EQ(d->FachLabel->text(), QStringLiteral("MA/BI"));
    EXPECT_EQ(d->SemLabel->text(), QStringLiteral("1"));
    EXPECT_FALSE(d->KarteiCB->isVisibleTo(d));
    // Works out the expected pupils without the planner: those with a matching choice in both
    // subjects that has begun by semester 1. DISTINCT keeps a pupil with several matching pairs
    // from being counted twice.
    const int beide = text(QStringLiteral("SELECT COUNT(DISTINCT a.SchuelerNr) FROM sld a JOIN sld b ON a.SchuelerNr = b.SchuelerNr "
                                          "WHERE a.Fach = 'MA' AND b.Fach = 'BI' AND a.Typ = 4 AND b.Typ = 4 AND a.Elfer = 0 "
                                          "AND b.Elfer = 0 AND a.Von <= 1 AND b.Von <= 1"))
                          .toInt();
    ASSERT_GT(beide, 0);
    // Each pupil takes up two rows, one per subject, so 3 pupils would give 6 rows.
    ASSERT_EQ(d->Grid->rowCount(), 2 * beide);
    // Goes through the grid pair by pair; the upper row of a pair has an even index.
    for (int r = 0; r + 1 < d->Grid->rowCount(); r += 2) {
        EXPECT_EQ(zelle(*d, r, "Fach"), QStringLiteral("MA"));
        EXPECT_EQ(zelle(*d, r + 1, "Fach"), QStringLiteral("BI"));
        EXPECT_EQ(zelle(*d, r, "Nr."), zelle(*d, r + 1, "Nr."));
    }
    screenshot(*d, QStringLiteral("faecher_wahl_liste"));
}

TEST_F(WahlDlg, ParticipantsWindowOfADeletedCourseClosesAtTheNextUpdate)
{
    TKWKurs* k = kurs("ph1");
    ASSERT_TRUE(k);
    // Opened without oeffne(), as this window is expected to delete itself. The QPointer shows
    // when that has happened.
    QPointer<TKWTeilnDlg> d = fenster(new TKWTeilnDlg(*dm, k));
    // The control step: as long as the course exists, the same notification leaves the window
    // open.
    d->dispatchNotification(2064);
    ASSERT_TRUE(d && d->isVisible());
    kw().RemoveKurs(k);
    d->dispatchNotification(2064);
    // The window is deleted through a deferred event. No event loop runs here, so these events are
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
}

} // namespace
} // namespace orvik::testing

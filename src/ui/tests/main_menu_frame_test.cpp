/*
 * Tests the main menu with openers that only count or record. An opener is registered under an
 * entry's or action's name, UpdateMenuState works out from a TMenueLage which entries are enabled,
 * and Click runs the opener, passing through guard, log and error hooks. The enabled state comes
 * from the update, so the tests register first, then update, then click. The opener registry is
 * shared by the whole process, which is why the fixture empties it before and after each test. The
 * last two tests run the same update through a complete TKopfForm, which fetches the state from a
 * hook.
 */
#include "data/zeqrechte.h"
#include "domain/abitypes.h"
#include "platform/db/notifications.h"
#include "platform/ui/generaldlg.h"
#include "platform/util/exception.h"
#include "ui/main/hauptmenue.h"
#include "ui/main/hauptmenueoeffner.h"
#include "ui/main/kopfform.h"
#include "ui/rechte/rechteanwendung.h"

#include <QCoreApplication>
#include <QLabel>
#include <QDir>
#include <QAction>
#include <QDialog>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

class StandIn : public TGeneralDlg {
public:
    StandIn() { setObjectName(QStringLiteral("StandIn")); }
    QString formClassName() const override { return QStringLiteral("TStandIn"); }
};

// A menu of its own over a plain window, every opener removed at the end.
class MainMenuFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An opener left over from elsewhere would enable entries that a test expects to be
        // disabled.
        THauptmenueOeffner::Leeren();
        bar = new QMenuBar(&window);
        menu = std::make_unique<THauptmenue>(bar, &window);
        menu->hooks().log = [this](const QString& c) { logs << c; };
        // The answer is read at each call, so a test can switch guardAntwort between two clicks.
        // The codes are recorded even when the answer is no.
        menu->hooks().assertUeberprueft = [this](std::uint64_t codes) {
            guards << codes;
            return guardAntwort;
        };
        menu->hooks().fehler = [this](const std::exception& e) { fehler << QString::fromUtf8(e.what()); };
    }
    void TearDown() override
    {
        // The menu goes first, while the window and the bar it was built on still exist; both are
        // released only after TearDown.
        menu.reset();
        THauptmenueOeffner::Leeren();
        // The registry outlives the fixture, so TKopfForm registers its own commands again after
        // the clearing, for tests in the same process that build a whole form.
        TKopfForm::RegistriereEigeneBefehle();
    }
    // Fields not set here keep the defaults of TMenueLage. Tests that need the planner flag fill a
    // TMenueLage of their own.
    void update(bool o = true, int z = 0)
    {
        TMenueLage l;
        l.jahrgangOffen = o;
        l.zeitpunkt = z;
        menu->UpdateMenuState(l);
    }
    bool enabled(const char* name) const { return menu->Item(QString::fromLatin1(name))->isEnabled(); }

    QWidget window;
    QMenuBar* bar = nullptr;
    std::unique_ptr<THauptmenue> menu;
    QStringList logs, fehler;
    QList<std::uint64_t> guards;
    bool guardAntwort = true;
};

TEST_F(MainMenuFrame, WithoutAnOpenerAnEntryStaysDisabled)
{
    update();
    // The rules alone would enable this entry at any time point, with or without a year group, so
    // only the missing opener keeps it off. DateiItem needs no opener.
    EXPECT_FALSE(enabled("NeuerJahrgItem"));
    EXPECT_TRUE(enabled("DateiItem"));
    int calls = 0;
    // The lambda refers to a local of the test but stays registered until TearDown, so nothing may
    // click the entry in between.
    THauptmenueOeffner::Registriere(QStringLiteral("NeuerJahrgItem"), TMenueOeffner::Befehl([&](QWidget*) { ++calls; }));
    update();
    EXPECT_TRUE(enabled("NeuerJahrgItem"));
    menu->Click(QStringLiteral("NeuerJahrgItem"));
    EXPECT_EQ(calls, 1);
    // an opener that is not available keeps it disabled; a disabled entry ignores clicks
    TMenueOeffner o = TMenueOeffner::Befehl([&](QWidget*) { ++calls; });
    o.verfuegbar = [] { return false; };
    // Registering under a name already in use replaces the earlier opener; otherwise the entry
    // would stay enabled.
    THauptmenueOeffner::Registriere(QStringLiteral("NeuerJahrgItem"), o);
    update();
    EXPECT_FALSE(enabled("NeuerJahrgItem"));
    menu->Click(QStringLiteral("NeuerJahrgItem"));
    // Both ways in are tried, the menu's own Click and the Qt action, and the count has to stay at
    // 1.
    menu->Item(QStringLiteral("NeuerJahrgItem"))->trigger();
    EXPECT_EQ(calls, 1);
    // an entry bound to an action takes the action's opener
    THauptmenueOeffner::Registriere(QStringLiteral("acPGRErstellen"), TMenueOeffner::Befehl([&](QWidget*) { ++calls; }));
    update();
    EXPECT_TRUE(enabled("PGRErstellenItem"));
    EXPECT_TRUE(enabled("PGRErstellenItem2"));
    // One opener under the action's name served both entries, but it does not override the rules:
    // without a year group the entry is disabled again.
    update(false);
    EXPECT_FALSE(enabled("PGRErstellenItem"));
}

TEST_F(MainMenuFrame, AWindowExistsOnceIsRestoredAndShown)
{
    // A QPointer turns null when the window is deleted, so the first function of the opener never
    // hands out a dangling window.
    QPointer<StandIn> instance;
    QStringList order;
    // The first function returns the existing window or null; the second is called only when there
    // is none, and the order list records when.
    TMenueOeffner o = TMenueOeffner::Fenster([&]() -> TFormBase* { return instance.data(); },
                                             [&](QWidget*) -> TFormBase* {
                                                 order << QStringLiteral("erzeugen");
                                                 instance = TFormBase::Create<StandIn>();
                                                 return instance.data();
                                             });
    o.vorDemErzeugen = [&] { order << QStringLiteral("CheckCanCreate"); };
    o.vorDemZeigen = [&](TFormBase*) { order << QStringLiteral("Reiter"); };
    THauptmenueOeffner::Registriere(QStringLiteral("GKOptimierungItem"), o);
    THauptmenueOeffner::Registriere(QStringLiteral("KlassenLehrerItem"), o);
    TMenueLage l = {};
    l.jahrgangOffen = true;
    l.kursplaner = true;
    menu->UpdateMenuState(l);
    menu->Click(QStringLiteral("GKOptimierungItem"));
    ASSERT_FALSE(instance.isNull());
    EXPECT_TRUE(instance->isVisible());
    EXPECT_EQ(order, (QStringList{QStringLiteral("CheckCanCreate"), QStringLiteral("erzeugen"), QStringLiteral("Reiter")}));
    // Minimised so that the second click has something to restore.
    instance->showMinimized();
    StandIn* first = instance.data();
    menu->Click(QStringLiteral("GKOptimierungItem"));
    EXPECT_EQ(instance.data(), first);
    EXPECT_FALSE(instance->windowState() & Qt::WindowMinimized);
    // The first click left three steps. The second adds only the one before showing, 3 + 1 = 4, so
    // neither the check nor the creation ran again.
    EXPECT_EQ(order.size(), 4);
    EXPECT_TRUE(logs.isEmpty());
    // the class-teacher window writes its log row with the caption
    menu->Click(QStringLiteral("KlassenLehrerItem"));
    EXPECT_EQ(logs, QStringList{QStringLiteral("Klassen-Lehrkraft festlegen")});
    // The fixture does not own the window, so the test deletes it.
    delete instance.data();
}

TEST_F(MainMenuFrame, AModalDialogIsShownAndReleased)
{
    QPointer<QDialog> dialog;
    THauptmenueOeffner::Registriere(QStringLiteral("InfoItem"), TMenueOeffner::Modal([&](QWidget* owner) {
                                        dialog = new QDialog(owner);
                                        // Queued before the dialog is shown and run by the
                                        // dialog's own event loop. Without it Click would wait for
                                        // a user and not return.
                                        QTimer::singleShot(0, dialog, [&] {
                                            EXPECT_TRUE(dialog->isModal());
                                            dialog->accept();
                                        });
                                        return dialog.data();
                                    }));
    update(false);
    menu->Click(QStringLiteral("InfoItem"));
    // Null here means the dialog was already deleted when Click returned.
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(MainMenuFrame, TheGuardTakesTheCodesAndANoAbortsSilently)
{
    int reports = 0;
    THauptmenueOeffner::Registriere(QStringLiteral("bestandenItem"), TMenueOeffner::Befehl([&](QWidget*) { ++reports; }));
    THauptmenueOeffner::Registriere(QStringLiteral("NichtBestandenItem"), TMenueOeffner::Befehl([&](QWidget*) { ++reports; }));
    THauptmenueOeffner::Registriere(QStringLiteral("acUeberpruefenNiederschrift1PKKonferenz"),
                                    TMenueOeffner::Befehl([&](QWidget*) { ++reports; }));
    update(true, zpAbgeschlossen);
    guardAntwort = false;
    menu->Click(QStringLiteral("bestandenItem"));
    // A refusal stops everything behind the guard: no opener, no log row and no error report.
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(logs.isEmpty());
    EXPECT_TRUE(fehler.isEmpty());
    guardAntwort = true;
    menu->Click(QStringLiteral("NichtBestandenItem"));
    EXPECT_EQ(reports, 1);
    // The log takes the caption as it stands, including the ampersand that marks the access key.
    EXPECT_EQ(logs, QStringList{QStringLiteral("&nicht bestanden-Übersicht")});
    update(true, zpZulassung);
    menu->Click(QStringLiteral("Niederschrift1PKKonferenzItem2"));
    EXPECT_EQ(reports, 2);
    // Sets the lowest FlehlerCodesCount bits, one per code; a count of 5 would give 32 - 1 = 31.
    const std::uint64_t alle = (1u << FehlerCodesCount) - 1;
    const std::uint64_t nichtErfuellt = (1u << fcAbiBedNichtErfuellbar) | (1u << fcAbiBedNichtErfuellt);
    // One mask per click, in click order. The first belongs to the refused click, which shows that
    // the guard is asked before anything else happens.
    EXPECT_EQ(guards, (QList<std::uint64_t>{alle, nichtErfuellt, 1u << fcKeineZulassung}));
}

TEST_F(MainMenuFrame, FailuresGoToTheHandlerAndHiddenEntriesAnswerTheirKeys)
{
    THauptmenueOeffner::Registriere(QStringLiteral("Fehlermelden1"), TMenueOeffner::Befehl([](QWidget*) {
                                        throw Exception(QStringLiteral("kaputt"));
                                    }));
    int ablage = 0;
    THauptmenueOeffner::Registriere(QStringLiteral("AblageItem"), TMenueOeffner::Befehl([&](QWidget*) { ++ablage; }));
    update(false);
    menu->Click(QStringLiteral("Fehlermelden1"));
    // Click does not let the exception out; it arrives at the handler with its message.
    EXPECT_EQ(fehler, QStringList{QStringLiteral("kaputt")});
    window.show();
    window.activateWindow();
    // Qt delivers shortcuts only to an active window, so the key presses below would be lost
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A hidden entry is answered by a separate action on the window, named after the entry with
    // _Kurzwahl added. Triggering it directly first separates a broken action from a broken key.
    window.findChild<QAction*>(QStringLiteral("AblageItem_Kurzwahl"))->trigger();
    EXPECT_EQ(ablage, 1) << "direct";
    QTest::keyClick(&window, Qt::Key_F3);
    EXPECT_EQ(ablage, 2);
    EXPECT_FALSE(menu->Item(QStringLiteral("AblageItem"))->isVisible());
    // a disabled hidden entry ignores its key
    THauptmenueOeffner::Entferne(QStringLiteral("AblageItem"));
    THauptmenueOeffner::Registriere(QStringLiteral("SchuelerKurswahlenItem"),
                                    TMenueOeffner::Befehl([&](QWidget*) { ++ablage; }));
    // The year group is open but the planner flag is off, and this entry needs both. Ctrl+W
    // therefore changes nothing until the planner state below is applied.
    update(true);
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(ablage, 2);
    TMenueLage planer;
    planer.jahrgangOffen = planer.kursplaner = true;
    menu->UpdateMenuState(planer);
    EXPECT_TRUE(menu->IsEnabled(QStringLiteral("SchuelerKurswahlenItem")));
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(ablage, 3);
}

TEST_F(MainMenuFrame, RightsApplyWithAYearGroupOpenAndShowNamesInDesignMode)
{
    THauptmenueOeffner::Registriere(QStringLiteral("AndererJahrgangItem"), TMenueOeffner::Befehl([](QWidget*) {}));
    THauptmenueOeffner::Registriere(QStringLiteral("NeuerJahrgItem"), TMenueOeffner::Befehl([](QWidget*) {}));
    menu->hooks().rechteAnwenden = [](QMenuBar* b) { CheckRechte(b); };
    tZeqRechte& rechte = GetZeqRechte();
    // Ties the entry to a right that nobody holds yet, as the list of granted rights is empty.
    rechte.SetRechtItems({{1, QStringLiteral("AndererJahrgangItem"), riMenue, 13}});
    rechte.SetRechte({});
    // Rights are not applied without a year group, so the entry stays enabled despite the missing
    // right.
    update(false);
    EXPECT_TRUE(enabled("AndererJahrgangItem"));
    update(true);
    EXPECT_FALSE(enabled("AndererJahrgangItem"));
    // An entry without a right item is not restricted.
    EXPECT_TRUE(enabled("NeuerJahrgItem"));
    rechte.InitFromArguments({QStringLiteral("orvik"), QStringLiteral("rechteadmin")});
    rechte.SetRechte({{1}, {13}});
    update(true);
    // A second update must not append the name again; the caption has to end in one
    // (NeuerJahrgItem), not two.
    update(true);
    EXPECT_EQ(menu->Item(QStringLiteral("NeuerJahrgItem"))->text(), QStringLiteral("&Neuen Jahrgang erstellen(NeuerJahrgItem)"));
    EXPECT_TRUE(enabled("AndererJahrgangItem"));
    // The rights object is shared, so arguments, items and rights are put back for later tests.
    // The update then shows that the plain caption returns.
    rechte.InitFromArguments({QStringLiteral("orvik")});
    rechte.SetRechtItems({});
    rechte.SetRechte({});
    update(true);
    EXPECT_EQ(menu->Item(QStringLiteral("NeuerJahrgItem"))->text(), QStringLiteral("&Neuen Jahrgang erstellen"));
}

TEST(MainMenuKopfForm, WithTheExamPlanEditorOpenEveryMenuIsDisabled)
{
    bool editor = false;
    TKopfForm::Hooks h;
    h.createDataModules = [] { return true; };
    // The hook builds the state afresh at each call, so changing editor takes effect with the next
    // update.
    h.menueLage = [&] {
        TMenueLage l;
        l.jahrgangOffen = true;
        l.ppEditorOffen = editor;
        return l;
    };
    std::unique_ptr<TKopfForm> kopf(TFormBase::Create<TKopfForm>(h));
    EXPECT_TRUE(kopf->item(QStringLiteral("DateiItem"))->isEnabled());
    EXPECT_TRUE(kopf->item(QStringLiteral("SchuelerDatenItem"))->isEnabled());
    // a stand-in for the editor's form variable
    editor = true;
    kopf->UpdateMenuState();
    for (QAction* top : kopf->MainMenu->actions())
        EXPECT_FALSE(top->isEnabled()) << top->objectName().toStdString();
    editor = false;
    // No UpdateMenuState call is needed here: the notification itself makes the form refresh its
    // menus.
    kopf->dispatchNotification(msgPPEditorClosed);
    EXPECT_TRUE(kopf->item(QStringLiteral("DateiItem"))->isEnabled());
    EXPECT_TRUE(kopf->item(QStringLiteral("BeendenItem"))->isEnabled());
}

TEST(MainMenuKopfForm, AHintShowsWhileTheTimePointShutsTheExamMenus)
{
    struct Fall {
        bool offen;
        int zeitpunkt;
        bool hinweis;
    };
    // The first two rows share a time point and differ only in the year group, so the hint needs
    // an open one.
    const Fall faelle[] = {{false, zpSem1, false}, {true, zpSem1, true},           {true, zpSem4, false},
                           {true, zpZulassung, false}, {true, zpP4Noten, true}, {true, zpKlausurNoten, false},
                           {true, zpAbgeschlossen, true}};
    TMenueLage lage;
    TKopfForm::Hooks h;
    h.createDataModules = [] { return true; };
    h.menueLage = [&] { return lage; };
    std::unique_ptr<TKopfForm> kopf(TFormBase::Create<TKopfForm>(h));
    kopf->resize(1000, 600);
    // Qt reports a child as visible only while its parents are shown, so without this the hint
    // would never count as visible.
    kopf->show();
    for (const Fall& f : faelle) {
        lage.jahrgangOffen = f.offen;
        lage.zeitpunkt = f.zeitpunkt;
        kopf->UpdateMenuState();
        EXPECT_EQ(kopf->PruefungsHinweis->isVisible(), f.hinweis) << f.zeitpunkt;
    }
    // The last row left another time point behind; this one brings the hint back for the text
    // check and the picture.
    lage.jahrgangOffen = true;
    lage.zeitpunkt = zpSem1;
    kopf->UpdateMenuState();
    EXPECT_EQ(kopf->PruefungsHinweis->text(), QString::fromUtf8(TKopfForm::PruefungsHinweisText));
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    // Only the saving is checked. The picture is for people to look at and is not compared with
    // anything.
    EXPECT_TRUE(kopf->grab().save(dir + QStringLiteral("/kopfform_pruefungshinweis.png"), "PNG"));
}

} // namespace

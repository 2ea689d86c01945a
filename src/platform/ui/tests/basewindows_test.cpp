/*
 * Tests the common base of the windows: rights, notifications, font steps, stored positions and
 * docking, and then the error report window built on it. FakeServices takes the place of the
 * services for rights, warnings, log and positions, and SampleDlg is a small window that counts
 * and records its hooks. A test creates FakeServices first, since creating a window already asks
 * for rights and positions. The services and the main form are static in the base classes, so they
 * are put back at the end of a test.
 */
#include "platform/db/notifications.h"
#include "platform/ui/fehlerbericht.h"
#include "platform/ui/generaldlg.h"
#include "platform/util/exception.h"
#include "screenshot.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMainWindow>
#include <QDockWidget>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QFile>
#include <QFocusEvent>

#include <gtest/gtest.h>

#include <map>

using namespace orvik;

namespace {

// Services that answer from tables and record what was asked.
struct FakeServices {
    // Filled by the test before it creates the window: names in denied get no right, and each
    // other name is granted.
    QStringList denied;
    QStringList asked;
    QStringList warnings;
    QStringList opened;
    std::map<QString, QRect> positions;
    FakeServices()
    {
        TGeneralDlg::Services s;
        s.hatRecht = [this](const QString& e) {
            // The question is recorded before it is answered, so refused names are in the list as
            // well.
            asked << e;
            return !denied.contains(e);
        };
        s.warning = [this](QWidget*, const QString& t) { warnings << t; };
        s.logFensterOeffnen = [this](const QString& c) { opened << c; };
        s.readDlgInfo = [this](const QString& n, int& l, int& t, int& w, int& h) {
            auto it = positions.find(n);
            if (it == positions.end()) {
                // A left edge of -1 stands for no stored position; the other three values stay
                // untouched.
                l = -1;
                return;
            }
            l = it->second.left(), t = it->second.top(), w = it->second.width(), h = it->second.height();
        };
        // The rectangle is built from left, top, width and height, the same four values the read
        // function hands back.
        s.writeDlgInfo = [this](const QString& n, int l, int t, int w, int h) { positions[n] = QRect(l, t, w, h); };
        TGeneralDlg::SetServices(s);
    }
    // The functions hold a pointer to this object, so they must be taken out before it goes.
    ~FakeServices() { TGeneralDlg::SetServices({}); }
};

// Two edits and two tabs give the rights something to act on. The overridden hooks count their
// calls or write the window's name into a shared list, from which the tests read order and number.
class SampleDlg : public TGeneralDlg {
public:
    explicit SampleDlg(const QString& name, QWidget* parent = nullptr) : TGeneralDlg(parent)
    {
        setObjectName(name);
        setWindowTitle(QStringLiteral("Beispiel"));
        Edit1 = new QLineEdit(this);
        Edit1->setObjectName(QStringLiteral("Edit1"));
        Edit2 = new QLineEdit(this);
        Edit2->setObjectName(QStringLiteral("Edit2"));
        Tabs = new QTabWidget(this);
        Tabs->setObjectName(QStringLiteral("Tabs"));
        Page1 = new QWidget;
        Page1->setObjectName(QStringLiteral("Page1"));
        Page2 = new QWidget;
        Page2->setObjectName(QStringLiteral("Page2"));
        Tabs->addTab(Page1, QStringLiteral("Eins"));
        Tabs->addTab(Page2, QStringLiteral("Zwei"));
        // This tab is hidden before rights are applied; a granted right must not bring it up.
        Tabs->setTabVisible(1, false);
    }
    ~SampleDlg() override
    {
        // Clears the variable only when it refers to this window, so the end of another instance
        // leaves it alone.
        if (FormVar == this)
            FormVar = nullptr;
    }
    void setFormVar(TFormBase* w) override { FormVar = static_cast<SampleDlg*>(w); }
    void FormCloseQuery(bool& canClose) override { canClose = allowClose; }
    void UpdateKW() override { ++updates; }
    void FormActivate() override { ++aktiviert; }
    // Both year group hooks write to the same list, so a test clears it before each notification
    // it wants to follow.
    void JahrgangChanged() override { order << objectName(); }
    void CloseJahrgang() override { order << objectName(); }

    static inline SampleDlg* FormVar = nullptr;
    // Shared by the instances, which makes the order across several windows visible; it also
    // outlives a test.
    static inline QStringList order;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QTabWidget* Tabs;
    QWidget* Page1;
    QWidget* Page2;
    bool allowClose = true;
    int updates = 0;
    int aktiviert = 0;
};

// The name up to the first underscore is the prefix of the rights: SchuelerDlg_2 asks for
// SchuelerDlg.Edit1, and KursDlg, without an underscore, for KursDlg.Edit1.
TEST(GeneralDlg, RightsAreCheckedUnderTheNameBeforeTheFirstUnderscore)
{
    struct Case {
        QString name;
        QString prefix;
    };
    for (const Case& c : {Case{QStringLiteral("SchuelerDlg_2"), QStringLiteral("SchuelerDlg.")},
                          Case{QStringLiteral("KursDlg"), QStringLiteral("KursDlg.")}}) {
        FakeServices fake;
        std::unique_ptr<SampleDlg> dlg(TFormBase::Create<SampleDlg>(c.name));
        // With an empty list the loop below would check nothing and still pass.
        ASSERT_FALSE(fake.asked.isEmpty());
        for (const QString& e : fake.asked)
            EXPECT_TRUE(e.startsWith(c.prefix)) << e.toStdString();
        EXPECT_TRUE(fake.asked.contains(c.prefix + QStringLiteral("Edit1")));
        // Creating the window reports it once, under its title and not its object name.
        EXPECT_EQ(fake.opened, QStringList{QStringLiteral("Beispiel")});
    }
}

TEST(GeneralDlg, MissingRightsWarnOnceAndLeaveNoControlUsable)
{
    FakeServices fake;
    fake.denied = {QStringLiteral("Dlg.Edit1"), QStringLiteral("Dlg.Edit2")};
    std::unique_ptr<SampleDlg> dlg(TFormBase::Create<SampleDlg>(QStringLiteral("Dlg")));
    // Two controls are refused, but the user sees one message.
    EXPECT_EQ(fake.warnings, QStringList{QStringLiteral("Sie haben nicht die nötigen Rechte, um diese Funktion auszuführen.")});
    EXPECT_FALSE(dlg->Edit1->isEnabled());
    EXPECT_FALSE(dlg->Edit2->isEnabled());
    // Only the refused controls are disabled; their neighbours stay usable.
    EXPECT_TRUE(dlg->Tabs->isEnabled());
}

TEST(GeneralDlg, TabsFollowTheRightButAHiddenTabStaysHidden)
{
    FakeServices fake;
    fake.denied = {QStringLiteral("Dlg.Page1")};
    std::unique_ptr<SampleDlg> dlg(TFormBase::Create<SampleDlg>(QStringLiteral("Dlg")));
    // A refused page loses its tab, and, unlike a refused edit, it causes no warning.
    EXPECT_FALSE(dlg->Tabs->isTabVisible(0));
    EXPECT_FALSE(dlg->Tabs->isTabVisible(1)); // hidden at design time, right granted
    EXPECT_TRUE(fake.warnings.isEmpty());
}

TEST(GeneralDlg, RefusedYearGroupCloseNamesTheWindow)
{
    FakeServices fake;
    std::unique_ptr<SampleDlg> dlg(TFormBase::Create<SampleDlg>(QStringLiteral("Dlg")));
    // From here FormCloseQuery() answers no, which the query has to turn into an exception.
    dlg->allowClose = false;
    try {
        dlg->QueryCloseJahrgang();
        // Reached only when nothing was thrown.
        FAIL() << "no refusal";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Jahrgang kann nicht geschlossen werden.\n\r"
                                              "Schließung wird von Formular Beispiel verweigert."));
    }
    dlg->allowClose = true;
    // The same query sent as a notification passes once the window agrees.
    EXPECT_NO_THROW(dlg->dispatchNotification(msgQueryCloseJahrgang));
}

TEST(GeneralDlg, ClosingOrderOwnedFirstLastToFirstOtherCodesHookFirst)
{
    FakeServices fake;
    std::unique_ptr<SampleDlg> owner(TFormBase::Create<SampleDlg>(QStringLiteral("Owner")));
    std::unique_ptr<SampleDlg> a(TFormBase::Create<SampleDlg>(QStringLiteral("A")));
    std::unique_ptr<SampleDlg> b(TFormBase::Create<SampleDlg>(QStringLiteral("B")));
    // The order of adding, A and then B, is the one the checks below refer to.
    owner->addComponent(a.get());
    owner->addComponent(b.get());
    SampleDlg::order.clear();
    // On closing, the windows owned go first and from last to first, so the owner still exists in
    // full while they close.
    owner->dispatchNotification(msgCloseJahrgang);
    EXPECT_EQ(SampleDlg::order, (QStringList{"B", "A", "Owner"}));
    SampleDlg::order.clear();
    // Another code runs the other way: first the owner's own hook, then the windows in the order
    // they were added.
    owner->dispatchNotification(msgJahrgangChanged);
    EXPECT_EQ(SampleDlg::order, (QStringList{"Owner", "A", "B"}));
    // The pointers are destroyed in reverse order, a and b before owner, so the owner must let go
    // of them first.
    owner->removeComponent(a.get());
    owner->removeComponent(b.get());
}

TEST(GeneralDlg, QueuedUpdateKWReachesOwnedWindowsOnce)
{
    FakeServices fake;
    std::unique_ptr<SampleDlg> owner(TFormBase::Create<SampleDlg>(QStringLiteral("Owner")));
    std::unique_ptr<SampleDlg> child(TFormBase::Create<SampleDlg>(QStringLiteral("Child")));
    owner->addComponent(child.get());
    for (int i = 0; i < 3; ++i)
        owner->dispatchNotification(msgUpdateKW);
    // The owner handles each of the three notifications at once; for the child they are only
    // queued.
    EXPECT_EQ(owner->updates, 3);
    EXPECT_EQ(child->updates, 0);
    // Delivers the queue without a running event loop. The three requests have become one by then.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(child->updates, 1);
    owner->removeComponent(child.get());
}

TEST(GeneralDlg, FontSteps)
{
    struct Case {
        int start;
        TfsValue v;
        int expected;
    };
    // Steps are two points wide: 9 goes down to 7 and 8 up to 10. At 8 a further step down changes
    // nothing, a reset goes back to the default of 8, and a refresh keeps the size.
    for (const Case& c : {Case{9, fsDown, 7}, Case{8, fsDown, 8}, Case{8, fsUp, 10}, Case{12, fsReset, 8},
                          Case{11, fsRefresh, 11}}) {
        // Built directly instead of through Create(), as FitGrid() needs only the two sizes set
        // here.
        SampleDlg dlg(QStringLiteral("Dlg"));
        dlg.fDefaultFontSize = 8;
        dlg.fActualFontSize = c.start;
        dlg.FitGrid(c.v);
        EXPECT_EQ(dlg.fActualFontSize, c.expected);
    }
}

TEST(GeneralDlg, PositionIsKeptAndMaximisedIsRemembered)
{
    FakeServices fake;
    {
        std::unique_ptr<SampleDlg> dlg(TFormBase::Create<SampleDlg>(QStringLiteral("PosDlg")));
        // The position is read back only after this block, when the window has been destroyed.
        dlg->setGeometry(40, 50, 300, 200);
    }
    ASSERT_EQ(fake.positions.count(QStringLiteral("PosDlg")), 1u);
    EXPECT_EQ(fake.positions[QStringLiteral("PosDlg")], QRect(40, 50, 300, 200));
    {
        std::unique_ptr<SampleDlg> dlg(TFormBase::Create<SampleDlg>(QStringLiteral("PosDlg")));
        // A new window with the same name finds the stored rectangle again.
        EXPECT_EQ(dlg->geometry(), QRect(40, 50, 300, 200));
        dlg->showMaximized();
    }
    // A maximised window is stored as this fixed rectangle instead of its real size.
    EXPECT_EQ(fake.positions[QStringLiteral("PosDlg")], QRect(0, 0, 999, 999));
    std::unique_ptr<SampleDlg> dlg(TFormBase::Create<SampleDlg>(QStringLiteral("PosDlg")));
    // The third window reads that rectangle and opens maximised.
    EXPECT_TRUE(dlg->windowState() & Qt::WindowMaximized);
}

TEST(FormBase, DocksIntoAFloatingPanelAndClosingFreesIt)
{
    FakeServices fake;
    QWidget main;
    main.setObjectName(QStringLiteral("KopfForm"));
    // The main window inside the main form is the place the panels belong to.
    auto* site = new QMainWindow(&main);
    TFormBase::SetApplicationMainForm(&main);
    SampleDlg::FormVar = TFormBase::Create<SampleDlg>(QStringLiteral("Dlg"));
    // Becomes null by itself when the window is deleted, which the test checks after closing.
    QPointer<SampleDlg> dlg = SampleDlg::FormVar;
    QDockWidget* panel = dlg->DockPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->objectName(), QStringLiteral("Panel_Dlg"));
    EXPECT_TRUE(panel->isFloating());
    // The panel floats, yet it belongs to the main window.
    EXPECT_EQ(panel->parent(), site);
    dlg->Show();
    EXPECT_TRUE(panel->isVisible());
    dlg->close();
    // Closing deletes the window later, through a posted event; without a running event loop that
    // event has to be delivered here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlg.isNull());
    EXPECT_EQ(SampleDlg::FormVar, nullptr);
    // The main form lives on the stack of this test, so the static reference must not outlast it.
    TFormBase::SetApplicationMainForm(nullptr);
}

TEST(FormBase, AWindowDeletedWhileDockedTakesItsPanelAlong)
{
    FakeServices fake;
    QWidget main;
    main.setObjectName(QStringLiteral("KopfForm"));
    auto* site = new QMainWindow(&main);
    main.resize(400, 300);
    TFormBase::SetApplicationMainForm(&main);
    main.show();
    auto* dlg = TFormBase::Create<SampleDlg>(QStringLiteral("Dlg"));
    dlg->Show();
    // Watches the panel, which has to survive the window for a moment and then go as well.
    QPointer<QDockWidget> panel = dlg->DockPanel();
    ASSERT_TRUE(panel);
    orvik::test::SaveScreenshot(panel, QStringLiteral("formbase_panel_docked"));
    QFocusEvent focus(QEvent::FocusIn);
    // Focus on the panel counts as activating the window in it, so the hook runs once.
    QCoreApplication::sendEvent(panel, &focus);
    EXPECT_EQ(dlg->aktiviert, 1);

    // the owner deletes the window while it is docked
    delete dlg;
    EXPECT_EQ(SampleDlg::FormVar, nullptr);
    // The panel is still there after the delete, but hidden and empty; its own deletion comes
    // later.
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->widget(), nullptr);
    // what still reaches the panel before it goes touches no deleted window
    QEvent aktiv(QEvent::WindowActivate);
    // Sent by hand, because the panel can still get events between the end of its window and its
    // own.
    QCoreApplication::sendEvent(panel, &aktiv);
    QCoreApplication::sendEvent(panel, &focus);
    panel->close();
    // Carries out the deletion of the panel, after which the main window has no dock left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panel.isNull());
    EXPECT_TRUE(site->findChildren<QDockWidget*>().isEmpty());
    TFormBase::SetApplicationMainForm(nullptr);
}

// Gives each test a fresh report window. The fake services are declared first, so they exist
// before the window is created and are still there when it is destroyed.
class FehlerBerichtTest : public ::testing::Test {
protected:
    FakeServices fake;
    std::unique_ptr<TFehlerBericht> fb{TFormBase::Create<TFehlerBericht>()};
    QString cell(int r, int c) const
    {
        auto* it = fb->Grid->item(r, c);
        // A cell without an item reads as an empty text, so the tests need not tell the two apart.
        return it ? it->text() : QString();
    }
};

TEST_F(FehlerBerichtTest, IsTheGlobalReferenceAndNeverDocked)
{
    EXPECT_EQ(FehlerBericht(), fb.get());
    // This window stands on its own even though it shares the base class of the docked ones.
    EXPECT_EQ(fb->DockPanel(), nullptr);
    EXPECT_EQ(fb->windowTitle(), QStringLiteral("Fehler-Bericht"));
}

TEST_F(FehlerBerichtTest, EmptyListClosesInsteadOfShowing)
{
    fb->show();
    fb->NewBericht(QStringLiteral("Import"), {QStringLiteral("Name")});
    // No error was added since NewBericht(), so the window that was open is hidden.
    fb->AktiviereBeiFehler(false);
    EXPECT_FALSE(fb->isVisible());
}

TEST_F(FehlerBerichtTest, CapacityIsThreeHundredRowsThenDots)
{
    fb->NewBericht(QStringLiteral("Import"), {QStringLiteral("Name"), QStringLiteral("Grund")});
    // Row 0 holds the column titles, so S0 lands in row 1 and S297 in row 298. Row 299 is the last
    // one and shows dots in place of the remaining 52 errors.
    for (int i = 0; i < 350; ++i)
        fb->AddFehler({QStringLiteral("S%1").arg(i), QStringLiteral("fehlt")});
    EXPECT_EQ(fb->Grid->rowCount(), 300);
    EXPECT_EQ(cell(299, 0), QStringLiteral("..."));
    EXPECT_EQ(cell(299, 1), QStringLiteral("..."));
    EXPECT_EQ(cell(298, 0), QStringLiteral("S297"));
    // The window knows of errors even though the list was cut off.
    EXPECT_TRUE(fb->Fehlergemacht());
}

TEST_F(FehlerBerichtTest, ValuesBeyondTheColumnsAreIgnoredMissingOnesStayEmpty)
{
    fb->NewBericht(QStringLiteral("Prüfung"), {QStringLiteral("A"), QStringLiteral("B")});
    // Three values for two columns: the third is dropped.
    fb->AddFehler({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // One value for two columns: the second cell stays empty.
    fb->AddFehler({QStringLiteral("x")});
    EXPECT_EQ(fb->Grid->columnCount(), 2);
    EXPECT_EQ(cell(1, 1), QStringLiteral("2"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("x"));
    EXPECT_EQ(cell(2, 1), QString());
    EXPECT_EQ(fb->ProblemLabel->text(), QStringLiteral("Prüfung"));
    EXPECT_TRUE(fb->LastCheckLabel->text().startsWith(QStringLiteral("Bericht von: ")));
}

TEST_F(FehlerBerichtTest, NewListClearsTheOldOneAndShowsAtTopLeft)
{
    fb->NewBericht(QStringLiteral("Erste"), {QStringLiteral("A")});
    fb->AddFehler({QStringLiteral("1")});
    fb->NewBericht(QStringLiteral("Zweite"), {QStringLiteral("A"), QStringLiteral("B")});
    // The one row left holds the titles; the error of the first list is gone, and so is the mark
    // that errors occurred.
    EXPECT_EQ(fb->Grid->rowCount(), 1);
    EXPECT_FALSE(fb->Fehlergemacht());
    fb->AddFehler({QStringLiteral("kurz"), QStringLiteral("ein längerer Text")});
    fb->AktiviereBeiFehler(false);
    EXPECT_TRUE(fb->isVisible());
    EXPECT_EQ(fb->pos(), QPoint(0, 0));
    // The columns follow the length of their texts, so the longer one in column 1 makes it wider.
    EXPECT_LT(fb->Grid->columnWidth(0), fb->Grid->columnWidth(1));
    EXPECT_FALSE(fb->PrintButton->isEnabled());
    test::SaveScreenshot(fb.get(), QStringLiteral("fehlerbericht"));
    fb->close();
    EXPECT_FALSE(fb->isVisible());
    EXPECT_EQ(FehlerBericht(), fb.get()); // closing only hides it
}

// The report may stay open while a year group is closed: it raises no objection and remains
// visible.
TEST_F(FehlerBerichtTest, NeverRefusesNorClosesWithTheYearGroup)
{
    fb->show();
    EXPECT_NO_THROW(fb->dispatchNotification(msgQueryCloseJahrgang));
    fb->dispatchNotification(msgCloseJahrgang);
    EXPECT_TRUE(fb->isVisible());
}

} // namespace

namespace {

TEST_F(FehlerBerichtTest, EveryRowIsLoggedAsPairsUnderTheOperation)
{
    // Log and configuration go into a temporary folder, which disappears with this object.
    QTemporaryDir dir;
    const QString logFile = dir.filePath(QStringLiteral("fb.log"));
    QFile props(dir.filePath(QStringLiteral("log4d.props")));
    ASSERT_TRUE(props.open(QIODevice::WriteOnly));
    // A file appender for warnings of this logger. The pattern writes the context (%x), a bar, the
    // message (%m) and a line end, which makes the operation and the row easy to tell apart.
    props.write(QStringLiteral("log4cplus.logger.sev9.fehlerbericht=WARN, F\n"
                               "log4cplus.appender.F=log4cplus::FileAppender\n"
                               "log4cplus.appender.F.File=%1\n"
                               "log4cplus.appender.F.layout=log4cplus::PatternLayout\n"
                               "log4cplus.appender.F.layout.ConversionPattern=%x|%m%n\n")
                    .arg(logFile)
                    .toUtf8());
    // The configuration is read by file name, so its content has to be on disk first.
    props.close();
    configureLoggingFromFile(props.fileName());
    fb->NewBericht(QStringLiteral("Import"), {QStringLiteral("Name"), QStringLiteral("Grund")});
    // One row becomes one log line, each value preceded by the title of its column.
    fb->AddFehler({QStringLiteral("Müller"), QStringLiteral("fehlt")});
    // Replaces the configuration made above before the file is read.
    configureSilentLogging();
    QFile log(logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The operation given to NewBericht() stands before the bar as context. Trimming takes off the
    // line end.
    EXPECT_EQ(QString::fromUtf8(log.readAll()).trimmed(), QStringLiteral("Import|Name: Müller, Grund: fehlt"));
}

} // namespace

/*
 * Drives the main window's status bar, title, timers, year-group double click and update check
 * without a database. Hooks stand in for the data side: they hand out a status held in the
 * fixture, count heartbeats and report a number of differences. The status tests change that
 * status, call RefreshStatus and read back panel texts, titles and, from a grabbed image, the
 * colours actually painted. The update test asks a local HTTP server and waits for the runner's
 * signal.
 */
#include "platform/net/tests/localhttpserver.h"
#include "platform/settings/versionstrings.h"
#include "platform/util/exception.h"
#include "ui/main/kopfform.h"
#include "ui/main/kopfinfobar.h"
#include "ui/update/formupdater.h"
#include "ui/update/updatecheckrunner.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

// The main window over a status read from fields.
class MainStatus : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hooks capture this and read the fields when they are called, so a test may change
        // status or differenzen after the window exists and the next call sees the new value.
        TKopfForm::Hooks h;
        // Reports success without creating anything, which lets the window come up with no data
        // module behind it.
        h.createDataModules = [] { return true; };
        h.statusLesen = [this] { return status; };
        h.sitzungSchreiben = [this] { ++heartbeats; };
        h.abgleichDifferenzen = [this] { return differenzen; };
        // No window is opened. The timer handed over is kept so that a test can restart it the way
        // the window would on closing.
        h.kolvisAbgleichZeigen = [this](QTimer* t) {
            ++abgleichFenster;
            abgleichTimer = t;
        };
        kopf.reset(TFormBase::Create<TKopfForm>(h));
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a window
        // that was not created.
        ASSERT_TRUE(kopf->Created());
    }

    QString panel(int i) const { return kopf->InfoBar->Panel(i).Text; }
    // Only the year group, school kind, point in time and user are set; planner, check, filter and
    // session flags keep their defaults.
    static TKopfStatus offen(int jahrgang)
    {
        TKopfStatus s;
        s.jahrgangOffen = true;
        s.jahrgang = jahrgang;
        s.schulart = 5; // saIGS
        s.zeitpunkt = QStringLiteral("Kurswahl Q1");
        s.benutzer = QStringLiteral("admin");
        return s;
    }
    // Pixels of the panel's rectangle in a colour close to c.
    int pixelsIn(int index, const QColor& c)
    {
        // The window is given a size and shown before the grab, so that the bar is laid out and
        // PanelRect fits the image.
        kopf->resize(1300, 922);
        kopf->show();
        const QImage img = kopf->InfoBar->grab().toImage();
        const QRect r = kopf->InfoBar->PanelRect(index);
        int n = 0;
        // QRect's bottom and right are inclusive, hence <=. The image limits cut off a panel that
        // runs past the edge of the bar.
        for (int y = r.top(); y <= r.bottom() && y < img.height(); ++y)
            for (int x = r.left(); x <= r.right() && x < img.width(); ++x) {
                // Each channel may be off by up to 39, so softened text edges count too. For the
                // orange 255, 140, 0 this takes red from 216, green from 101 to 179 and blue up to
                // 39.
                const QColor p = img.pixelColor(x, y);
                if (qAbs(p.red() - c.red()) < 40 && qAbs(p.green() - c.green()) < 40
                    && qAbs(p.blue() - c.blue()) < 40)
                    ++n;
            }
        return n;
    }

    std::unique_ptr<TKopfForm> kopf;
    TKopfStatus status;
    int heartbeats = 0;
    // -1 stands for closed queries, so a test that sets nothing reports no differences.
    int differenzen = -1;
    int abgleichFenster = 0;
    QTimer* abgleichTimer = nullptr;
};

TEST_F(MainStatus, WithoutYearGroupNothingIsWrittenAndTheCaptionIsPlain)
{
    // The status is still default constructed here, with no year group open, and such a refresh
    // must not write a heartbeat.
    kopf->RefreshStatus();
    EXPECT_EQ(heartbeats, 0);
    EXPECT_EQ(panel(0), QStringLiteral("kein Jahrgang gewählt"));
    EXPECT_EQ(kopf->aktJahrgColor, QColor(Qt::red));
    EXPECT_EQ(panel(1), QString());
    EXPECT_EQ(kopf->windowTitle(),
              QStringLiteral("Abitur- und Oberstufenverwaltung 4 BETA Version: ") + GetExeVersionAsString(true));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Sevrano 4 BETA"));
    EXPECT_EQ(panel(2), QStringLiteral("Kursplaner inaktiv"));
    EXPECT_EQ(panel(3), QStringLiteral("direkte Überprüfung inaktiv"));
    EXPECT_EQ(panel(4), QStringLiteral("Filter inaktiv"));
    EXPECT_EQ(panel(5), QString());
    // With no user the label stays, including its trailing blank.
    EXPECT_EQ(panel(6), QStringLiteral("Angemeldet als: "));
    // aktJahrgColor alone would not show that the colour reaches the painting, so the panel's
    // pixels are counted as well.
    EXPECT_GT(pixelsIn(0, Qt::red), 0);
}

TEST_F(MainStatus, OpenYearGroupShowsYearSchoolKindAndHeartbeat)
{
    struct Case {
        int jahrgang;
        const char* panel0;
        const char* caption;
        const char* title;
    };
    // The year is right-aligned in four places: 2019 fills them, while 612 gets one more blank in
    // the panel, the caption and the short title.
    const Case cases[] = {
        {2019, "aktueller Jahrgang (Eintritt in die QPhase): 2019",
         "Abitur- und Oberstufenverwaltung 4 BETA - Jahrgang: 2019 - Integrierte Gesamtschule", "Sevrano 4 BETA - JG:2019"},
        {612, "aktueller Jahrgang (Eintritt in die QPhase):  612",
         "Abitur- und Oberstufenverwaltung 4 BETA - Jahrgang:  612 - Integrierte Gesamtschule", "Sevrano 4 BETA - JG: 612"},
    };
    for (const Case& c : cases) {
        status = offen(c.jahrgang);
        // Taken afresh in each round, so that every refresh has to add exactly one heartbeat.
        const int before = heartbeats;
        kopf->RefreshStatus();
        EXPECT_EQ(heartbeats, before + 1);
        EXPECT_EQ(panel(0), QString::fromUtf8(c.panel0));
        EXPECT_EQ(kopf->windowTitle(),
                  QString::fromUtf8(c.caption) + QStringLiteral(" Version: ") + GetExeVersionAsString(true));
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), QString::fromUtf8(c.title));
    }
    // Colour, point in time and user are the same for both years, so they are checked once, on the
    // state the last case left behind.
    EXPECT_EQ(kopf->aktJahrgColor, QColor(0, 0, 0x80));
    EXPECT_GT(pixelsIn(0, QColor(0, 0, 0x80)), 0);
    EXPECT_EQ(panel(1), QStringLiteral("akt. Zeitpunkt: Kurswahl Q1"));
    EXPECT_EQ(panel(6), QStringLiteral("Angemeldet als: admin"));
}

TEST_F(MainStatus, PanelsFollowPlannerCheckFilterAndOtherSessions)
{
    status = offen(2019);
    status.kursplaner = true;
    status.direkteUeberp = true;
    status.filterGesetzt = true;
    status.filterID = QStringLiteral("Q2-LK");
    // A filter that matches nobody is still a set filter: the panel has to say 0 Personen and not
    // Filter inaktiv.
    status.filterGroesse = 0;
    status.andereSitzungen = true;
    kopf->RefreshStatus();
    EXPECT_EQ(panel(2), QStringLiteral("Kursplaner aktiv"));
    EXPECT_EQ(panel(3), QStringLiteral("direkte Überprüfung aktiv"));
    EXPECT_EQ(panel(4), QStringLiteral("Filter Q2-LK: 0 Personen"));
    EXPECT_EQ(panel(5), QStringLiteral("Mehrere Personen arbeiten gerade mit KolViS-Zedozerud."));
    // a set filter is drawn in orange, the warning in red
    EXPECT_EQ(kopf->FilterFarbe(), QColor(0xFF, 0x8C, 0x00));
    EXPECT_GT(pixelsIn(4, QColor(0xFF, 0x8C, 0x00)), 0);
    EXPECT_GT(pixelsIn(5, Qt::red), 0);
    // The picture goes next to the test program. mkpath also succeeds when the folder is already
    // there, and a picture that cannot be saved fails the test.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(kopf->grab().save(dir + QStringLiteral("/kopfform_status.png"), "PNG"));

    // The filter's name stays in the status, so this shows that the flag alone decides about text
    // colour.
    status.filterGesetzt = false;
    kopf->RefreshStatus();
    EXPECT_NE(kopf->FilterFarbe(), QColor(0xFF, 0x8C, 0x00));
    EXPECT_EQ(pixelsIn(4, QColor(0xFF, 0x8C, 0x00)), 0);
}

TEST_F(MainStatus, PanelWidthsFollowTheirTexts)
{
    status.benutzer = QStringLiteral("a");
    kopf->RefreshStatus();
    const int narrow = kopf->InfoBar->Panel(6).Width;
    status.benutzer = QStringLiteral("Oberstufenkoordinatorin Mustermann-Beispiel");
    // The times before and after bracket the refresh. If the minute turns over in between, the
    // clock panel still matches one of the two.
    const QDateTime before = QDateTime::currentDateTime();
    kopf->RefreshStatus();
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_GT(kopf->InfoBar->Panel(6).Width, narrow);
    // The expected widths are measured with the bar's own font: the advance of the text plus 20
    // pixels, for an empty panel just 20.
    const QFontMetrics fm(kopf->InfoBar->font());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(kopf->InfoBar->Panel(i).Width, fm.horizontalAdvance(panel(i)) + 20) << i;
    EXPECT_TRUE(panel(7) == TKopfForm::StatusZeit(before) || panel(7) == TKopfForm::StatusZeit(after));
    EXPECT_TRUE(panel(7).endsWith(QStringLiteral("     ")));
    // 16 December 2026 is a Wednesday, in German whatever the machine's language
    EXPECT_EQ(TKopfForm::StatusZeit(QDateTime(QDate(2026, 12, 16), QTime(9, 5))),
              QStringLiteral("09:05 - Mittwoch, 16.12.2026     "));
}

TEST_F(MainStatus, TheStatusTimerWritesTheHeartbeat)
{
    status = offen(2019);
    kopf->OpenYearGroupAtStart();
    // once directly and once through the timer's handler
    EXPECT_EQ(heartbeats, 2);
    EXPECT_TRUE(kopf->Timer1->isActive());
    // The shorter interval makes the running timer fire almost at once. qWaitFor keeps the event
    // loop going, without which no timeout would arrive, and gives up after five seconds.
    kopf->Timer1->setInterval(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return heartbeats > 2; }, 5000));
    // After this notification both timers have to be off; with Timer1 still running, heartbeats
    // would go on.
    kopf->dispatchNotification(2025);
    EXPECT_FALSE(kopf->Timer1->isActive());
    EXPECT_FALSE(kopf->TimerKolvisDatenAbgleich->isActive());
}

TEST(MainStatusRefresh, ARefreshInsideAFailingRefreshDoesNotRecurse)
{
    // a box of a failing refresh runs its own loop, in which the timer fires again
    std::unique_ptr<TKopfForm> kopf;
    int heartbeats = 0;
    bool fail = true;
    TKopfForm::Hooks h;
    h.createDataModules = [] { return true; };
    h.statusLesen = [] {
        TKopfStatus s;
        s.jahrgangOffen = true;
        s.jahrgang = 2019;
        return s;
    };
    // The hook reaches the window through kopf, which is filled only when Create has returned, so
    // it must not run while the window is being created.
    h.sitzungSchreiben = [&] {
        ++heartbeats;
        // Plays the timer firing in the middle of a refresh. If this call started another refresh,
        // it would come back into this hook without end.
        kopf->Timer1Timer();
        if (fail)
            throw Exception(QStringLiteral("Server weg"));
    };
    kopf.reset(TFormBase::Create<TKopfForm>(h));
    EXPECT_THROW(kopf->RefreshStatus(), Exception);
    // One and not two: the inner call returned without writing a heartbeat.
    EXPECT_EQ(heartbeats, 1);
    // the next refresh runs again
    fail = false;
    // The mark that a refresh is running has to be cleared by the exception too, otherwise this
    // call would do nothing and the count would stay at 1.
    kopf->RefreshStatus();
    EXPECT_EQ(heartbeats, 2);
    EXPECT_EQ(kopf->InfoBar->Panel(0).Text, QStringLiteral("aktueller Jahrgang (Eintritt in die QPhase): 2019"));
}

TEST_F(MainStatus, ReconciliationOpensItsWindowOnceWhenDifferencesExist)
{
    // Started by hand so that the checks below can tell a timer left running from one that was
    // stopped.
    kopf->TimerKolvisDatenAbgleich->start();
    differenzen = -1; // queries closed
    kopf->TimerKolvisDatenAbgleichTimer();
    differenzen = 0;
    kopf->TimerKolvisDatenAbgleichTimer();
    EXPECT_EQ(abgleichFenster, 0);
    EXPECT_TRUE(kopf->TimerKolvisDatenAbgleich->isActive());

    differenzen = 3;
    // With three differences the window opens and the timer stops, which keeps it from opening a
    // second window while the first is up.
    kopf->TimerKolvisDatenAbgleichTimer();
    EXPECT_EQ(abgleichFenster, 1);
    EXPECT_EQ(abgleichTimer, kopf->TimerKolvisDatenAbgleich);
    EXPECT_FALSE(kopf->TimerKolvisDatenAbgleich->isActive());
    // the window switches it on again when it closes
    abgleichTimer->start();
    EXPECT_TRUE(kopf->TimerKolvisDatenAbgleich->isActive());
}

TEST_F(MainStatus, DoubleClickOnPanelZeroObeysTheMenu)
{
    kopf->resize(1300, 922);
    kopf->show();
    kopf->RefreshStatus();
    QAction* anderer = kopf->item(QStringLiteral("AndererJahrgangItem"));
    QAction* bearbeiten = kopf->item(QStringLiteral("BearbeitenItem"));
    ASSERT_NE(anderer, nullptr);
    ASSERT_NE(bearbeiten, nullptr);
    QSignalSpy triggered(anderer, &QAction::triggered);
    // Both states are set by hand: the entry itself is enabled, but the menu above it is not, and
    // that has to be enough to block the double click.
    anderer->setEnabled(true);
    bearbeiten->setEnabled(false);
    // Panel 0 starts at the left edge, so a point five pixels in and at half height lies inside
    // it.
    const QPoint inPanel0(5, kopf->InfoBar->height() / 2);
    QTest::mouseDClick(kopf->InfoBar, Qt::LeftButton, {}, inPanel0);
    EXPECT_EQ(triggered.count(), 0);
    bearbeiten->setEnabled(true);
    QTest::mouseDClick(kopf->InfoBar, Qt::LeftButton, {}, inPanel0);
    EXPECT_EQ(triggered.count(), 1);
    // panels 5 to 7 run nothing
    EXPECT_NO_THROW(kopf->InfoBarPanelDblClick(kopf->InfoBar, 6));
}

TEST_F(MainStatus, TheMenuEntryChecksForUpdatesWithoutBlocking)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.set(QStringLiteral("/version.txt"), {200, "9.9.0.0", false});
    // The settings go to the window's own runner, because that is the one the menu entry starts.
    TUpdateCheckRunner* runner = kopf->UpdateCheckRunner();
    TUpdateAddresses a;
    a.VersionURL = server.base() + QStringLiteral("/version.txt");
    a.DownloadServer = server.base();
    a.TimeoutSekunden = 2;
    runner->Addresses = a;
    runner->CurrentVersion = [] { return QStringLiteral("9.1.10.0"); };
    runner->SchoolNumber = [] { return QStringLiteral("4711"); };
    runner->ReadCounter = [] { return 1; };
    runner->WriteCounter = [](int) {};
    QStringList asked;
    // Records the question and answers No; a real box would hold up the test.
    runner->AskYesNo = [&](const QString& t) {
        asked << t;
        return false;
    };
    // The spy has to exist before the trigger, or a check that ends quickly would go unnoticed.
    QSignalSpy finished(runner, &TUpdateCheckRunner::finished);
    kopf->item(QStringLiteral("Updates1"))->trigger();
    // the window's thread goes on while the server is asked
    EXPECT_TRUE(asked.isEmpty());
    ASSERT_TRUE(finished.wait(10000));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains(QStringLiteral("Neue Version:      9.9.0.0")));
    // Once the check is over, the entry must carry its usual caption.
    EXPECT_EQ(kopf->item(QStringLiteral("Updates1"))->text(), QStringLiteral("Auf Updates prüfen..."));
}

} // namespace

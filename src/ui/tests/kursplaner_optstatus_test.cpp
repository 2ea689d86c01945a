/*
 * Drives the run windows directly, with small lambdas as workers instead of the optimisers, and
 * checks how they start, report, cancel and close. Init hands a window its worker and callbacks,
 * showing it starts the worker on a thread of its own, and the worker reports through the monitor
 * it receives. Its reports reach the window while the test thread handles events, which is why the
 * tests spin the loop in between. The lambdas refer to locals of the test, so these are declared
 * before the window and outlive it.
 */
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"
#include "ui/kursplaner/kwdetailkzstatdlg.h"
#include "ui/kursplaner/kwkursgreedyoptstatdlg.h"
#include "ui/kursplaner/kwvorstossoptstatdlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <atomic>

#include <gtest/gtest.h>

namespace orvik {
namespace {

// Spins the event loop until cond holds or two seconds passed.
template <typename C>
bool warte(C cond)
{
    // The condition is evaluated repeatedly and once more at the end, so it must be free of side
    // effects; one that comes true during the last round still counts. The time limit is checked
    // between rounds, not inside the condition.
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return cond();
}

void screenshotKursplanerOptstatus(QWidget& w, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
}

// A worker that runs until the cancel flag, then reports the end.
void bisAbbruch(TKWOptMonitor& m, std::atomic<int>& starts)
{
    // Counted on the worker thread and read by the test thread, hence the atomic.
    ++starts;
    while (!m.sofortAbbrechen())
        QThread::msleep(5);
    m.Finished();
}

TEST(KursplanerOptStatus, CancelEndsTheWorkerAndClosesAWindowThatRefusedToCloseBefore)
{
    std::atomic<int> starts{0};
    TKWVorstossOptStatDlg dlg;
    // The 5 is the initial step width. Both callbacks may be null, as this worker delivers no
    // status values and takes no step width.
    dlg.Init([&](TKWOptMonitor& m) { bisAbbruch(m, starts); }, nullptr, nullptr, 5, QStringLiteral("Schnell-Optimierung"));
    dlg.show();
    ASSERT_TRUE(warte([&] { return starts == 1; }));
    // Hiding sends no close event, so the refusal to close does not get in the way here. The count
    // at the end proves that the worker ran once.
    dlg.hide();
    dlg.show(); // a second activation starts nothing
    EXPECT_FALSE(dlg.close());
    EXPECT_TRUE(dlg.isVisible());
    screenshotKursplanerOptstatus(dlg, QStringLiteral("schnelloptimierung"));
    QTest::mouseClick(dlg.CancelButton, Qt::LeftButton);
    // The button is disabled at once, but the worker notices the cancel at its next check, up to
    // about 5 ms later. The window closes after that, so its disappearance has to be waited for.
    EXPECT_FALSE(dlg.CancelButton->isEnabled());
    EXPECT_TRUE(warte([&] { return !dlg.isVisible(); }));
    // The worker must have ended before the count is compared and the locals it refers to go away.
    EXPECT_TRUE(dlg.WarteAufWorker(2000));
    EXPECT_EQ(starts, 1);
}

// Records the error boxes while it lives.
struct Fehlerboxen {
    // The presenter captures this object, so the destructor has to put the previous one back.
    // Tests declare it ahead of the window, so errors are still recorded while the window is being
    // destroyed.
    Fehlerboxen() { vorher = SetErrorBoxPresenter([this](QWidget*, const QString& t) { texte << t; }); }
    ~Fehlerboxen() { SetErrorBoxPresenter(vorher); }
    QStringList texte;
    ErrorBoxPresenter vorher;
};

TEST(KursplanerOptStatus, StepWidthTakesOnlyIntegers)
{
    Fehlerboxen boxen;
    int schrittw = -1;
    TKWVorstossOptStatDlg dlg;
    // Without a worker and without being shown, the window passes the step width on within the
    // click itself, so the result can be checked directly afterwards.
    dlg.Init(nullptr, nullptr, [&](int n) { schrittw = n; }, 5, QStringLiteral("Schnell-Optimierung"));
    EXPECT_EQ(dlg.SchrittwUD->value(), 5);
    dlg.SchrittwEdit->setText(QStringLiteral("7"));
    dlg.UebernehmenClick();
    EXPECT_EQ(schrittw, 7);
    dlg.SchrittwEdit->setText(QStringLiteral("7,5"));
    dlg.UebernehmenClick();
    EXPECT_EQ(schrittw, 7);
    // The full comparison also shows that the valid 7 raised no box.
    EXPECT_EQ(boxen.texte, QStringList{QStringLiteral("'7,5' ist kein gültiger Integerwert")});
}

TEST(KursplanerOptStatus, DuringARunTheWorkerTakesTheStepWidthAtItsNextPoll)
{
    std::atomic<int> schrittw{5};
    std::atomic<bool> imWorker{false};
    // Not atomic: it is set by the worker and read in the step callback, which is expected to run
    // on that same thread.
    Qt::HANDLE worker = nullptr;
    TKWVorstossOptStatDlg dlg;
    dlg.Timer->setInterval(20);
    dlg.Init(
        [&](TKWOptMonitor& m) {
            worker = QThread::currentThreadId();
            while (!m.sofortAbbrechen()) {
                // The point where a step width entered in the window is taken over on the worker
                // thread.
                m.ProcessMessages();
                QThread::msleep(5);
            }
            m.Finished();
        },
        [](int& akts, int& anzs, int& gess, int& wert, int& auslass, QString& name) {
            akts = 3, anzs = 9, gess = 2, wert = -40, auslass = 1;
            name = QStringLiteral("Anna Beck");
        },
        [&](int n) {
            imWorker = QThread::currentThreadId() == worker;
            schrittw = n;
        },
        5, QStringLiteral("Schnell-Optimierung"));
    dlg.show();
    // The name serves as the signal for the whole update: the other labels are read without
    // further waiting. Pupil 3 of 9 becomes value 3 and maximum 9 of the bar.
    ASSERT_TRUE(warte([&] { return dlg.SchuelerName->text() == QLatin1String("Anna Beck"); }));
    EXPECT_EQ(dlg.aktSchuelerNr->text(), QStringLiteral("3"));
    EXPECT_EQ(dlg.AnzSchueler->text(), QStringLiteral("9"));
    EXPECT_EQ(dlg.Progress->maximum(), 9);
    EXPECT_EQ(dlg.Progress->value(), 3);
    EXPECT_EQ(dlg.FreieSchueler->text(), QStringLiteral("2"));
    EXPECT_EQ(dlg.Wertung->text(), QStringLiteral("-40"));
    EXPECT_EQ(dlg.NichtKomp->text(), QStringLiteral("1"));
    dlg.SchrittwEdit->setText(QStringLiteral("12"));
    dlg.UebernehmenClick();
    // The callback sets imWorker before schrittw, so once 12 is seen the flag is already valid.
    EXPECT_TRUE(warte([&] { return schrittw == 12; }));
    EXPECT_TRUE(imWorker);
    QTest::mouseClick(dlg.CancelButton, Qt::LeftButton);
    EXPECT_TRUE(warte([&] { return !dlg.isVisible(); }));
}

TEST(KursplanerOptStatus, AnErrorOutOfTheWorkerIsShownWhileTheWindowStaysOpenUntilCancel)
{
    Fehlerboxen boxen;
    TKWDetailKZStatDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("detaillierte Kurszuteilung - Optimierungsfortschritt"));
    dlg.Init([](TKWOptMonitor& m) {
        for (int i = 1; i <= 3; ++i)
            m.NewLine(QStringLiteral("       bearbeite Schüler: S%1").arg(i));
        // Leaves the worker before any Finished, so the window does not get the normal end of a
        // run.
        throw Exception(QStringLiteral("Kurs passt nicht"));
    });
    dlg.show();
    // Waits for both, as the end of the thread and the error box need not come in a fixed order.
    // The extra round of events afterwards delivers what is still queued.
    ASSERT_TRUE(warte([&] { return !dlg.WorkerLaeuft() && !boxen.texte.isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(boxen.texte, QStringList{QStringLiteral("Kurs passt nicht")});
    // Exactly the worker's three lines: the error goes to the box and adds nothing to the log.
    EXPECT_EQ(dlg.memo->toPlainText().split(QLatin1Char('\n')).size(), 3);
    EXPECT_TRUE(dlg.isVisible());
    // Closing is refused even though no worker runs any more. The cancel button then closes the
    // window immediately, with nothing left to wait for.
    EXPECT_FALSE(dlg.close());
    screenshotKursplanerOptstatus(dlg, QStringLiteral("detaillierte_zuteilung"));
    QTest::mouseClick(dlg.CancelButton, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(KursplanerOptStatus, InitialDistributionEndsWithItsLineAndAnOkButtonAndStaysOpen)
{
    TKWKursGreedyOptStatDlg dlg;
    dlg.Init([](TKWOptMonitor& m) {
        m.NewLine(QStringLiteral("Kurs DE1"));
        // Extends the line before it, so the two calls give one log line. The second line expected
        // below comes from the end of the run.
        m.AddToLastLine(QStringLiteral(" gesetzt"));
        m.Finished();
    });
    dlg.show();
    ASSERT_TRUE(warte([&] { return dlg.CancelButton->text() == QLatin1String("OK") && !dlg.WorkerLaeuft(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.CancelButton->isEnabled());
    const QStringList zeilen = dlg.memo->toPlainText().split(QLatin1Char('\n'));
    // An ASSERT, because both lines are indexed next.
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0], QStringLiteral("Kurs DE1 gesetzt"));
    EXPECT_TRUE(zeilen[1].startsWith(QStringLiteral("fertig / abgebrochen um "))) << zeilen[1].toStdString();
    screenshotKursplanerOptstatus(dlg, QStringLiteral("anfangsverteilung"));
    QTest::mouseClick(dlg.CancelButton, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
}

} // namespace
} // namespace orvik

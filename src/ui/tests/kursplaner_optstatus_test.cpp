#include "ui/kursplaner/kwkursgreedyoptstatdlg.h"
#include "ui/kursplaner/kwvorstossoptstatdlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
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
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return cond();
}

void screenshot(QWidget& w, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
}

// A worker that runs until the cancel flag, then reports the end.
void bisAbbruch(TKWOptMonitor& m, std::atomic<int>& starts)
{
    ++starts;
    while (!m.sofortAbbrechen())
        QThread::msleep(5);
    m.Finished();
}

TEST(KursplanerOptStatus, CancelEndsTheWorkerAndClosesAWindowThatRefusedToCloseBefore)
{
    std::atomic<int> starts{0};
    TKWVorstossOptStatDlg dlg;
    dlg.Init([&](TKWOptMonitor& m) { bisAbbruch(m, starts); }, nullptr, nullptr, 5, QStringLiteral("Schnell-Optimierung"));
    dlg.show();
    ASSERT_TRUE(warte([&] { return starts == 1; }));
    dlg.hide();
    dlg.show(); // a second activation starts nothing
    EXPECT_FALSE(dlg.close());
    EXPECT_TRUE(dlg.isVisible());
    screenshot(dlg, QStringLiteral("schnelloptimierung"));
    QTest::mouseClick(dlg.CancelButton, Qt::LeftButton);
    EXPECT_FALSE(dlg.CancelButton->isEnabled());
    EXPECT_TRUE(warte([&] { return !dlg.isVisible(); }));
    EXPECT_TRUE(dlg.WarteAufWorker(2000));
    EXPECT_EQ(starts, 1);
}

TEST(KursplanerOptStatus, StepWidthTakesOnlyIntegers)
{
    int schrittw = -1;
    TKWVorstossOptStatDlg dlg;
    dlg.Init(nullptr, nullptr, [&](int n) { schrittw = n; }, 5, QStringLiteral("Schnell-Optimierung"));
    EXPECT_EQ(dlg.SchrittwUD->value(), 5);
    dlg.SchrittwEdit->setText(QStringLiteral("7"));
    dlg.UebernehmenClick();
    EXPECT_EQ(schrittw, 7);
    dlg.SchrittwEdit->setText(QStringLiteral("7,5"));
    dlg.UebernehmenClick();
    EXPECT_EQ(schrittw, 7);
    EXPECT_EQ(dlg.letzterFehler, QStringLiteral("'7,5' ist kein gültiger Integerwert"));
}

TEST(KursplanerOptStatus, InitialDistributionEndsWithItsLineAndAnOkButtonAndStaysOpen)
{
    TKWKursGreedyOptStatDlg dlg;
    dlg.Init([](TKWOptMonitor& m) {
        m.NewLine(QStringLiteral("Kurs DE1"));
        m.AddToLastLine(QStringLiteral(" gesetzt"));
        m.Finished();
    });
    dlg.show();
    ASSERT_TRUE(warte([&] { return dlg.CancelButton->text() == QLatin1String("OK"); }));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.CancelButton->isEnabled());
    const QStringList zeilen = dlg.memo->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0], QStringLiteral("Kurs DE1 gesetzt"));
    EXPECT_TRUE(zeilen[1].startsWith(QStringLiteral("fertig / abgebrochen um "))) << zeilen[1].toStdString();
    screenshot(dlg, QStringLiteral("anfangsverteilung"));
    QTest::mouseClick(dlg.CancelButton, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
}

} // namespace
} // namespace orvik
